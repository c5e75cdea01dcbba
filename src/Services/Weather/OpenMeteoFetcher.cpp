/*
 * Weather and city lookups over HTTP. forecast and geocode each build a URL and pass it to get,
 * then turn the transfer's outcome into a Result. get wraps each QNetworkReply in a
 * BoundedTransfer with a per-kind timeout and the shared body cap. It returns a task whose cancel
 * cancels that transfer. Transfer failures become fetch errors, non-200 statuses and undecodable
 * bodies their own errors, and a decoded body the value.
 */
#include "Services/Weather/OpenMeteoFetcher.h"

#include "Core/BoundedTransfer.h"
#include "Services/Weather/OpenMeteoRequests.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// The handle given to the caller holds the transfer; cancel passes straight to it.
class TransferTask final : public WeatherFetchTask {
public:
    explicit TransferTask(std::unique_ptr<BoundedTransfer> transfer) : m_transfer(std::move(transfer)) {}
    void cancel() override { m_transfer->cancel(); }

private:
    std::unique_ptr<BoundedTransfer> m_transfer;
};

// Maps transfer failures onto fetch errors; transport and any value not listed end up as
// transport.
WeatherFetchError errorOf(BoundedTransfer::Failure failure)
{
    switch (failure) {
    case BoundedTransfer::Failure::timeout: return WeatherFetchError::timeout;
    case BoundedTransfer::Failure::tooLarge: return WeatherFetchError::tooLarge;
    case BoundedTransfer::Failure::transport: break;
    }
    return WeatherFetchError::transport;
}

} // namespace

OpenMeteoFetcher::OpenMeteoFetcher(QUrl forecastBase, QUrl geocodingBase, Limits limits, QObject *parent)
    : QObject(parent), m_forecastBase(std::move(forecastBase)), m_geocodingBase(std::move(geocodingBase)),
      m_limits(limits)
{
}

OpenMeteoFetcher &OpenMeteoFetcher::shared()
{
    // Allocated once and never deleted, so its network manager lives until the program exits.
    static OpenMeteoFetcher *fetcher =
        new OpenMeteoFetcher(OpenMeteoRequests::forecastBase(), OpenMeteoRequests::geocodingBase(), Limits{});
    return *fetcher;
}

std::unique_ptr<WeatherFetchTask> OpenMeteoFetcher::get(const QUrl &url, int timeoutMs, BodyDone done)
{
    // The manager is the reply's parent; from here BoundedTransfer watches it for the deadline and
    // size cap.
    QNetworkReply *reply = m_network.get(QNetworkRequest(url));
    auto transfer = std::make_unique<BoundedTransfer>(
        reply, BoundedTransfer::Limits{timeoutMs, m_limits.maxBodyBytes},
        [done = std::move(done)](const BoundedTransfer::Outcome &outcome) {
            // A failure reports status 0 and an empty body, as BodyDone's contract states.
            if (outcome.failure)
                done(errorOf(*outcome.failure), 0, {});
            else
                done(std::nullopt, outcome.status, outcome.body);
        });
    return std::make_unique<TransferTask>(std::move(transfer));
}

std::unique_ptr<WeatherFetchTask> OpenMeteoFetcher::forecast(double latitude, double longitude,
                                                             const QString &place, bool fahrenheit,
                                                             ForecastDone done)
{
    const QUrl url = OpenMeteoRequests::forecastUrl(m_forecastBase, latitude, longitude, fahrenheit);
    // place and fahrenheit are copied into the callback because buildInfo needs them when the
    // reply arrives, long after this call has returned.
    return get(url, m_limits.forecastTimeoutMs,
               [place, fahrenheit, done = std::move(done)](std::optional<WeatherFetchError> error, int status,
                                                          const QByteArray &body) {
                   Result<WeatherInfo> result;
                   if (error) {
                       result.error = *error;
                   } else if (status != 200) {
                       result.error = WeatherFetchError::badServerResponse;
                   } else if (const auto decoded = OpenMeteoReplies::decodeForecast(body)) {
                       // The current UTC time decides which hours are recent enough to keep and
                       // becomes the info's updatedAt.
                       result.value = OpenMeteoReplies::buildInfo(*decoded, place, fahrenheit,
                                                                  QDateTime::currentDateTimeUtc());
                   } else {
                       result.error = WeatherFetchError::decoding;
                   }
                   done(std::move(result));
               });
}

std::unique_ptr<WeatherFetchTask> OpenMeteoFetcher::geocode(const QString &city, GeocodeDone done)
{
    const QUrl url = OpenMeteoRequests::geocodeUrl(m_geocodingBase, city);
    return get(url, m_limits.geocodeTimeoutMs,
               [done = std::move(done)](std::optional<WeatherFetchError> error, int status, const QByteArray &body) {
                   Result<OpenMeteoReplies::GeoHit> result;
                   if (error) {
                       result.error = *error;
                   } else if (status != 200) {
                       // An error answer's body is not a place list, whatever it looks like.
                       result.error = WeatherFetchError::errorStatus;
                   } else if (const auto hits = OpenMeteoReplies::decodeGeocode(body)) {
                       // A well-formed reply with no hits, including one without a results key,
                       // counts as a bad server response; otherwise only the first hit is used.
                       if (hits->isEmpty())
                           result.error = WeatherFetchError::badServerResponse;
                       else
                           result.value = hits->first();
                   } else {
                       result.error = WeatherFetchError::decoding;
                   }
                   done(std::move(result));
               });
}
