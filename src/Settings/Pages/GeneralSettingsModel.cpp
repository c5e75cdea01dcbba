/*
 * Backs the General settings page, passing most switches straight to the settings store and
 * reading update state from the optional updater service. Each value is read afresh on every
 * access rather than cached. The constructor routes the updater's two change signals into the
 * changed signal that the page's properties notify on. Feature and gesture rows are returned as
 * lists of maps keyed by name, which the page can bind to. A missing updater, feature gate or tour
 * callback makes the matching reads return false and the matching actions do nothing.
 */
#include "Settings/Pages/GeneralSettingsModel.h"

#include "Onboarding/FeatureGate.h"
#include "Onboarding/FeatureTexts.h"
#include "Services/Update/UpdateService.h"
#include "Services/Update/Updater.h"
#include "Settings/SettingsStore.h"
#include "Settings/SettingsValueText.h"
#include "Platform/PlatformWording.h"

#include <QVariantMap>

GeneralSettingsModel::GeneralSettingsModel(const SettingsPageServices &services, QObject *parent)
    : SettingsPageModel(services, parent)
{
    // With no updater service, no connections are made, and the update rows are refreshed only by
    // other emissions of changed.
    if (UpdateService *updater = services.updater) {
        connect(updater, &UpdateService::canCheckChanged, this, &SettingsPageModel::changed);
        connect(updater->controller(), &Updater::automaticallyChecksForUpdatesChanged, this,
                &SettingsPageModel::changed);
    }
}

bool GeneralSettingsModel::launchAtLogin() const { return settings().launchAtLogin(); }

void GeneralSettingsModel::setLaunchAtLogin(bool on) { settings().setLaunchAtLogin(on); }

bool GeneralSettingsModel::automaticUpdateChecks() const
{
    const UpdateService *updater = services().updater;
    // A missing updater reads as off instead of failing.
    return updater && updater->controller()->automaticallyChecksForUpdates();
}

void GeneralSettingsModel::setAutomaticUpdateChecks(bool on)
{
    // The write is dropped when there is no updater or the controller reports a reason it is
    // unavailable, so a disabled row cannot change the controller.
    if (UpdateService *updater = services().updater; updater && updatesSupported())
        updater->controller()->setAutomaticallyChecksForUpdates(on);
}

bool GeneralSettingsModel::updatesSupported() const
{
    const UpdateService *updater = services().updater;
    // Updates count as supported only when the controller's unavailable reason is empty. Any text
    // in it means unsupported.
    return updater && updater->controller()->unavailableReason().isEmpty();
}

QString GeneralSettingsModel::automaticUpdatesDescription() const
{
    // If an updater exists but is unsupported, its own reason replaces the schedule text. With no
    // updater at all, the schedule text is still returned.
    if (!updatesSupported() && services().updater)
        return services().updater->controller()->unavailableReason();
    return QStringLiteral(
        "Once a day, in the background. Every update is signature-checked before it installs.");
}

bool GeneralSettingsModel::canCheckNow() const
{
    const UpdateService *updater = services().updater;
    // canCheck changes reach the page through the connection made in the constructor.
    return updater && updater->canCheck();
}

void GeneralSettingsModel::checkNow()
{
    UpdateService *updater = services().updater;
    if (!updater)
        return;
    // The service is started first, so the controller is asked for a check only after start has
    // run.
    updater->start();
    updater->controller()->checkForUpdates();
}

bool GeneralSettingsModel::hoverToExpand() const { return settings().hoverToExpand(); }

void GeneralSettingsModel::setHoverToExpand(bool hover) { settings().setHoverToExpand(hover); }

QString GeneralSettingsModel::expandDescription() const
{
    // The text follows the current hover setting and refreshes with it, since both notify on
    // changed.
    return hoverToExpand()
        ? QStringLiteral("Pointing at the notch opens the full card; moving away collapses it.")
        : QStringLiteral("The card opens on a click and stays until you click again — pointing "
                         "at it does nothing.");
}

bool GeneralSettingsModel::yieldToMenuBar() const { return settings().yieldToMenuBar(); }

void GeneralSettingsModel::setYieldToMenuBar(bool on) { settings().setYieldToMenuBar(on); }

QString GeneralSettingsModel::yieldDescription()
{
    // Shared across instances, so it reads no settings.
    return PlatformWording::yieldDescription();
}

bool GeneralSettingsModel::hapticFeedback() const { return settings().hapticFeedback(); }

void GeneralSettingsModel::setHapticFeedback(bool on) { settings().setHapticFeedback(on); }

QString GeneralSettingsModel::hapticDescription()
{
    return QStringLiteral("Has no effect on this desktop, which has no haptic trackpad.");
}

double GeneralSettingsModel::toastDuration() const { return settings().toastDuration(); }

void GeneralSettingsModel::setToastDuration(double seconds)
{
    // The value is passed on as given. The page's slider limits come from the header's minimum,
    // maximum and step.
    settings().setToastDuration(seconds);
}

QString GeneralSettingsModel::toastDurationText() const
{
    // Formats the duration with one decimal place and an "s" unit.
    return SettingsValueText::format(toastDuration(), 1, QStringLiteral("s"));
}

QVariantList GeneralSettingsModel::features()
{
    QVariantList list;
    // Rows follow allFeatures order. The "feature" key carries the raw value that isFeatureEnabled
    // and setFeatureEnabled accept back.
    for (FeatureGate::Feature feature : FeatureGate::allFeatures()) {
        list.append(QVariantMap{{QStringLiteral("feature"), FeatureGate::rawValue(feature)},
                                {QStringLiteral("title"), FeatureTexts::of(feature).title},
                                {QStringLiteral("description"),
                                 FeatureTexts::settingsDescription(feature)}});
    }
    return list;
}

QVariantMap GeneralSettingsModel::featureStates() const
{
    QVariantMap states;
    for (FeatureGate::Feature feature : FeatureGate::allFeatures()) {
        const QString raw = FeatureGate::rawValue(feature);
        // Keyed by the same raw value as the rows from features, so each row can look up its own
        // state.
        states.insert(raw, isFeatureEnabled(raw));
    }
    return states;
}

bool GeneralSettingsModel::isFeatureEnabled(const QString &feature) const
{
    const auto f = FeatureGate::fromRawValue(feature);
    // An unknown name reads as false. A known feature reads its stored key, and a value that is
    // absent converts to false.
    return f && settings().value(FeatureGate::settingKey(*f)).toBool();
}

void GeneralSettingsModel::setFeatureEnabled(const QString &feature, bool on)
{
    const auto f = FeatureGate::fromRawValue(feature);
    FeatureGate *gate = services().features;
    if (!f || !gate)
        return;
    // apply runs after the switch is stored, so the running providers follow the new value at
    // once.
    gate->setEnabled(*f, on);
    gate->apply();
}

QVariantList GeneralSettingsModel::gestures() const
{
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    // Only the Expand row depends on a setting. The list is rebuilt on each read, so it reflects
    // the current hover choice.
    return {row(QStringLiteral("Expand"), hoverToExpand() ? QStringLiteral("Scroll down or hover")
                                                          : QStringLiteral("Scroll down or click")),
            row(QStringLiteral("Collapse"), QStringLiteral("Scroll up")),
            row(QStringLiteral("Switch activity"), QStringLiteral("Scroll left / right")),
            row(QStringLiteral("Toggle open"), QStringLiteral("Click"))};
}

void GeneralSettingsModel::showWelcomeTour()
{
    // An empty tour callback makes this a no-op.
    if (services().showTour)
        services().showTour();
}
