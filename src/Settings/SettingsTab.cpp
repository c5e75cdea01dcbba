/*
 * Keeps one static table pairing each SettingsTab with its raw string, title, icon name, tint,
 * sidebar section and QML page view, and answers the per-tab queries by scanning it. The table's
 * row order is what allCases() returns, and sections() groups tabs in that order, so moving a row
 * moves the tab in the sidebar.
 */
#include "Settings/SettingsTab.h"

#include "Core/StandardColors.h"

namespace {

// The text fields point at string literals, so the QLatin1String views made from them stay valid
// for the whole program.
struct TabRow {
    SettingsTab tab;
    const char *raw;
    const char *title;
    const char *icon;
    QColor tint;
    const char *section;
    const char *page;
};

const QList<TabRow> &rows()
{
    // Built once, on first call; rows must stay in enum declaration order, because allCases() and
    // the sidebar both follow this order.
    static const QList<TabRow> table{
        {SettingsTab::general, "general", "General", "gearshape.fill", StandardColors::gray(),
         "App", "GeneralSettings"},
        {SettingsTab::appearance, "appearance", "Appearance", "paintbrush.fill",
         StandardColors::purple(), "App", "AppearanceSettings"},
        {SettingsTab::battery, "battery", "Battery", "bolt.fill", StandardColors::orange(),
         "Notifications", "BatterySettings"},
        {SettingsTab::nowPlaying, "nowPlaying", "Now Playing", "play.fill", StandardColors::red(),
         "Live Activities", "NowPlayingSettings"},
        {SettingsTab::calendar, "calendar", "Calendar", "calendar", StandardColors::red(),
         "Live Activities", "CalendarSettings"},
        {SettingsTab::weather, "weather", "Weather", "cloud.sun.fill", StandardColors::blue(),
         "Live Activities", "WeatherSettings"},
        {SettingsTab::clipboard, "clipboard", "Clipboard", "doc.on.clipboard.fill",
         StandardColors::cyan(), "Notifications", "ClipboardSettings"},
        {SettingsTab::focus, "focus", "Focus", "hourglass", StandardColors::orange(),
         "Live Activities", "FocusSettings"},
        {SettingsTab::systemHUD, "systemHUD", "System HUD", "gauge.with.dots.needle.67percent",
         StandardColors::teal(), "Live Activities", "SystemHUDSettings"},
        {SettingsTab::about, "about", "About", "info", StandardColors::gray(), "Vorel",
         "AboutSettings"},
    };
    return table;
}

const TabRow &row(SettingsTab tab)
{
    for (const TabRow &r : rows()) {
        if (r.tab == tab)
            return r;
    }
    // A tab without a row falls back to the first row, so its queries answer with General's data
    // instead of failing.
    return rows().first();
}

} // namespace

namespace SettingsTabs {

QList<SettingsTab> allCases()
{
    QList<SettingsTab> tabs;
    for (const TabRow &r : rows())
        tabs.append(r.tab);
    return tabs;
}

QString rawValue(SettingsTab tab) { return QLatin1String(row(tab).raw); }

std::optional<SettingsTab> fromRawValue(const QString &raw)
{
    // Exact, case-sensitive match: "General" or "general " gives nullopt.
    for (const TabRow &r : rows()) {
        if (raw == QLatin1String(r.raw))
            return r.tab;
    }
    return std::nullopt;
}

QString title(SettingsTab tab) { return QLatin1String(row(tab).title); }
QString icon(SettingsTab tab) { return QLatin1String(row(tab).icon); }
QColor tint(SettingsTab tab) { return row(tab).tint; }
QString sectionTitle(SettingsTab tab) { return QLatin1String(row(tab).section); }
QString pageView(SettingsTab tab) { return QLatin1String(row(tab).page); }

QList<Section> sections()
{
    QList<Section> result;
    // Sections are keyed by title and created on first sight, so a tab joins an earlier section
    // even when others came between. Battery opens Notifications before the Live Activities rows,
    // and clipboard later joins it. The result is App, Notifications, Live Activities, then
    // about's section.
    for (SettingsTab tab : allCases()) {
        const QString name = sectionTitle(tab);
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const Section &s) { return s.title == name; });
        if (it == result.end())
            result.append(Section{name, {tab}});
        else
            it->tabs.append(tab);
    }
    return result;
}

} // namespace SettingsTabs
