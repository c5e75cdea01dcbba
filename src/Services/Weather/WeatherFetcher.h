#pragma once

#include "Activities/WeatherInfo.h"
#include "Services/Weather/OpenMeteoReplies.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Why a request gave no result.
enum class WeatherFetchError {
    transport,          // no connection, refused, reset, ...
    timeout,
    badServerResponse,  // a forecast status other than 200, or a place list without a place
    errorStatus,        // a geocoding answer with a status other than 200
    decoding,           // a body that is not the reply's shape
    tooLarge,           // a body past the size cap
};

// A request in flight. Cancelling it, or dropping the handle, means its completion is never
// called; the transfer is aborted.
class WeatherFetchTask {
public:
    virtual ~WeatherFetchTask() = default;
    virtual void cancel() = 0;
};

// The two requests of the weather feature. Completions come on the main thread, on a later
// turn than the call, exactly once unless the task is cancelled first.
class WeatherFetcher {
public:
    template <typename T>
    struct Result {
        std::optional<T> value;
        WeatherFetchError error = WeatherFetchError::transport;  // when value is none
    };
    using ForecastDone = std::function<void(Result<WeatherInfo>)>;
    using GeocodeDone = std::function<void(Result<OpenMeteoReplies::GeoHit>)>;

    virtual ~WeatherFetcher() = default;

    // The forecast of a coordinate, built into the record with the given place name.
    virtual std::unique_ptr<WeatherFetchTask> forecast(double latitude, double longitude,
                                                       const QString &place, bool fahrenheit,
                                                       ForecastDone done) = 0;
    // The first place the geocoding service finds for a (trimmed) city name.
    virtual std::unique_ptr<WeatherFetchTask> geocode(const QString &city, GeocodeDone done) = 0;
};
