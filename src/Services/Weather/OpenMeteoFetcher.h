#pragma once

#include "Services/Weather/WeatherFetcher.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

// The weather requests over HTTP, sharing one network access manager. Every transfer has a
// deadline and a size cap; both take status 200 only. Nothing here blocks: replies are read
// when they have arrived.
class OpenMeteoFetcher final : public QObject, public WeatherFetcher {
    Q_OBJECT
public:
    struct Limits {
        int forecastTimeoutMs = 15000;
        int geocodeTimeoutMs = 60000;
        qint64 maxBodyBytes = 4 * 1024 * 1024;
    };

    OpenMeteoFetcher(QUrl forecastBase, QUrl geocodingBase, Limits limits, QObject *parent = nullptr);
    // The application's: the configured base addresses and the standard limits.
    static OpenMeteoFetcher &shared();

    std::unique_ptr<WeatherFetchTask> forecast(double latitude, double longitude, const QString &place,
                                               bool fahrenheit, ForecastDone done) override;
    std::unique_ptr<WeatherFetchTask> geocode(const QString &city, GeocodeDone done) override;

private:
    // Sends a GET and calls back with the status (0 without an HTTP answer) and the body, or
    // with an error; at most once, never after the task is cancelled.
    using BodyDone = std::function<void(std::optional<WeatherFetchError>, int status, const QByteArray &body)>;
    std::unique_ptr<WeatherFetchTask> get(const QUrl &url, int timeoutMs, BodyDone done);

    QNetworkAccessManager m_network;
    QUrl m_forecastBase;
    QUrl m_geocodingBase;
    Limits m_limits;
};
