/*
 * Backs the System HUD settings page. It lists every statistic with a title and symbol specific to
 * this page, and reads or writes each statistic's switch through its binding on the settings
 * store. The row list and the on-states are kept apart: stats builds the fixed rows, and
 * statStates maps each raw name to its current switch. A statistic's switch is written only while
 * the system card is on.
 */
#include "Settings/Pages/SystemHUDSettingsModel.h"

#include "Services/SystemStats/HUDStat.h"
#include "Settings/SettingsStore.h"

namespace {

struct StatLabel {
    const char *title;
    const char *symbol;
};

// The page's own labels; they differ from the tile captions for power, which covers the
// thermal state too here, and keep one battery symbol whatever the charge.
StatLabel label(HUDStat stat)
{
    switch (stat) {
    case HUDStat::cpu:
        return {"CPU", "cpu"};
    case HUDStat::gpu:
        return {"GPU", "cpu.fill"};
    case HUDStat::memory:
        return {"Memory", "memorychip"};
    case HUDStat::swap:
        return {"Swap", "arrow.left.arrow.right"};
    case HUDStat::storage:
        return {"Storage", "internaldrive"};
    case HUDStat::network:
        return {"Network", "network"};
    case HUDStat::disk:
        return {"Disk I/O", "externaldrive"};
    case HUDStat::power:
        return {"Power & Thermal", "battery.75"};
    }
    // Reached for any value outside the listed cases, giving an empty title and symbol.
    return {"", ""};
}

} // namespace

SystemHUDSettingsModel::SystemHUDSettingsModel(const SettingsPageServices &services,
                                               QObject *parent)
    : SettingsPageModel(services, parent)
{
}

bool SystemHUDSettingsModel::systemCardEnabled() const { return settings().systemCardEnabled(); }

void SystemHUDSettingsModel::setSystemCardEnabled(bool on) { settings().setSystemCardEnabled(on); }

QVariantList SystemHUDSettingsModel::stats()
{
    QVariantList list;
    for (HUDStat stat : HUDStats::allCases()) {
        const StatLabel l = label(stat);
        list.append(QVariantMap{{QStringLiteral("stat"), HUDStats::rawValue(stat)},
                                {QStringLiteral("title"), QString::fromUtf8(l.title)},
                                {QStringLiteral("symbol"), QString::fromLatin1(l.symbol)}});
    }
    return list;
}

QVariantMap SystemHUDSettingsModel::statStates() const
{
    QVariantMap states;
    for (HUDStat stat : HUDStats::allCases()) {
        const QString raw = HUDStats::rawValue(stat);
        states.insert(raw, isStatEnabled(raw));
    }
    return states;
}

bool SystemHUDSettingsModel::isStatEnabled(const QString &stat) const
{
    const auto s = HUDStats::fromRawValue(stat);
    // An unknown name reads as off. A known one asks its binding, so the result reflects the
    // store.
    return s && HUDStats::binding(*s, settings()).get();
}

void SystemHUDSettingsModel::setStatEnabled(const QString &stat, bool on)
{
    const auto s = HUDStats::fromRawValue(stat);
    // statsEnabled mirrors the card switch, so while the card is off the write is dropped and the
    // stored value stays.
    if (!s || !statsEnabled())
        return;
    HUDStats::binding(*s, settings()).set(on);
}
