/*
 * Backs the Clipboard page: the switches and the history size go through the settings store, while
 * the entry count and clearing go to the clipboard service when there is one. The constructor
 * forwards the service's historyChanged to the page's changed signal, so itemCount, its text and
 * canClear refresh whenever the history changes. Without a service, the count reads zero and
 * clearing does nothing.
 */
#include "Settings/Pages/ClipboardSettingsModel.h"

#include "Activities/ClipboardKind.h"
#include "Core/StandardColors.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Settings/SettingsStore.h"

ClipboardSettingsModel::ClipboardSettingsModel(const SettingsPageServices &services,
                                               QObject *parent)
    : SettingsPageModel(services, parent)
{
    // Connected only when a service exists; without one, the count stays at zero and needs no
    // signal.
    if (services.clipboard)
        connect(services.clipboard, &ClipboardService::historyChanged, this,
                &SettingsPageModel::changed);
}

bool ClipboardSettingsModel::clipboardEnabled() const { return settings().clipboardEnabled(); }

void ClipboardSettingsModel::setClipboardEnabled(bool on) { settings().setClipboardEnabled(on); }

bool ClipboardSettingsModel::otpDetection() const { return settings().otpDetection(); }

void ClipboardSettingsModel::setOtpDetection(bool on) { settings().setOtpDetection(on); }

int ClipboardSettingsModel::historyLimit() const { return settings().clipboardHistoryLimit(); }

void ClipboardSettingsModel::setHistoryLimit(int entries)
{
    settings().setClipboardHistoryLimit(entries);
}

QVariantList ClipboardSettingsModel::historyLimitChoices()
{
    QVariantList choices;
    // Each choice's value is the int that setHistoryLimit passes to the store; its title is the
    // same number as text.
    for (int size : {10, 30, 50})
        choices.append(QVariantMap{{QStringLiteral("title"), QString::number(size)},
                                   {QStringLiteral("value"), size}});
    return choices;
}

QVariantList ClipboardSettingsModel::kinds()
{
    QVariantList list;
    for (ClipboardKind kind : ClipboardKinds::allCases())
        list.append(QVariantMap{{QStringLiteral("kind"), ClipboardKinds::rawValue(kind)},
                                {QStringLiteral("icon"), ClipboardKinds::icon(kind)},
                                {QStringLiteral("tint"), ClipboardKinds::tint(kind)},
                                {QStringLiteral("label"), ClipboardKinds::label(kind)}});
    return list;
}

int ClipboardSettingsModel::itemCount() const
{
    const ClipboardService *clipboard = services().clipboard;
    // The entry count is narrowed to int for the QML property.
    return clipboard ? int(clipboard->entries().size()) : 0;
}

QString ClipboardSettingsModel::itemCountText(int count)
{
    // Only a count of exactly 1 is singular: 0 gives "0 items in memory".
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"))
        + QStringLiteral(" in memory");
}

QColor ClipboardSettingsModel::clearTint() { return StandardColors::red(); }

void ClipboardSettingsModel::clearNow()
{
    // Does nothing without a service; the count updates through historyChanged, not here.
    if (ClipboardService *clipboard = services().clipboard)
        clipboard->clearHistory();
}
