/*
 * Runs the weather feature. start resolves a place, either by geocoding the typed city or through
 * the location proxy, whose answers are queued back onto the event loop. A known coordinate leads
 * to refresh, which fetches the forecast and, on success, stores it, sets ready and posts the
 * activity; the timer repeats this. Failures set a status and schedule a retry on one delayed slot
 * whose wait doubles, and the network's return can bring that retry forward once per wait.
 */
#include "Services/Weather/WeatherService.h"

#include "Activities/Activity.h"
#include "Core/EventBus.h"
#include "Platform/NetworkReachability.h"
#include "Settings/SettingsStore.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <utility>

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
      m_locator(location, namer), m_timer(scheduler), m_retry(scheduler)
{
}

// The old watch is disconnected first, so cameOnline never reaches networkCameBack twice. A null
// watch leaves the service retrying on its timers alone.
void WeatherService::setReachability(NetworkReachability *reachability)
{
    if (m_reachability)
        disconnect(m_reachability, nullptr, this, nullptr);
    m_reachability = reachability;
    if (m_reachability)
        connect(m_reachability, &NetworkReachability::cameOnline, this, &WeatherService::networkCameBack);
}

QString WeatherService::notFoundMessage(const QString &city)
{
    return QStringLiteral("Couldn't find \u201c") + city + QStringLiteral("\u201d");
}

QString WeatherService::boundedPlaceName(const QString &name)
{
    if (name.size() <= kMaxPlaceNameLength)
        return name;
    // Example: a 121-character name whose 120th character is a high surrogate is cut to 119
    // characters, so the surrogate pair is dropped whole.
    qsizetype cut = kMaxPlaceNameLength;
    if (name.at(cut - 1).isHighSurrogate())
        --cut;  // never half a character
    return name.left(cut);
}

QString WeatherService::trimmedCity() const
{
    return m_settings.weatherCity().trimmed();
}

void WeatherService::start()
{
    if (!m_settings.weatherEnabled())
        return;
    // exchange empties makeReachability, so the watch is made at most once even if the service
    // starts again.
    if (!m_reachability && makeReachability)
        setReachability(std::exchange(makeReachability, nullptr)());
    QPointer<WeatherService> self(this);
    // Answers are queued to a later turn and checked through the QPointer, so a service destroyed
    // in the meantime is never touched.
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
    // isRunning reads this timer. Because every answer arrives on a later turn, the timer is
    // already active when locationResolved or locationDenied checks it.
    m_timer.start(kRefreshInterval, kRefreshTolerance, [this] { tick(); });
}

// The forecast, coordinate and place are kept. Clearing m_cardPosted lets the next failure post
// the placeholder card again.
void WeatherService::stop()
{
    m_timer.stop();
    clearRetry();
    if (m_fetchTask)
        m_fetchTask->cancel();
    m_locator.source().stopUpdatingLocation();
    m_bus.post(IslandEvent::ended(ActivityIds::weather));
    m_cardPosted = false;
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
    m_retry.cancel();  // this is the attempt; the wait before the next one keeps growing
    const QString city = trimmedCity();
    // Manual mode with a blank city falls through to the device location.
    if (m_settings.weatherLocationMode() == QLatin1String("manual") && !city.isEmpty()) {
        if (m_cityForMissingLocation != city)
            m_cityForMissingLocation.reset();
        setStatus(Status::of(Status::Kind::locating));
        QPointer<WeatherService> self(this);
        // Assigning the new task drops the previous one, so its completion never runs. The lambda
        // keeps its own copy of the city, so the not-found message names the city that was looked
        // up.
        m_fetchTask = m_fetcher.geocode(city, [self, city](WeatherFetcher::Result<OpenMeteoReplies::GeoHit> result) {
            if (!self)
                return;
            if (!result.value) {
                // Only an answer without a place means there is no such city; anything else
                // (no network, a server in trouble) is tried again.
                if (result.error == WeatherFetchError::badServerResponse) {
                    self->setStatus(Status::failed(notFoundMessage(city)));
                } else {
                    self->setStatus(Status::failed(self->unreachableText()));
                    self->scheduleRetry(RetryStep::resolve);
                }
                self->showFailure();
                return;
            }
            self->m_coordinate = QGeoCoordinate(result.value->latitude, result.value->longitude);
            self->m_resolvedPlace = boundedPlaceName(result.value->name);
            self->refresh();
        });
        return;
    }

    m_cityForMissingLocation.reset();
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
    // With no name given, an earlier resolved name is kept; only a first answer falls back to
    // "Current location".
    m_coordinate = coordinate;
    if (place)
        m_resolvedPlace = boundedPlaceName(*place);
    else if (!m_resolvedPlace)
        m_resolvedPlace = currentLocationName();
    refresh();
}

void WeatherService::locationDenied()
{
    if (!isRunning())
        return;
    const QString city = trimmedCity();
    const bool noService = m_locator.source().authorization() == LocationSource::Authorization::restricted;
    // With a typed city, a refusal switches to that city. Only a restricted source also records
    // the city, which usesCityForMissingLocation then reports.
    if (!city.isEmpty()) {
        if (noService)
            m_cityForMissingLocation = city;
        // Straight into the store: the setting's own reaction would resolve once more before
        // this switch to the city has happened.
        m_settings.setStoredValue(QStringLiteral("weatherLocationMode"), QStringLiteral("manual"));
        QPointer<WeatherService> self(this);
        // applyFeatures and settingsChanged run on a later turn, after the lookup below has begun.
        // settingsChanged then finds the service running and resolves once more.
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
    // No location service at all is not a refusal: the status says which it is.
    if (noService)
        setStatus({Status::Kind::needsLocation, noLocationServiceMessage()});
    else
        setStatus(Status::of(Status::Kind::needsLocation));
    postActivity();
}

void WeatherService::refresh()
{
    if (!m_coordinate || !m_settings.weatherEnabled())
        return;
    m_retry.cancel();
    // While a forecast is held the status is left alone, so a background refresh never shows
    // loading.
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
                                             self->clearRetry();
                                             self->setInfo(std::move(result.value));
                                             self->setStatus(Status::of(Status::Kind::ready));
                                             self->postActivity();
                                         } else {
                                             // A failure over a held forecast keeps both the
                                             // forecast and the ready status; it only schedules
                                             // the retry.
                                             if (!self->m_info)
                                                 self->setStatus(Status::failed(unavailableMessage()));
                                             self->scheduleRetry(RetryStep::refresh);
                                             self->showFailure();
                                         }
                                     });
}

// The payload carries m_info even when it is none, and startedAt is renewed on every post.
void WeatherService::postActivity()
{
    Activity activity;
    activity.id = ActivityIds::weather;
    activity.kind = ActivityKind::weather;
    activity.priority = ActivityPriority::low;
    activity.startedAt = m_scheduler.now();
    activity.payload = WeatherPayload{m_info};
    m_bus.post(IslandEvent::updated(activity));
    m_cardPosted = true;
}

void WeatherService::showFailure()
{
    // Without a forecast the card is what tells why there is none: a failure brings it, from
    // the first one on, and the placeholder reads the reason from the status. With a forecast
    // held a failure changes nothing visible.
    if (isRunning() && !m_info && !m_cardPosted)
        postActivity();
}

// Equal values return early, so statusChanged and infoChanged fire only on a real change.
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

// With no network watch, or one that reports online, the message blames the service rather than
// the connection.
QString WeatherService::unreachableText() const
{
    return m_reachability && !m_reachability->isOnline() ? offlineMessage() : unreachableMessage();
}

// With no early try, the waits run 15, 30, 60, 120, 240 and then 300 seconds each time after that.
// The wait used is the stored one, before it doubles.
void WeatherService::scheduleRetry(RetryStep step)
{
    if (!isRunning())
        return;
    m_retryStep = step;
    const qint64 now = m_scheduler.monotonicMs();
    if (m_triedEarly && now < m_retryDueMs) {
        // The try the network's return brought forward failed: the wait it cut short runs on
        // to its end, and grows only after that.
        m_retry.schedule(double(m_retryDueMs - now) / 1000.0, [this] { retryNow(); });
        return;
    }
    const double delay = m_nextRetryDelay;
    m_nextRetryDelay = std::min(kLongestRetry, m_nextRetryDelay * 2);
    m_retryDueMs = now + qint64(delay * 1000);
    m_triedEarly = false;
    m_retry.schedule(delay, [this] { retryNow(); });
}

// A wait ending within the settle second is left alone. For example, with the retry due at 10,000
// ms and now at 9,500 ms, 10,500 ≥ 10,000, so nothing changes.
void WeatherService::networkCameBack()
{
    if (!m_retry.isPending() || m_triedEarly)
        return;
    const qint64 now = m_scheduler.monotonicMs();
    if (now + qint64(kReturnSettle * 1000) >= m_retryDueMs)
        return;
    // A return while an earlier one settles starts the settling over: the network went away
    // in between.
    m_retry.schedule(kReturnSettle, [this] { returnSettled(); });
}

void WeatherService::returnSettled()
{
    if (m_reachability && !m_reachability->isOnline()) {
        // Gone again: no return after all, and the wait keeps its end.
        const qint64 left = std::max<qint64>(0, m_retryDueMs - m_scheduler.monotonicMs());
        m_retry.schedule(double(left) / 1000.0, [this] { retryNow(); });
        return;
    }
    // The try is marked early before it runs, so if it fails, scheduleRetry keeps the old end
    // instead of doubling.
    m_triedEarly = true;
    retryNow();
}

void WeatherService::retryNow()
{
    m_retry.cancel();
    if (!isRunning())
        return;
    if (m_retryStep == RetryStep::resolve)
        resolveLocation();
    else
        refresh();
}

// Only a successful refresh and stop reset the doubling. m_retryDueMs is rewritten by the next
// full wait.
void WeatherService::clearRetry()
{
    m_retry.cancel();
    m_nextRetryDelay = kFirstRetry;
    m_triedEarly = false;
}
