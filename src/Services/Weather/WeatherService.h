#pragma once

#include "Activities/WeatherInfo.h"
#include "Platform/Scheduler.h"
#include "Services/Weather/LocationProxy.h"
#include "Services/Weather/WeatherFetcher.h"

#include <QGeoCoordinate>
#include <QObject>
#include <memory>
#include <optional>

class EventBus;
class LocationSource;
class NetworkReachability;
class PlaceNamer;
class SettingsStore;

// The weather source: finds the place (the device's location or the typed city), fetches its
// forecast when the place is known and every 15 minutes, keeps the last good forecast and a
// status for the views, and keeps the weather activity on the bus up to date. Everything runs
// on the main thread; at most one geocoding or forecast request is current, and starting one
// cancels the one before.
class WeatherService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString statusName READ statusName NOTIFY statusChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusChanged)

public:
    struct Status {
        enum class Kind { failed, idle, locating, loading, ready, needsLocation };
        Kind kind = Kind::idle;
        QString message;  // the failure's, shown as the placeholder's title

        static Status failed(QString message) { return {Kind::failed, std::move(message)}; }
        static Status of(Kind kind) { return {kind, {}}; }
        bool operator==(const Status &) const = default;
        // "failed", "idle", "locating", "loading", "ready", "needsLocation"
        QString name() const;
    };

    static constexpr double kRefreshInterval = 900;  // seconds
    static constexpr double kRefreshTolerance = 60;
    // A request that failed for want of the network or of a working server is tried again
    // after this, doubling each time up to the longest wait. The network coming back brings
    // the pending try forward to a second after the return, if the network is still there
    // then; once per wait, and a try made early that fails leaves the wait's end where it was,
    // so a network that comes and goes every second still meets the growing waits.
    static constexpr double kFirstRetry = 15;
    static constexpr double kLongestRetry = 300;
    static constexpr double kReturnSettle = 1;

    WeatherService(SettingsStore &settings, EventBus &bus, Scheduler &scheduler, WeatherFetcher &fetcher,
                   LocationSource &location, PlaceNamer &namer, QObject *parent = nullptr);
    // The application's instance, with the Linux location source and place namer; App wires it
    // (App/WeatherServiceInstance.cpp).
    static WeatherService &shared();

    // Begins work while weatherEnabled is on: resolves the place and schedules the 15-minute
    // refresh. A timer from an earlier start is replaced, never doubled.
    void start();
    // Ends work: the timer, the request in flight, the location request and the activity.
    void stop();
    // Where the service learns that the network came back (none: it retries on its timers).
    void setReachability(NetworkReachability *reachability);
    // Gives the network watch the first time the service starts with the feature on, so that
    // nothing asks the desktop about the network while weather is off (the settings window
    // makes this service whatever the feature's state).
    std::function<NetworkReachability *()> makeReachability;
    // Follows the weather settings: off stops, forgets the forecast and goes idle; on resolves
    // the place again while running, or starts.
    Q_INVOKABLE void settingsChanged();

    bool isRunning() const { return m_timer.isActive(); }
    const std::optional<WeatherInfo> &info() const { return m_info; }
    const Status &status() const { return m_status; }
    const std::optional<QGeoCoordinate> &coordinate() const { return m_coordinate; }
    const std::optional<QString> &resolvedPlace() const { return m_resolvedPlace; }

    QString statusName() const { return m_status.name(); }
    QString statusMessage() const { return m_status.message; }
    // The city the service turned to because the machine has no location service, while it
    // is still the city in use.
    bool usesCityForMissingLocation() const { return m_cityForMissingLocation.has_value(); }
    // A failed request is waiting to be tried again.
    bool isRetryPending() const { return m_retry.isPending(); }

    // Applies the feature switches; run before settingsChanged() when a refused location
    // switches the service to the typed city (the step the setting's own reaction runs).
    std::function<void()> applyFeatures;

    // "Couldn't find “Oslo”": the geocoder answered and knows no such place.
    static QString notFoundMessage(const QString &city);
    static QString unavailableMessage() { return QStringLiteral("Weather unavailable"); }
    // A city that could not be looked up: no network, or the service did not answer well.
    static QString offlineMessage() { return QStringLiteral("No network connection"); }
    static QString unreachableMessage() { return QStringLiteral("Can't reach the weather service"); }
    // The reason carried by needsLocation when the machine has no location service at all
    // (rather than the user having refused it).
    static QString noLocationServiceMessage() { return QStringLiteral("No location service available"); }
    static QString currentLocationName() { return QStringLiteral("Current location"); }
    // The longest place name kept: a geocoder's name is outside text, and one of millions of
    // characters would stall every view that lays it out.
    static constexpr qsizetype kMaxPlaceNameLength = 120;
    static QString boundedPlaceName(const QString &name);

Q_SIGNALS:
    void statusChanged();
    void infoChanged();

private:
    void tick();
    void refresh();
    void resolveLocation();
    void locationResolved(const QGeoCoordinate &coordinate, const std::optional<QString> &place);
    void locationDenied();
    void postActivity();
    void setStatus(const Status &status);
    enum class RetryStep { resolve, refresh };
    void scheduleRetry(RetryStep step);
    void retryNow();
    void networkCameBack();
    void returnSettled();
    void clearRetry();
    void showFailure();
    QString unreachableText() const;
    void setInfo(std::optional<WeatherInfo> info);
    QString trimmedCity() const;

    SettingsStore &m_settings;
    EventBus &m_bus;
    Scheduler &m_scheduler;
    WeatherFetcher &m_fetcher;
    LocationProxy m_locator;
    RepeatingTimer m_timer;
    std::optional<WeatherInfo> m_info;
    Status m_status;
    std::optional<QGeoCoordinate> m_coordinate;
    std::optional<QString> m_resolvedPlace;
    std::unique_ptr<WeatherFetchTask> m_fetchTask;
    NetworkReachability *m_reachability = nullptr;
    std::optional<QString> m_cityForMissingLocation;
    DelayedSlot m_retry;
    RetryStep m_retryStep = RetryStep::refresh;
    double m_nextRetryDelay = kFirstRetry;
    // When the current wait ends (monotonic milliseconds), and whether the network's return
    // has already brought a try forward within it.
    qint64 m_retryDueMs = 0;
    bool m_triedEarly = false;
    // The weather activity is on the bus (posted since the last stop).
    bool m_cardPosted = false;
};
