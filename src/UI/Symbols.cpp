/*
 * Maps symbol names to glyphs of an icon font and makes sure that font is available to the
 * application. The table is turned into a hash from name to a one-code-point string on first use.
 * glyph and contains read that hash, and entries hands out the table itself. loadFont registers
 * the font file with the font database once a QGuiApplication exists. The constructor calls it, so
 * any QML instance of this type brings the font in.
 */
#include "UI/Symbols.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <array>
#include <optional>

namespace {

// Sorted by symbol name. The codepoints are those of the Debian package
// fonts-materialdesignicons-webfont (icon catalogue 1.6.50).
constexpr std::array kEntries = std::to_array<Symbols::Entry>({
    {"airpods", "headset", 0xF2CE},
    {"airpods.max", "headphones", 0xF2CB},
    {"airpods.pro", "headset", 0xF2CE},
    {"applewatch", "watch", 0xF589},
    {"arrow.clockwise.circle.fill", "refresh", 0xF450},
    {"arrow.counterclockwise", "rotate-left", 0xF465},
    {"arrow.down", "arrow-down", 0xF045},
    {"arrow.down.circle", "arrow-down-bold-circle-outline", 0xF048},
    {"arrow.down.circle.fill", "arrow-down-bold-circle", 0xF047},
    {"arrow.left.arrow.right", "swap-horizontal", 0xF4E1},
    {"arrow.triangle.2.circlepath", "sync", 0xF4E6},
    {"arrow.up", "arrow-up", 0xF05D},
    {"arrow.up.forward.app", "open-in-new", 0xF3CC},
    {"backward.fill", "skip-previous", 0xF4AE},
    {"battery.100.bolt", "battery-charging-100", 0xF085},
    {"battery.100percent", "battery", 0xF079},
    {"battery.25", "battery-20", 0xF07B},
    {"battery.25percent", "battery-20", 0xF07B},
    {"battery.50percent", "battery-50", 0xF07E},
    {"battery.75", "battery-70", 0xF080},
    {"battery.75percent", "battery-70", 0xF080},
    {"bluetooth.slash", "bluetooth-off", 0xF0B2},
    {"bolt.fill", "flash", 0xF241},
    {"bolt.slash.fill", "flash-off", 0xF243},
    {"calendar", "calendar", 0xF0ED},
    {"camera.viewfinder", "crop-free", 0xF19F},
    {"checkmark", "check", 0xF12C},
    {"checkmark.circle.fill", "check-circle", 0xF5E0},
    {"chevron.left", "chevron-left", 0xF141},
    {"chevron.left.forwardslash.chevron.right", "code-tags", 0xF174},
    {"chevron.right", "chevron-right", 0xF142},
    {"circle.fill", "checkbox-blank-circle", 0xF12F},
    {"cloud.bolt.fill", "weather-lightning", 0xF593},
    {"cloud.bolt.rain.fill", "weather-lightning", 0xF593},
    {"cloud.drizzle.fill", "weather-rainy", 0xF597},
    {"cloud.fill", "weather-cloudy", 0xF590},
    {"cloud.fog.fill", "weather-fog", 0xF591},
    {"cloud.heavyrain.fill", "weather-pouring", 0xF596},
    {"cloud.moon.fill", "weather-night", 0xF594},
    {"cloud.moon.rain.fill", "weather-rainy", 0xF597},
    {"cloud.rain.fill", "weather-rainy", 0xF597},
    {"cloud.snow.fill", "weather-snowy", 0xF598},
    {"cloud.sun.fill", "weather-partlycloudy", 0xF595},
    {"cloud.sun.rain.fill", "weather-rainy", 0xF597},
    {"cpu", "chip", 0xF61A},
    {"cpu.fill", "monitor", 0xF379},
    {"cup.and.saucer.fill", "coffee", 0xF176},
    {"cursorarrow", "cursor-default", 0xF1B4},
    {"cursorarrow.rays", "cursor-pointer", 0xF1B7},
    {"doc.fill", "file", 0xF214},
    {"doc.on.clipboard", "clipboard-outline", 0xF14D},
    {"doc.on.clipboard.fill", "clipboard-text", 0xF14E},
    {"envelope", "email-outline", 0xF1F0},
    {"envelope.fill", "email", 0xF1EE},
    {"exclamationmark.triangle.fill", "alert", 0xF026},
    {"externaldrive", "database", 0xF1B8},
    {"eye.slash", "eye-off", 0xF209},
    {"figure.walk", "walk", 0xF583},
    {"flame.fill", "fire", 0xF238},
    {"folder", "folder", 0xF24B},
    {"forward.fill", "skip-next", 0xF4AD},
    {"gauge.with.dots.needle.67percent", "speedometer", 0xF4C5},
    {"gearshape", "settings", 0xF493},
    {"gearshape.fill", "settings", 0xF493},
    {"globe", "earth", 0xF1E7},
    {"hand.wave.fill", "human-handsup", 0xF64C},
    {"headphones", "headphones", 0xF2CB},
    {"hourglass", "timer-sand", 0xF51F},
    {"humidity.fill", "water-percent", 0xF58E},
    {"info", "information-outline", 0xF2FD},
    {"internaldrive", "harddisk", 0xF2CA},
    {"ipad", "tablet-ipad", 0xF4F8},
    {"iphone.gen3", "cellphone-iphone", 0xF120},
    {"key.fill", "key", 0xF306},
    {"keyboard", "keyboard", 0xF30C},
    {"keyboard.fill", "keyboard", 0xF30C},
    {"link", "link-variant", 0xF339},
    {"location.fill", "crosshairs-gps", 0xF1A4},
    {"location.slash.fill", "map-marker-off", 0xF351},
    {"macbook.and.iphone", "cellphone-link", 0xF121},
    {"magicmouse", "mouse", 0xF37D},
    {"magicmouse.fill", "mouse", 0xF37D},
    {"memorychip", "memory", 0xF35B},
    {"minus", "minus", 0xF374},
    {"minus.plug.fill", "battery-minus", 0xF08C},
    {"moon.fill", "brightness-3", 0xF0DC},
    {"moon.stars.fill", "weather-night", 0xF594},
    {"music.note", "music-note", 0xF387},
    {"music.note.house.fill", "music-circle", 0xF386},
    {"network", "lan", 0xF317},
    {"paintbrush.fill", "brush", 0xF0E3},
    {"paintpalette.fill", "palette", 0xF3D8},
    {"pause.fill", "pause", 0xF3E4},
    {"phone.fill", "phone", 0xF3F2},
    {"photo.fill", "image", 0xF2E9},
    {"play.circle.fill", "play-circle", 0xF40C},
    {"play.fill", "play", 0xF40A},
    {"plus", "plus", 0xF415},
    {"power", "power", 0xF425},
    {"powerplug.fill", "power-socket", 0xF427},
    {"rectangle.fill", "checkbox-blank", 0xF12E},
    {"s.circle.fill", "spotify", 0xF4C7},
    {"scissors", "content-cut", 0xF190},
    {"sparkles", "auto-fix", 0xF068},
    {"speaker.slash.fill", "volume-off", 0xF581},
    {"speaker.wave.1.fill", "volume-low", 0xF57F},
    {"speaker.wave.2.fill", "volume-medium", 0xF580},
    {"speaker.wave.3.fill", "volume-high", 0xF57E},
    {"star", "star-outline", 0xF4D2},
    {"star.bubble", "message-text-outline", 0xF36A},
    {"star.fill", "star", 0xF4CE},
    {"sun.max.fill", "weather-sunny", 0xF599},
    {"text.alignleft", "format-align-left", 0xF262},
    {"thermometer.high", "thermometer", 0xF50F},
    {"thermometer.low", "thermometer-lines", 0xF510},
    {"thermometer.medium", "thermometer-lines", 0xF510},
    {"trash", "delete", 0xF1C0},
    {"umbrella.fill", "umbrella", 0xF54A},
    {"video.fill", "video", 0xF567},
    {"wave.3.right.circle", "bluetooth-audio", 0xF0B0},
    {"wave.3.right.circle.fill", "bluetooth", 0xF0AF},
    {"waveform", "pulse", 0xF430},
    {"wind", "weather-windy", 0xF59D},
});

// Built once, on the first call, and shared by every later lookup.
const QHash<QString, QString> &glyphs()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        // Each value is a QString holding a single code point. QHash::insert overwrites, so a name
        // listed twice would keep its later entry.
        for (const Symbols::Entry &e : kEntries)
            m.insert(QString::fromLatin1(e.name), QString::fromUcs4(&e.codepoint, 1));
        return m;
    }();
    return map;
}

} // namespace

// The constructor does not keep loadFont's result. Anyone who needs it can call loadFont again,
// which answers from its stored outcome.
Symbols::Symbols(QObject *parent) : QObject(parent)
{
    // QML reaching for a symbol is the moment the font is needed at the latest.
    loadFont();
}

// An unknown name gives an empty QString, the default of QHash::value, so an unknown name and a
// missing glyph look the same here.
QString Symbols::glyph(const QString &name)
{
    return glyphs().value(name);
}

// Reads the same hash as glyph. Names match only as spelled in the table, including case and dots.
bool Symbols::contains(const QString &name)
{
    return glyphs().contains(name);
}

// A view of the static table, valid for the whole program, in the table's name order. Names that
// share a glyph appear as separate entries.
std::span<const Symbols::Entry> Symbols::entries()
{
    return kEntries;
}

// loadFont compares this family name with the installed families to skip the file when the font is
// already present.
QString Symbols::fontFamily()
{
    return QStringLiteral("Material Design Icons");
}

// A fixed system path. If the file is missing or unreadable, addApplicationFont returns -1 and
// loadFont records false.
QString Symbols::fontPath()
{
    return QStringLiteral(
        "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf");
}

bool Symbols::loadFont()
{
    // Main thread only. Nothing is remembered until there is an application to load into.
    static std::optional<bool> loaded;
    // Before a QGuiApplication exists, this returns false without storing anything, so a later
    // call tries again.
    if (!loaded) {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return false;
        // The || short-circuits, so an installed family means the file is never read. The outcome,
        // true or false, is stored for good: a failed load is not retried, and a font installed
        // later is not noticed.
        loaded = QFontDatabase::families().contains(fontFamily())
            || QFontDatabase::addApplicationFont(fontPath()) >= 0;
    }
    // Every call after the first returns the stored outcome without touching the font database.
    return *loaded;
}
