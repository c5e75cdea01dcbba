#include "Services/Weather/WeatherService.h"

#include "Activities/Activity.h"
#include "Core/EventBus.h"
#include "Settings/SettingsStore.h"

#include <QMetaObject>
#include <QPointer>

QString WeatherService::Status::name() const
{
    switch (kind) {
    case Kind::failed: return QStringLiteral("failed");
    case Kind::idle: return QStringLiteral("idle");
    case Kind::locating: return QStringLiteral("locating");
    case Kind::loading: return QStringLiteral("loading");
    case Kind::ready: return QStringLiteral("ready");
    case Kind::needsLocation: return QStringLiteral("needsLocation");
    }
    return QStringLiteral("idle");
}

WeatherService::WeatherService(SettingsStore &settings, EventBus &bus, Scheduler &scheduler,
                               WeatherFetcher &fetcher, LocationSource &location, PlaceNamer &namer,
                               QObject *parent)
    : QObject(parent), m_settings(settings), m_bus(bus), m_scheduler(scheduler), m_fetcher(fetcher),
      m_locator(location, namer), m_timer(scheduler)
{
}

QString WeatherService::notFoundMessage(const QString &city)
{
    return QStringLiteral("Couldn\u2019t find \u201c") + city + QStringLiteral("\u201d");
}

QString WeatherService::trimmedCity() const
{
    return m_settings.weatherCity().trimmed();
}

void WeatherService::start()
{
    if (!m_settings.weatherEnabled())
        return;
    QPointer<WeatherService> self(this);
    m_locator.onLocation = [self](const QGeoCoordinate &coordinate, const std::optional<QString> &place) {
        QMetaObject::invokeMethod(self, [self, coordinate, place] {
            if (self)
                self->locationResolved(coordinate, place);
        }, Qt::QueuedConnection);
    };
    m_locator.onDenied = [self] {
        QMetaObject::invokeMethod(self, [self] {
            if (self)
                self->locationDenied();
        }, Qt::QueuedConnection);
    };
    resolveLocation();
    m_timer.start(kRefreshInterval, kRefreshTolerance, [this] { tick(); });
}

void WeatherService::stop()
{
    m_timer.stop();
    if (m_fetchTask)
        m_fetchTask->cancel();
    m_locator.source().stopUpdatingLocation();
    m_bus.post(IslandEvent::ended(ActivityIds::weather));
}

void WeatherService::settingsChanged()
{
    if (!m_settings.weatherEnabled()) {
        stop();
        setInfo(std::nullopt);
        setStatus(Status::of(Status::Kind::idle));
    } else if (isRunning()) {
        resolveLocation();
    } else {
        start();
    }
}

void WeatherService::tick()
{
    // Without a place (a city that was not found, a location that never came) a refresh could
    // never fetch anything: the place is looked for again instead.
    if (m_coordinate)
        refresh();
    else
        resolveLocation();
}

void WeatherService::resolveLocation()
{
    const QString city = trimmedCity();
    if (m_settings.weatherLocationMode() == QLatin1String("manual") && !city.isEmpty()) {
        setStatus(Status::of(Status::Kind::locating));
        QPointer<WeatherService> self(this);
        m_fetchTask = m_fetcher.geocode(city, [self, city](WeatherFetcher::Result<OpenMeteoReplies::GeoHit> result) {
            if (!self)
                return;
            if (!result.value) {
                self->setStatus(Status::failed(notFoundMessage(city)));
                return;
            }
            self->m_coordinate = QGeoCoordinate(result.value->latitude, result.value->longitude);
            self->m_resolvedPlace = result.value->name;
            self->refresh();
        });
        return;
    }

    setStatus(Status::of(Status::Kind::locating));
    m_locator.didDeliver = false;
    LocationSource &source = m_locator.source();
    switch (source.authorization()) {
    case LocationSource::Authorization::restricted:
    case LocationSource::Authorization::denied:
        if (m_locator.onDenied)
            m_locator.onDenied();
        break;
    case LocationSource::Authorization::notDetermined:
        source.requestAuthorization();
        break;
    case LocationSource::Authorization::authorized:
        source.requestLocation();
        break;
    }
}

void WeatherService::locationResolved(const QGeoCoordinate &coordinate, const std::optional<QString> &place)
{
    // A late answer to a request made before the feature was switched off changes nothing.
    if (!isRunning())
        return;
    m_coordinate = coordinate;
    if (place)
        m_resolvedPlace = place;
    else if (!m_resolvedPlace)
        m_resolvedPlace = currentLocationName();
    refresh();
}

void WeatherService::locationDenied()
{
    if (!isRunning())
        return;
    const QString city = trimmedCity();
    if (!city.isEmpty()) {
        // Straight into the store: the setting's own reaction would resolve once more before
        // this switch to the city has happened.
        m_settings.setStoredValue(QStringLiteral("weatherLocationMode"), QStringLiteral("manual"));
        QPointer<WeatherService> self(this);
        QMetaObject::invokeMethod(this, [self] {
            if (!self)
                return;
            if (self->applyFeatures)
                self->applyFeatures();
            self->settingsChanged();
        }, Qt::QueuedConnection);
        resolveLocation();
        return;
    }
    setStatus(Status::of(Status::Kind::needsLocation));
    postActivity();
}

void WeatherService::refresh()
{
    if (!m_coordinate || !m_settings.weatherEnabled())
        return;
    if (!m_info)
        setStatus(Status::of(Status::Kind::loading));
    const QString place = m_resolvedPlace.value_or(currentLocationName());
    const bool fahrenheit = m_settings.weatherUnit() == QLatin1String("fahrenheit");
    QPointer<WeatherService> self(this);
    m_fetchTask = m_fetcher.forecast(m_coordinate->latitude(), m_coordinate->longitude(), place, fahrenheit,
                                     [self](WeatherFetcher::Result<WeatherInfo> result) {
                                         if (!self)
                                             return;
                                         if (result.value) {
                                             self->setInfo(std::move(result.value));
                                             self->setStatus(Status::of(Status::Kind::ready));
                                             self->postActivity();
                                         } else if (!self->m_info) {
                                             self->setStatus(Status::failed(unavailableMessage()));
                                         }
                                     });
}

void WeatherService::postActivity()
{
    Activity activity;
    activity.id = ActivityIds::weather;
    activity.kind = ActivityKind::weather;
    activity.priority = ActivityPriority::low;
    activity.startedAt = m_scheduler.now();
    activity.payload = WeatherPayload{m_info};
    m_bus.post(IslandEvent::updated(activity));
}

void WeatherService::setStatus(const Status &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void WeatherService::setInfo(std::optional<WeatherInfo> info)
{
    if (info == m_info)
        return;
    m_info = std::move(info);
    Q_EMIT infoChanged();
}
