/*
 * Keeps every setting as a typed entry of one static key table and reads and writes it through a
 * DefaultsBackend. A read finds the key, coerces the backend's raw value to the key's Type, and
 * falls back to the table default, or the locale-chosen weatherUnit default, when that fails. A
 * write converts the caller's value with convertForWrite and drops it if that fails. Otherwise it
 * stores the value, emits valueWritten and changed, and for launchAtLogin re-registers the login
 * item. The named getters and setters are thin wrappers over value and setValue, and shared()
 * builds one process-wide store over the Linux backends on first use.
 */
#include "Settings/SettingsStore.h"

#include "Core/StandardColors.h"
#include "Platform/DefaultsBackend.h"
#include "Platform/Linux/QSettingsDefaultsBackend.h"
#include "Platform/Linux/SyslogSystemLog.h"
#include "Platform/Linux/XdgAutostartLoginItem.h"
#include "Platform/LoginItem.h"
#include "Platform/SystemLog.h"

#include <cmath>
#include <optional>

namespace {

// A stored value as the key's type, or none when it holds something else. Values read back
// from an INI file arrive as strings, so the textual forms are accepted too.
std::optional<QVariant> coerce(const QVariant &raw, SettingsStore::Type type)
{
    // Nothing stored (an invalid variant) or a null value gives none, so the caller falls back to
    // the default.
    if (!raw.isValid() || raw.isNull())
        return std::nullopt;
    // The runtime type decides which conversions apply; a QByteArray is parsed as text just like a
    // QString instead of being rejected.
    const int id = raw.metaType().id();
    const bool isText = id == QMetaType::QString || id == QMetaType::QByteArray;
    switch (type) {
    case SettingsStore::Type::Bool:
        // A real bool passes unchanged; any other non-text type, such as an int 1, is not read as
        // true.
        if (id == QMetaType::Bool)
            return raw;
        if (isText) {
            const QString s = raw.toString();
            // Only the exact lowercase spellings match: "True", "1" or "yes" give none, and the
            // key then reads as its default.
            if (s == QLatin1String("true"))
                return QVariant(true);
            if (s == QLatin1String("false"))
                return QVariant(false);
        }
        return std::nullopt;
    // Integer metatypes are range-checked through a 64-bit value; a Double is not accepted here,
    // so a stored 2.0 for an Int key reads as the default.
    case SettingsStore::Type::Int: {
        bool ok = false;
        int v = 0;
        if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt
            || id == QMetaType::ULongLong) {
            const qlonglong wide = raw.toLongLong(&ok);
            // Example: a LongLong 3000000000 converts with ok true but exceeds INT_MAX, so ok
            // turns false and the default is used instead of a wrapped number.
            ok = ok && wide >= std::numeric_limits<int>::min()
                && wide <= std::numeric_limits<int>::max();
            // The cast runs even when ok is false, but its result is then discarded by the ok
            // check on return.
            v = static_cast<int>(wide);
        } else if (isText) {
            // The C locale parses the same whatever the user's locale, so "30" gives 30 while
            // "30.5" fails and the key reads as its default.
            v = QLocale::c().toInt(raw.toString(), &ok);
        }
        return ok ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }
    // Any integer or floating metatype converts to double, so an int 20 stored for
    // lowBatteryThreshold reads as 20.0.
    case SettingsStore::Type::Double: {
        bool ok = false;
        double v = 0;
        // Text also goes through the C locale, so "2.5" reads as 2.5 with a dot as decimal point
        // regardless of the system locale.
        if (id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int
            || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::ULongLong)
            v = raw.toDouble(&ok);
        else if (isText)
            v = QLocale::c().toDouble(raw.toString(), &ok);
        // A non-finite number is no usable setting.
        return ok && std::isfinite(v) ? std::optional<QVariant>(QVariant(v)) : std::nullopt;
    }
    // Only text becomes a string; a number stored under a String key reads as the default.
    case SettingsStore::Type::String:
        if (isText)
            return QVariant(raw.toString());
        return std::nullopt;
    }
    // Reached only for a Type value outside the enum's four names.
    return std::nullopt;
}

// What a caller hands to setValue, as the key's type. Unlike stored values, a number
// written to a Double key may come from QML as an int, and the reverse.
std::optional<QVariant> convertForWrite(const QVariant &value, SettingsStore::Type type)
{
    // A value acceptable as a stored value is written as coerce returns it, so the string "true"
    // written to a Bool key is stored as the bool true, and "25" to an Int key as the int 25.
    if (auto typed = coerce(value, type))
        return typed;
    // The one extra case is a Double for an Int key; the reverse, an int for a Double key, already
    // passes coerce.
    if (type == SettingsStore::Type::Int && value.metaType().id() == QMetaType::Double) {
        // Out-of-range or non-finite doubles are refused; in range, lround rounds half away from
        // zero, so 24.5 is written as 25 and -2.5 as -3.
        const double d = value.toDouble();
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min()
            && d <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(std::lround(d)));
    }
    // Anything else, such as an int for a Bool key or a number for a String key, is refused and
    // setValue writes nothing.
    return std::nullopt;
}

} // namespace

// On first call constructs the defaults backend, autostart login item and syslog writer as
// function statics, then the store over them; C++ runs each static's initialisation once even with
// concurrent first callers.
SettingsStore &SettingsStore::shared()
{
    static QSettingsDefaultsBackend backend;
    static XdgAutostartLoginItem loginItem;
    static SyslogSystemLog systemLog;
    // The store is heap-allocated and not deleted in this function, so no exit-time destructor
    // runs for it; the statics it refers to are built before it because they come first. Its
    // locale is the default QLocale at that first call.
    static SettingsStore *store = new SettingsStore(backend, loginItem, systemLog);
    return *store;
}

// The weatherUnit default is fixed here: ImperialUSSystem gives "fahrenheit" and every other
// system, metric or UK imperial, gives "celsius"; a later change of the default locale does not
// alter it.
SettingsStore::SettingsStore(DefaultsBackend &backend, LoginItem &loginItem,
                             SystemLog &systemLog, const QLocale &locale)
    : m_backend(backend),
      m_loginItem(loginItem),
      m_systemLog(systemLog),
      m_weatherUnitDefault(locale.measurementSystem() == QLocale::ImperialUSSystem
                               ? QStringLiteral("fahrenheit")
                               : QStringLiteral("celsius"))
{
}

// Built once on first call; find hands out pointers into this const static list, which stay valid
// for the rest of the program.
const QList<SettingsStore::Key> &SettingsStore::keys()
{
    // Each name must equal the string its getter and setter pass and its Q_PROPERTY name;
    // defaultValue returns the default unconverted, so it must already have the entry's Type.
    static const QList<Key> table{
    {"onboardingCompletedInstall", SettingsStore::Type::String, QVariant(QString()), false},
    {"installedByUpdater", SettingsStore::Type::String, QVariant(QString()), false},
    {"mediaEnabled", SettingsStore::Type::Bool, QVariant(false), true},
    {"devicesEnabled", SettingsStore::Type::Bool, QVariant(false), true},
    {"islandHidden", SettingsStore::Type::Bool, QVariant(false), false},
    {"toastDuration", SettingsStore::Type::Double, QVariant(2.5), false},
    {"hoverToExpand", SettingsStore::Type::Bool, QVariant(true), false},
    {"yieldToMenuBar", SettingsStore::Type::Bool, QVariant(false), false},
    {"hapticFeedback", SettingsStore::Type::Bool, QVariant(true), false},
    {"launchAtLogin", SettingsStore::Type::Bool, QVariant(false), true},
    {"islandStyle", SettingsStore::Type::String, QVariant(QStringLiteral("black")), false},
    {"accentMode", SettingsStore::Type::String, QVariant(QStringLiteral("adaptive")), false},
    {"showCarouselDots", SettingsStore::Type::Bool, QVariant(true), false},
    {"artworkGlow", SettingsStore::Type::Bool, QVariant(true), false},
    {"batteryToasts", SettingsStore::Type::Bool, QVariant(true), false},
    {"lowBatteryWarn", SettingsStore::Type::Bool, QVariant(true), false},
    {"lowBatteryThreshold", SettingsStore::Type::Double, QVariant(20.0), false},
    {"browserMedia", SettingsStore::Type::Bool, QVariant(true), false},
    {"trackChangeToast", SettingsStore::Type::Bool, QVariant(true), false},
    {"clipboardEnabled", SettingsStore::Type::Bool, QVariant(true), false},
    {"otpDetection", SettingsStore::Type::Bool, QVariant(true), false},
    {"clipboardHistoryLimit", SettingsStore::Type::Int, QVariant(30), false},
    {"calendarEnabled", SettingsStore::Type::Bool, QVariant(false), true},
    {"calendarLeadMinutes", SettingsStore::Type::Double, QVariant(30.0), false},
    {"weatherEnabled", SettingsStore::Type::Bool, QVariant(false), true},
    {"weatherUnit", SettingsStore::Type::String, QVariant(), true},
    {"weatherLocationMode", SettingsStore::Type::String, QVariant(QStringLiteral("auto")), true},
    {"weatherCity", SettingsStore::Type::String, QVariant(QString()), false},
    {"systemCardEnabled", SettingsStore::Type::Bool, QVariant(true), true},
    {"focusCardEnabled", SettingsStore::Type::Bool, QVariant(true), true},
    {"focusWorkMinutes", SettingsStore::Type::Int, QVariant(25), false},
    {"focusBreakMinutes", SettingsStore::Type::Int, QVariant(5), false},
    {"focusLongBreakMinutes", SettingsStore::Type::Int, QVariant(15), false},
    {"focusSessionsPerCycle", SettingsStore::Type::Int, QVariant(4), false},
    {"focusAutoAdvance", SettingsStore::Type::Bool, QVariant(false), false},
    {"focusChime", SettingsStore::Type::Bool, QVariant(true), false},
    {"focusChimeVolume", SettingsStore::Type::Double, QVariant(1.0), false},
    {"hudCPU", SettingsStore::Type::Bool, QVariant(true), false},
    {"hudGPU", SettingsStore::Type::Bool, QVariant(true), false},
    {"hudMemory", SettingsStore::Type::Bool, QVariant(true), false},
    {"hudSwap", SettingsStore::Type::Bool, QVariant(true), false},
    {"hudStorage", SettingsStore::Type::Bool, QVariant(true), false},
    {"hudNetwork", SettingsStore::Type::Bool, QVariant(true), false},
    {"hudDisk", SettingsStore::Type::Bool, QVariant(true), false},
    {"hudPower", SettingsStore::Type::Bool, QVariant(true), false},
    };
    return table;
}

// Static and built once, so the StandardColors functions run only on the first call.
const QList<SettingsStore::AccentChoice> &SettingsStore::accentChoices()
{
    static const QList<AccentChoice> choices{
        {QStringLiteral("white"), StandardColors::white()},
        {QStringLiteral("blue"), StandardColors::blue()},
        {QStringLiteral("purple"), StandardColors::purple()},
        {QStringLiteral("pink"), StandardColors::pink()},
        {QStringLiteral("green"), StandardColors::green()},
        {QStringLiteral("orange"), StandardColors::orange()},
        {QStringLiteral("cyan"), StandardColors::cyan()},
    };
    return choices;
}

QColor SettingsStore::fixedAccentColor(const QString &name)
{
    // Linear, case-sensitive search: "blue" gives the blue colour, while "Blue" or the accentMode
    // default "adaptive" match nothing.
    for (const auto &choice : accentChoices()) {
        if (choice.name == name)
            return choice.color;
    }
    // White is both the fallback and the first choice, so an unmatched name looks the same as
    // choosing white.
    return StandardColors::white();
}

// Linear, case-sensitive lookup; every public read and write starts here, so an unknown or
// misspelt key such as "MediaEnabled" is refused at this point.
const SettingsStore::Key *SettingsStore::find(const QString &key) const
{
    for (const Key &k : keys()) {
        // If two entries ever shared a name, the earlier one would always be returned.
        if (key == QLatin1String(k.name))
            return &k;
    }
    return nullptr;
}

// Consults only the table and the stored weatherUnit default, never the backend; an unknown key
// gives an invalid QVariant.
QVariant SettingsStore::defaultValue(const QString &key) const
{
    const Key *k = find(key);
    if (!k)
        return {};
    // The table holds an invalid QVariant for weatherUnit, so the locale-derived string is
    // substituted; without this a fresh store would read weatherUnit as an empty string.
    if (key == QLatin1String("weatherUnit"))
        return m_weatherUnitDefault;
    return k->defaultValue;
}

// Nothing is cached: each call queries the backend, coerces the raw value and, on failure, returns
// the default without writing it back. An unknown key gives an invalid QVariant.
QVariant SettingsStore::value(const QString &key) const
{
    const Key *k = find(key);
    if (!k)
        return {};
    // Example: a stored "50" for clipboardHistoryLimit gives the int 50; a stored "abc" fails
    // coerce and gives the default 30, as does an empty key.
    if (auto stored = coerce(m_backend.value(key), k->type))
        return *stored;
    return defaultValue(key);
}

// There is no comparison with the current value, so writing the same value again still stores it
// and emits both signals.
void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    const Key *k = find(key);
    if (!k)
        return;
    // A refused conversion returns silently: no backend write and no signal, so bindings are not
    // asked to re-read.
    const auto typed = convertForWrite(value, k->type);
    if (!typed)
        return;
    // The backend receives the converted value, so a later read sees the key's own type rather
    // than what the caller passed, e.g. a written 24.6 for an Int key reads back as 25.
    m_backend.setValue(key, *typed);
    // valueWritten goes out before changed, and both before the login item update, so with direct
    // connections their slots run before registration has followed a new launchAtLogin value.
    Q_EMIT valueWritten(key);
    Q_EMIT changed();
    // The login item follows its setting inside the write.
    if (key == QLatin1String("launchAtLogin"))
        updateLoginItem();
}

// Same lookup and conversion as setValue, but a launchAtLogin written this way leaves the login
// item registration untouched.
void SettingsStore::setStoredValue(const QString &key, const QVariant &value)
{
    const Key *k = find(key);
    if (!k)
        return;
    const auto typed = convertForWrite(value, k->type);
    if (!typed)
        return;
    m_backend.setValue(key, *typed);
    Q_EMIT changed();
}

// Reads launchAtLogin back through value rather than taking the caller's argument, so registration
// follows exactly what convertForWrite stored.
void SettingsStore::updateLoginItem()
{
    QString error;
    // A failure is only logged with the login item's error text; the setting stays written and no
    // signal reports that registration did not follow it.
    if (!m_loginItem.setRegistered(launchAtLogin(), &error))
        m_systemLog.write(QStringLiteral("Login item error: ") + error);
}

// Each getter reads through value, costing a table scan and a backend read per call; its string
// must match the table name exactly, or it returns the empty value of its type (false, 0, 0.0 or
// an empty string).
QString SettingsStore::onboardingCompletedInstall() const { return value(QStringLiteral("onboardingCompletedInstall")).toString(); }
// Each setter wraps its argument in a QVariant of the key's own type, so convertForWrite accepts
// it through coerce and the write reaches setValue's signals.
void SettingsStore::setOnboardingCompletedInstall(const QString &value) { setValue(QStringLiteral("onboardingCompletedInstall"), QVariant(value)); }
QString SettingsStore::installedByUpdater() const { return value(QStringLiteral("installedByUpdater")).toString(); }
void SettingsStore::setInstalledByUpdater(const QString &value) { setValue(QStringLiteral("installedByUpdater"), QVariant(value)); }
bool SettingsStore::mediaEnabled() const { return value(QStringLiteral("mediaEnabled")).toBool(); }
void SettingsStore::setMediaEnabled(bool value) { setValue(QStringLiteral("mediaEnabled"), QVariant(value)); }
bool SettingsStore::devicesEnabled() const { return value(QStringLiteral("devicesEnabled")).toBool(); }
void SettingsStore::setDevicesEnabled(bool value) { setValue(QStringLiteral("devicesEnabled"), QVariant(value)); }
bool SettingsStore::islandHidden() const { return value(QStringLiteral("islandHidden")).toBool(); }
void SettingsStore::setIslandHidden(bool value) { setValue(QStringLiteral("islandHidden"), QVariant(value)); }
double SettingsStore::toastDuration() const { return value(QStringLiteral("toastDuration")).toDouble(); }
// A NaN or infinite duration is refused by coerce, so nothing is written and no signal is sent.
void SettingsStore::setToastDuration(double value) { setValue(QStringLiteral("toastDuration"), QVariant(value)); }
bool SettingsStore::hoverToExpand() const { return value(QStringLiteral("hoverToExpand")).toBool(); }
void SettingsStore::setHoverToExpand(bool value) { setValue(QStringLiteral("hoverToExpand"), QVariant(value)); }
bool SettingsStore::yieldToMenuBar() const { return value(QStringLiteral("yieldToMenuBar")).toBool(); }
void SettingsStore::setYieldToMenuBar(bool value) { setValue(QStringLiteral("yieldToMenuBar"), QVariant(value)); }
bool SettingsStore::hapticFeedback() const { return value(QStringLiteral("hapticFeedback")).toBool(); }
void SettingsStore::setHapticFeedback(bool value) { setValue(QStringLiteral("hapticFeedback"), QVariant(value)); }
bool SettingsStore::launchAtLogin() const { return value(QStringLiteral("launchAtLogin")).toBool(); }
// Goes through setValue, so after the signals it also registers or unregisters the login item.
void SettingsStore::setLaunchAtLogin(bool value) { setValue(QStringLiteral("launchAtLogin"), QVariant(value)); }
QString SettingsStore::islandStyle() const { return value(QStringLiteral("islandStyle")).toString(); }
void SettingsStore::setIslandStyle(const QString &value) { setValue(QStringLiteral("islandStyle"), QVariant(value)); }
QString SettingsStore::accentMode() const { return value(QStringLiteral("accentMode")).toString(); }
void SettingsStore::setAccentMode(const QString &value) { setValue(QStringLiteral("accentMode"), QVariant(value)); }
bool SettingsStore::showCarouselDots() const { return value(QStringLiteral("showCarouselDots")).toBool(); }
void SettingsStore::setShowCarouselDots(bool value) { setValue(QStringLiteral("showCarouselDots"), QVariant(value)); }
bool SettingsStore::artworkGlow() const { return value(QStringLiteral("artworkGlow")).toBool(); }
void SettingsStore::setArtworkGlow(bool value) { setValue(QStringLiteral("artworkGlow"), QVariant(value)); }
bool SettingsStore::batteryToasts() const { return value(QStringLiteral("batteryToasts")).toBool(); }
void SettingsStore::setBatteryToasts(bool value) { setValue(QStringLiteral("batteryToasts"), QVariant(value)); }
bool SettingsStore::lowBatteryWarn() const { return value(QStringLiteral("lowBatteryWarn")).toBool(); }
void SettingsStore::setLowBatteryWarn(bool value) { setValue(QStringLiteral("lowBatteryWarn"), QVariant(value)); }
double SettingsStore::lowBatteryThreshold() const { return value(QStringLiteral("lowBatteryThreshold")).toDouble(); }
void SettingsStore::setLowBatteryThreshold(double value) { setValue(QStringLiteral("lowBatteryThreshold"), QVariant(value)); }
bool SettingsStore::browserMedia() const { return value(QStringLiteral("browserMedia")).toBool(); }
void SettingsStore::setBrowserMedia(bool value) { setValue(QStringLiteral("browserMedia"), QVariant(value)); }
bool SettingsStore::trackChangeToast() const { return value(QStringLiteral("trackChangeToast")).toBool(); }
void SettingsStore::setTrackChangeToast(bool value) { setValue(QStringLiteral("trackChangeToast"), QVariant(value)); }
bool SettingsStore::clipboardEnabled() const { return value(QStringLiteral("clipboardEnabled")).toBool(); }
void SettingsStore::setClipboardEnabled(bool value) { setValue(QStringLiteral("clipboardEnabled"), QVariant(value)); }
bool SettingsStore::otpDetection() const { return value(QStringLiteral("otpDetection")).toBool(); }
void SettingsStore::setOtpDetection(bool value) { setValue(QStringLiteral("otpDetection"), QVariant(value)); }
// An Int key: a stored "30.5" fails the C-locale integer parse and reads as the default 30.
int SettingsStore::clipboardHistoryLimit() const { return value(QStringLiteral("clipboardHistoryLimit")).toInt(); }
void SettingsStore::setClipboardHistoryLimit(int value) { setValue(QStringLiteral("clipboardHistoryLimit"), QVariant(value)); }
bool SettingsStore::calendarEnabled() const { return value(QStringLiteral("calendarEnabled")).toBool(); }
void SettingsStore::setCalendarEnabled(bool value) { setValue(QStringLiteral("calendarEnabled"), QVariant(value)); }
double SettingsStore::calendarLeadMinutes() const { return value(QStringLiteral("calendarLeadMinutes")).toDouble(); }
void SettingsStore::setCalendarLeadMinutes(double value) { setValue(QStringLiteral("calendarLeadMinutes"), QVariant(value)); }
bool SettingsStore::weatherEnabled() const { return value(QStringLiteral("weatherEnabled")).toBool(); }
void SettingsStore::setWeatherEnabled(bool value) { setValue(QStringLiteral("weatherEnabled"), QVariant(value)); }
// With nothing valid stored, returns the locale-chosen unit from the constructor rather than the
// table's invalid default.
QString SettingsStore::weatherUnit() const { return value(QStringLiteral("weatherUnit")).toString(); }
void SettingsStore::setWeatherUnit(const QString &value) { setValue(QStringLiteral("weatherUnit"), QVariant(value)); }
QString SettingsStore::weatherLocationMode() const { return value(QStringLiteral("weatherLocationMode")).toString(); }
void SettingsStore::setWeatherLocationMode(const QString &value) { setValue(QStringLiteral("weatherLocationMode"), QVariant(value)); }
QString SettingsStore::weatherCity() const { return value(QStringLiteral("weatherCity")).toString(); }
void SettingsStore::setWeatherCity(const QString &value) { setValue(QStringLiteral("weatherCity"), QVariant(value)); }
bool SettingsStore::systemCardEnabled() const { return value(QStringLiteral("systemCardEnabled")).toBool(); }
void SettingsStore::setSystemCardEnabled(bool value) { setValue(QStringLiteral("systemCardEnabled"), QVariant(value)); }
bool SettingsStore::focusCardEnabled() const { return value(QStringLiteral("focusCardEnabled")).toBool(); }
void SettingsStore::setFocusCardEnabled(bool value) { setValue(QStringLiteral("focusCardEnabled"), QVariant(value)); }
// No range is enforced for the focus durations; any int, including 0 or a negative count, is
// stored as given.
int SettingsStore::focusWorkMinutes() const { return value(QStringLiteral("focusWorkMinutes")).toInt(); }
void SettingsStore::setFocusWorkMinutes(int value) { setValue(QStringLiteral("focusWorkMinutes"), QVariant(value)); }
int SettingsStore::focusBreakMinutes() const { return value(QStringLiteral("focusBreakMinutes")).toInt(); }
void SettingsStore::setFocusBreakMinutes(int value) { setValue(QStringLiteral("focusBreakMinutes"), QVariant(value)); }
int SettingsStore::focusLongBreakMinutes() const { return value(QStringLiteral("focusLongBreakMinutes")).toInt(); }
void SettingsStore::setFocusLongBreakMinutes(int value) { setValue(QStringLiteral("focusLongBreakMinutes"), QVariant(value)); }
int SettingsStore::focusSessionsPerCycle() const { return value(QStringLiteral("focusSessionsPerCycle")).toInt(); }
void SettingsStore::setFocusSessionsPerCycle(int value) { setValue(QStringLiteral("focusSessionsPerCycle"), QVariant(value)); }
bool SettingsStore::focusAutoAdvance() const { return value(QStringLiteral("focusAutoAdvance")).toBool(); }
void SettingsStore::setFocusAutoAdvance(bool value) { setValue(QStringLiteral("focusAutoAdvance"), QVariant(value)); }
bool SettingsStore::focusChime() const { return value(QStringLiteral("focusChime")).toBool(); }
void SettingsStore::setFocusChime(bool value) { setValue(QStringLiteral("focusChime"), QVariant(value)); }
// No clamp to a volume range is applied here; any finite double is stored.
double SettingsStore::focusChimeVolume() const { return value(QStringLiteral("focusChimeVolume")).toDouble(); }
void SettingsStore::setFocusChimeVolume(double value) { setValue(QStringLiteral("focusChimeVolume"), QVariant(value)); }
bool SettingsStore::hudCPU() const { return value(QStringLiteral("hudCPU")).toBool(); }
void SettingsStore::setHudCPU(bool value) { setValue(QStringLiteral("hudCPU"), QVariant(value)); }
bool SettingsStore::hudGPU() const { return value(QStringLiteral("hudGPU")).toBool(); }
void SettingsStore::setHudGPU(bool value) { setValue(QStringLiteral("hudGPU"), QVariant(value)); }
bool SettingsStore::hudMemory() const { return value(QStringLiteral("hudMemory")).toBool(); }
void SettingsStore::setHudMemory(bool value) { setValue(QStringLiteral("hudMemory"), QVariant(value)); }
bool SettingsStore::hudSwap() const { return value(QStringLiteral("hudSwap")).toBool(); }
void SettingsStore::setHudSwap(bool value) { setValue(QStringLiteral("hudSwap"), QVariant(value)); }
bool SettingsStore::hudStorage() const { return value(QStringLiteral("hudStorage")).toBool(); }
void SettingsStore::setHudStorage(bool value) { setValue(QStringLiteral("hudStorage"), QVariant(value)); }
bool SettingsStore::hudNetwork() const { return value(QStringLiteral("hudNetwork")).toBool(); }
void SettingsStore::setHudNetwork(bool value) { setValue(QStringLiteral("hudNetwork"), QVariant(value)); }
bool SettingsStore::hudDisk() const { return value(QStringLiteral("hudDisk")).toBool(); }
void SettingsStore::setHudDisk(bool value) { setValue(QStringLiteral("hudDisk"), QVariant(value)); }
bool SettingsStore::hudPower() const { return value(QStringLiteral("hudPower")).toBool(); }
// The last table key; a new setting needs a table entry, a getter and setter pair here, their
// declarations and a Q_PROPERTY.
void SettingsStore::setHudPower(bool value) { setValue(QStringLiteral("hudPower"), QVariant(value)); }
