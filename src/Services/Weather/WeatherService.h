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
    Q_PROPERTY(bool hasInfo READ hasInfo NOTIFY infoChanged)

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
    bool hasInfo() const { return m_info.has_value(); }

    // Applies the feature switches; run before settingsChanged() when a refused location
    // switches the service to the typed city (the step the setting's own reaction runs).
    std::function<void()> applyFeatures;

    // "Couldn't find “Oslo”"
    static QString notFoundMessage(const QString &city);
    static QString unavailableMessage() { return QStringLiteral("Weather unavailable"); }
    static QString currentLocationName() { return QStringLiteral("Current location"); }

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
};
