#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The pages of the settings window, in sidebar order within each section.
enum class SettingsTab {
    general,
    appearance,
    battery,
    nowPlaying,
    calendar,
    weather,
    clipboard,
    focus,
    systemHUD,
    about
};

namespace SettingsTabs {

struct Section {
    QString title;
    QList<SettingsTab> tabs;
    bool operator==(const Section &) const = default;
};

// Declaration order.
QList<SettingsTab> allCases();
QString rawValue(SettingsTab tab);
// None for any other raw value.
std::optional<SettingsTab> fromRawValue(const QString &raw);
QString title(SettingsTab tab);
QString icon(SettingsTab tab);
QColor tint(SettingsTab tab);
QString sectionTitle(SettingsTab tab);
// The QML view that shows the tab's page.
QString pageView(SettingsTab tab);

// The sidebar's sections: titles in the order they are first seen in allCases(), and each
// section's tabs in declaration order.
QList<Section> sections();

} // namespace SettingsTabs
