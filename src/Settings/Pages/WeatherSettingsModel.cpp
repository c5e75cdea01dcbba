#include "Settings/Pages/WeatherSettingsModel.h"

#include "Settings/SettingsStore.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

QVariantMap option(const char *title, const char *value)
{
    return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                       {QStringLiteral("value"), QString::fromLatin1(value)}};
}

} // namespace

WeatherSettingsModel::WeatherSettingsModel(const SettingsPageServices &services, QObject *parent)
    : SettingsPageModel(services, parent), m_city(settings().weatherCity()),
      m_storedCity(m_city)
{
    connect(&settings(), &SettingsStore::changed, this, &WeatherSettingsModel::settingsWritten);
    if (WeatherService *weather = services.weather) {
        connect(weather, &WeatherService::statusChanged, this, &SettingsPageModel::changed);
        connect(weather, &WeatherService::infoChanged, this, &SettingsPageModel::changed);
    }
}

bool WeatherSettingsModel::weatherEnabled() const { return settings().weatherEnabled(); }

void WeatherSettingsModel::setWeatherEnabled(bool on) { settings().setWeatherEnabled(on); }

QString WeatherSettingsModel::weatherUnit() const { return settings().weatherUnit(); }

void WeatherSettingsModel::setWeatherUnit(const QString &unit)
{
    if (controlsEnabled())
        settings().setWeatherUnit(unit);
}

QVariantList WeatherSettingsModel::units()
{
    return {option("Celsius", "celsius"), option("Fahrenheit", "fahrenheit")};
}

QString WeatherSettingsModel::locationMode() const { return settings().weatherLocationMode(); }

void WeatherSettingsModel::setLocationMode(const QString &mode)
{
    if (controlsEnabled())
        settings().setWeatherLocationMode(mode);
}

QVariantList WeatherSettingsModel::sources()
{
    return {option("Use my location", "auto"), option("Specific city", "manual")};
}

bool WeatherSettingsModel::showsCityRow() const { return locationMode() == manualMode(); }

void WeatherSettingsModel::setCity(const QString &text)
{
    if (text == m_city)
        return;
    m_city = text;
    Q_EMIT cityChanged();
}

bool WeatherSettingsModel::canSetCity() const { return !m_city.trimmed().isEmpty(); }

void WeatherSettingsModel::resetCity()
{
    m_storedCity = settings().weatherCity();
    setCity(m_storedCity);
}

void WeatherSettingsModel::applyCity()
{
    // A field of blanks stores no city: the service then follows the device's location.
    const QString city = m_city.trimmed();
    if (!controlsEnabled())
        return;
    settings().setWeatherCity(city);
    // The source's own reaction tells the service again a turn later; telling it now makes the
    // new city count at once.
    settings().setWeatherLocationMode(manualMode());
    if (WeatherService *weather = services().weather)
        weather->settingsChanged();
    // Also when the stored city was already this one: the field shows what was applied.
    setCity(city);
}

void WeatherSettingsModel::settingsWritten()
{
    const QString stored = settings().weatherCity();
    if (stored == m_storedCity)
        return;
    m_storedCity = stored;
    setCity(stored);
}

namespace {

// The locale's short time style, which has no seconds; some locales' short pattern (the C
// locale's among them) still carries them, and they are taken out.
QString shortTime(const QTime &time, const QLocale &locale)
{
    static const QRegularExpression seconds(QStringLiteral("[:.,]?s{1,2}"));
    const QString format = locale.timeFormat(QLocale::ShortFormat).remove(seconds).trimmed();
    return locale.toString(time, format);
}

} // namespace

QString WeatherSettingsModel::statusText() const
{
    const WeatherService *weather = services().weather;
    if (!weather)
        return statusText(WeatherService::Status{}, std::nullopt);
    const QString text = statusText(weather->status(), weather->info());
    // The source jumped to the typed city because there is no location service: say why.
    if (weather->usesCityForMissingLocation())
        return WeatherService::noLocationServiceMessage() + QStringLiteral(" \u00B7 ") + text;
    return text;
}

QString WeatherSettingsModel::statusText(const WeatherService::Status &status,
                                         const std::optional<WeatherInfo> &info,
                                         const QLocale &locale)
{
    using Kind = WeatherService::Status::Kind;
    switch (status.kind) {
    case Kind::idle:
        return QStringLiteral("Off");
    case Kind::locating:
        return QStringLiteral("Finding your location…");
    case Kind::loading:
        return QStringLiteral("Loading forecast…");
    case Kind::ready:
        if (!info)
            return QStringLiteral("Ready");
        // A forecast without a valid time still names its place.
        if (!info->updatedAt.isValid())
            return info->place;
        return info->place + QStringLiteral(" · updated ")
            + shortTime(info->updatedAt.toLocalTime().time(), locale);
    case Kind::needsLocation:
        // A reason given is that there is no location service; none, that the user refused.
        if (!status.message.isEmpty())
            return status.message + QStringLiteral(" — pick a city above");
        return QStringLiteral("Location declined — pick a city above");
    case Kind::failed:
        return status.message;
    }
    return QStringLiteral("Off");
}
