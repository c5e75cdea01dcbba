/*
 * Each forecast() or geocode() call stores a shared Request in requests and returns a Task that
 * shares it. The static helpers then complete a chosen request, and destroying or cancelling the
 * Task sets its cancelled flag. Callbacks are taken out with std::exchange, so a request answers
 * at most once.
 */
#pragma once

#include "Services/Weather/WeatherFetcher.h"

#include <QList>
#include <memory>

// Weather requests that complete when the test says so. Each request is kept with what it
// asked for; completing a cancelled one does nothing, as with the real requests.
class FakeWeatherFetcher final : public WeatherFetcher {
public:
    struct Request {
        bool isForecast = false;
        double latitude = 0;
        double longitude = 0;
        QString place;
        bool fahrenheit = false;
        QString city;
        bool cancelled = false;
        // Only the callback of the request's own kind is set; the other stays empty.
        ForecastDone forecastDone;
        GeocodeDone geocodeDone;
    };

    std::unique_ptr<WeatherFetchTask> forecast(double latitude, double longitude, const QString &place,
                                               bool fahrenheit, ForecastDone done) override
    {
        auto r = std::make_shared<Request>();
        r->isForecast = true;
        r->latitude = latitude;
        r->longitude = longitude;
        r->place = place;
        r->fahrenheit = fahrenheit;
        r->forecastDone = std::move(done);
        requests.append(r);
        return std::make_unique<Task>(r);
    }

    std::unique_ptr<WeatherFetchTask> geocode(const QString &city, GeocodeDone done) override
    {
        auto r = std::make_shared<Request>();
        r->city = city;
        r->geocodeDone = std::move(done);
        requests.append(r);
        return std::make_unique<Task>(r);
    }

    // Null when nothing has been requested yet.
    std::shared_ptr<Request> last() const { return requests.isEmpty() ? nullptr : requests.last(); }

    // Completes a request (the last by default) with a forecast, a place or a failure.
    static void succeed(const std::shared_ptr<Request> &r, const WeatherInfo &info)
    {
        // After the exchange forecastDone is empty, so a second succeed, or a fail, on the same
        // request does nothing.
        if (!r->cancelled && r->forecastDone)
            std::exchange(r->forecastDone, nullptr)(Result<WeatherInfo>{info, {}});
    }
    static void found(const std::shared_ptr<Request> &r, const OpenMeteoReplies::GeoHit &hit)
    {
        if (!r->cancelled && r->geocodeDone)
            std::exchange(r->geocodeDone, nullptr)(Result<OpenMeteoReplies::GeoHit>{hit, {}});
    }
    static void fail(const std::shared_ptr<Request> &r, WeatherFetchError error = WeatherFetchError::transport)
    {
        if (r->cancelled)
            return;
        // The forecast callback is checked first; a geocode request leaves forecastDone empty, so
        // it falls through to the geocode branch.
        if (r->forecastDone)
            std::exchange(r->forecastDone, nullptr)(Result<WeatherInfo>{std::nullopt, error});
        else if (r->geocodeDone)
            std::exchange(r->geocodeDone, nullptr)(Result<OpenMeteoReplies::GeoHit>{std::nullopt, error});
    }

    QList<std::shared_ptr<Request>> requests;

private:
    class Task final : public WeatherFetchTask {
    public:
        explicit Task(std::shared_ptr<Request> r) : m_request(std::move(r)) {}
        // Dropping the task cancels it, so a request whose task was let go never answers.
        ~Task() override { cancel(); }
        void cancel() override { m_request->cancelled = true; }

    private:
        // Shared with the requests list, so the cancelled flag stays readable after the Task is
        // gone.
        std::shared_ptr<Request> m_request;
    };
};
