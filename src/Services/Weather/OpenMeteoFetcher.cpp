#include "Services/Weather/OpenMeteoFetcher.h"

#include "Services/Weather/OpenMeteoRequests.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

using BodyDone = std::function<void(std::optional<WeatherFetchError>, int, const QByteArray &)>;

// What the reply's signals and the caller's handle share: the handle may go away first (the
// caller no longer wants the answer) or the reply may (it has finished).
struct Transfer {
    QPointer<QNetworkReply> reply;
    BodyDone done;
    bool settled = false;

    void settle(std::optional<WeatherFetchError> error, int status, const QByteArray &body)
    {
        if (settled)
            return;
        settled = true;
        BodyDone callback = std::move(done);
        release();
        if (callback)
            callback(error, status, body);
    }

    void cancel()
    {
        settled = true;
        done = nullptr;
        release();
    }

    void release()
    {
        if (QNetworkReply *r = reply.data()) {
            reply.clear();
            r->disconnect();
            if (r->isRunning())
                r->abort();
            r->deleteLater();
        }
    }
};

class TransferTask final : public WeatherFetchTask {
public:
    explicit TransferTask(std::shared_ptr<Transfer> transfer) : m_transfer(std::move(transfer)) {}
    ~TransferTask() override { cancel(); }
    void cancel() override { m_transfer->cancel(); }

private:
    std::shared_ptr<Transfer> m_transfer;
};

} // namespace

OpenMeteoFetcher::OpenMeteoFetcher(QUrl forecastBase, QUrl geocodingBase, Limits limits, QObject *parent)
    : QObject(parent), m_forecastBase(std::move(forecastBase)), m_geocodingBase(std::move(geocodingBase)),
      m_limits(limits)
{
}

OpenMeteoFetcher &OpenMeteoFetcher::shared()
{
    static OpenMeteoFetcher *fetcher =
        new OpenMeteoFetcher(OpenMeteoRequests::forecastBase(), OpenMeteoRequests::geocodingBase(), Limits{});
    return *fetcher;
}

std::unique_ptr<WeatherFetchTask> OpenMeteoFetcher::get(const QUrl &url, int timeoutMs, BodyDone done)
{
    QNetworkRequest request(url);
    auto transfer = std::make_shared<Transfer>();
    transfer->done = std::move(done);
    QNetworkReply *reply = m_network.get(request);
    transfer->reply = reply;

    const qint64 cap = m_limits.maxBodyBytes;
    std::weak_ptr<Transfer> weak = transfer;

    // A deadline for the whole transfer: a server that trickles bytes cannot hold it open.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [weak] {
        if (auto t = weak.lock())
            t->settle(WeatherFetchError::timeout, 0, {});
    });
    deadline->start(timeoutMs);

    const auto tooLarge = [weak] {
        if (auto t = weak.lock())
            t->settle(WeatherFetchError::tooLarge, 0, {});
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, tooLarge] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > cap)
            tooLarge();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [cap, tooLarge](qint64 received, qint64) {
        if (received > cap)
            tooLarge();
    });
    connect(reply, &QNetworkReply::finished, reply, [reply, cap, weak] {
        auto t = weak.lock();
        if (!t)
            return;
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusAttribute.isValid()) {
            t->settle(WeatherFetchError::transport, 0, {});
            return;
        }
        // An HTTP answer, whatever its status; a transfer cut off midway is not one.
        const QNetworkReply::NetworkError error = reply->error();
        const bool answered = error == QNetworkReply::NoError
            || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError);
        if (!answered) {
            t->settle(WeatherFetchError::transport, 0, {});
            return;
        }
        const QByteArray body = reply->read(cap + 1);
        if (body.size() > cap) {
            t->settle(WeatherFetchError::tooLarge, 0, {});
            return;
        }
        t->settle(std::nullopt, statusAttribute.toInt(), body);
    });
    return std::make_unique<TransferTask>(transfer);
}

std::unique_ptr<WeatherFetchTask> OpenMeteoFetcher::forecast(double latitude, double longitude,
                                                             const QString &place, bool fahrenheit,
                                                             ForecastDone done)
{
    const QUrl url = OpenMeteoRequests::forecastUrl(m_forecastBase, latitude, longitude, fahrenheit);
    return get(url, m_limits.forecastTimeoutMs,
               [place, fahrenheit, done = std::move(done)](std::optional<WeatherFetchError> error, int status,
                                                          const QByteArray &body) {
                   Result<WeatherInfo> result;
                   if (error) {
                       result.error = *error;
                   } else if (status != 200) {
                       result.error = WeatherFetchError::badServerResponse;
                   } else if (const auto decoded = OpenMeteoReplies::decodeForecast(body)) {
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
               [done = std::move(done)](std::optional<WeatherFetchError> error, int, const QByteArray &body) {
                   Result<OpenMeteoReplies::GeoHit> result;
                   if (error) {
                       result.error = *error;
                   } else if (const auto hits = OpenMeteoReplies::decodeGeocode(body)) {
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
