#pragma once

#include "Settings/SettingsPageModel.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The General page: starting at login, updates, how the island opens, the optional features,
// the gestures and the way back into the welcome tour.
class GeneralSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY changed)

    Q_PROPERTY(bool automaticUpdateChecks READ automaticUpdateChecks WRITE setAutomaticUpdateChecks NOTIFY changed)
    // Whether this system's updater can check at all; without it both update rows are off.
    Q_PROPERTY(bool updatesSupported READ updatesSupported CONSTANT)
    Q_PROPERTY(QString automaticUpdatesDescription READ automaticUpdatesDescription CONSTANT)
    Q_PROPERTY(bool canCheckNow READ canCheckNow NOTIFY changed)

    Q_PROPERTY(bool hoverToExpand READ hoverToExpand WRITE setHoverToExpand NOTIFY changed)
    Q_PROPERTY(QString expandDescription READ expandDescription NOTIFY changed)
    Q_PROPERTY(bool yieldToMenuBar READ yieldToMenuBar WRITE setYieldToMenuBar NOTIFY changed)
    Q_PROPERTY(QString yieldDescription READ yieldDescription CONSTANT)
    Q_PROPERTY(bool hapticFeedback READ hapticFeedback WRITE setHapticFeedback NOTIFY changed)
    Q_PROPERTY(QString hapticDescription READ hapticDescription CONSTANT)
    Q_PROPERTY(double toastDuration READ toastDuration WRITE setToastDuration NOTIFY changed)
    Q_PROPERTY(QString toastDurationText READ toastDurationText NOTIFY changed)
    Q_PROPERTY(double toastDurationMinimum READ toastDurationMinimum CONSTANT)
    Q_PROPERTY(double toastDurationMaximum READ toastDurationMaximum CONSTANT)
    Q_PROPERTY(double toastDurationStep READ toastDurationStep CONSTANT)

    // [{ feature, title, description }] in the gate's order. Fixed, so the rows are never
    // rebuilt under the user's hand; whether each is on comes from featureStates.
    Q_PROPERTY(QVariantList features READ features CONSTANT)
    // { feature: on }
    Q_PROPERTY(QVariantMap featureStates READ featureStates NOTIFY changed)
    // [{ label, value }]
    Q_PROPERTY(QVariantList gestures READ gestures NOTIFY changed)

public:
    explicit GeneralSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    bool launchAtLogin() const;
    void setLaunchAtLogin(bool on);

    bool automaticUpdateChecks() const;
    void setAutomaticUpdateChecks(bool on);
    bool updatesSupported() const;
    QString automaticUpdatesDescription() const;
    bool canCheckNow() const;
    // Starts the updater when it has not started yet, then asks it for a check.
    Q_INVOKABLE void checkNow();

    bool hoverToExpand() const;
    void setHoverToExpand(bool hover);
    QString expandDescription() const;
    bool yieldToMenuBar() const;
    void setYieldToMenuBar(bool on);
    static QString yieldDescription();
    bool hapticFeedback() const;
    void setHapticFeedback(bool on);
    // The switch is kept and stored, but nothing on this desktop can give the feedback.
    static QString hapticDescription();
    double toastDuration() const;
    void setToastDuration(double seconds);
    QString toastDurationText() const;
    static double toastDurationMinimum() { return 1.0; }
    static double toastDurationMaximum() { return 8.0; }
    static double toastDurationStep() { return 0.5; }

    static QVariantList features();
    QVariantMap featureStates() const;
    // The feature switch as the page shows it: writing it stores the switch and brings the
    // providers in line at once. An unknown feature name changes nothing.
    Q_INVOKABLE bool isFeatureEnabled(const QString &feature) const;
    Q_INVOKABLE void setFeatureEnabled(const QString &feature, bool on);

    QVariantList gestures() const;

    Q_INVOKABLE void showWelcomeTour();
};
