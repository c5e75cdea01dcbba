// The requests against a local server on 127.0.0.1 that this test starts; nothing else is
// contacted.

#include "Services/Weather/OpenMeteoFetcher.h"
#include "fakes/LocalHttpServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// Ends in a slash so fixture names join directly.
const QString kFixtures = QStringLiteral(VOREL_FIXTURES_DIR "/weather/");

// Returns an empty array when the file cannot be opened.
QByteArray fixture(const QString &name)
{
    QFile f(kFixtures + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts callback calls so a test can require exactly one completion; result keeps the last one
// delivered.
template <typename T>
struct Outcome {
    int calls = 0;
    WeatherFetcher::Result<T> result;
};

} // namespace

class TestOpenMeteoFetcher : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<OpenMeteoFetcher> m_fetcher;

    // The third limit is the body cap that the 80 KiB rows exceed against 64 KiB; the first two
    // are the ones the timeout tests lower.
    void makeFetcher(OpenMeteoFetcher::Limits limits = {2000, 2000, 64 * 1024})
    {
        // Both endpoints point at the local server, on different paths.
        m_fetcher = std::make_unique<OpenMeteoFetcher>(m_server->url(QStringLiteral("/v1/forecast")),
                                                       m_server->url(QStringLiteral("/v1/search")), limits);
    }

    Outcome<WeatherInfo> forecast(bool fahrenheit = false)
    {
        Outcome<WeatherInfo> out;
        // The returned task is held in a local until the wait ends, because dropping the handle
        // cancels the request.
        auto task = m_fetcher->forecast(59.9127, 10.7461, QStringLiteral("Oslo"), fahrenheit,
                                        [&out](WeatherFetcher::Result<WeatherInfo> r) {
                                            ++out.calls;
                                            out.result = std::move(r);
                                        });
        // The wait's result is ignored; callers check calls, so a timeout shows up as zero calls.
        [[maybe_unused]] const bool done = QTest::qWaitFor([&] { return out.calls > 0; }, 10000);
        return out;
    }

    Outcome<OpenMeteoReplies::GeoHit> geocode(const QString &city)
    {
        Outcome<OpenMeteoReplies::GeoHit> out;
        auto task = m_fetcher->geocode(city, [&out](WeatherFetcher::Result<OpenMeteoReplies::GeoHit> r) {
            ++out.calls;
            out.result = std::move(r);
        });
        [[maybe_unused]] const bool done = QTest::qWaitFor([&] { return out.calls > 0; }, 10000);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh server for each test, so answers and recorded targets never carry over.
        m_server = std::make_unique<LocalHttpServer>();
        QVERIFY(m_server->isListening());
        makeFetcher();
    }

    void aGoodForecast()
    {
        m_server->answer({200, fixture(QStringLiteral("forecast.json"))});
        const auto out = forecast(true);
        QCOMPARE(out.calls, 1);
        QVERIFY(out.result.value);
        QCOMPARE(out.result.value->place, QStringLiteral("Oslo"));
        QCOMPARE(out.result.value->unit, QStringLiteral("°F"));
        QCOMPARE(out.result.value->daily.size(), 5);
        QCOMPARE(m_server->targets.size(), 1);
        const QUrl sent(QString::fromLatin1(m_server->targets.first()));
        QCOMPARE(sent.path(), QStringLiteral("/v1/forecast"));
        // The coordinates and the unit must both travel as query items.
        QCOMPARE(QUrlQuery(sent).queryItemValue(QStringLiteral("latitude")), QStringLiteral("59.9127"));
        QCOMPARE(QUrlQuery(sent).queryItemValue(QStringLiteral("temperature_unit")), QStringLiteral("fahrenheit"));
    }

    void failedForecasts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("mode");  // 0 plain, 1 cut short, 2 no length
        QTest::addColumn<WeatherFetchError>("error");
        const QByteArray good = fixture(QStringLiteral("forecast.json"));
        // Any status but 200 is a bad response, even with a valid body.
        QTest::newRow("500 with a valid body") << 500 << good << 0 << WeatherFetchError::badServerResponse;
        QTest::newRow("204") << 204 << QByteArray() << 0 << WeatherFetchError::badServerResponse;
        QTest::newRow("304") << 304 << good << 0 << WeatherFetchError::badServerResponse;
        QTest::newRow("404") << 404 << QByteArray("{}") << 0 << WeatherFetchError::badServerResponse;
        // Bytes that are not JSON fail as decoding.
        QTest::newRow("garbage") << 200 << QByteArray("\x00\xff<html>", 8) << 0 << WeatherFetchError::decoding;
        // A body cut off before its declared length is a transport failure.
        QTest::newRow("cut short of its length") << 200 << good << 1 << WeatherFetchError::transport;
        // Without a length the connection's close ends the body, so half the JSON parses as a
        // decoding failure.
        QTest::newRow("truncated JSON") << 200 << good.left(good.size() / 2) << 2 << WeatherFetchError::decoding;
        // 80 KiB is over the 64 KiB cap, with or without a declared length.
        QTest::newRow("too large") << 200 << QByteArray(80 * 1024, ' ') << 0 << WeatherFetchError::tooLarge;
        QTest::newRow("too large without a length") << 200 << QByteArray(80 * 1024, ' ') << 2 << WeatherFetchError::tooLarge;
    }

    void failedForecasts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, mode);
        QFETCH(WeatherFetchError, error);
        LocalHttpServer::Answer a{status, body};
        // A cutAfter of -1 means no cut.
        a.cutAfter = mode == 1 ? body.size() / 2 : -1;
        a.noLength = mode == 2;
        m_server->answer(a);
        const auto out = forecast();
        QCOMPARE(out.calls, 1);
        QVERIFY(!out.result.value);
        QCOMPARE(out.result.error, error);
    }

    void aStalledServerTimesOut()
    {
        // Lowered budgets let a stalled answer time out quickly; the same fetcher then times out
        // on a geocode as well.
        makeFetcher({300, 300, 1024});
        LocalHttpServer::Answer stall;
        stall.stall = true;
        m_server->answer(stall);
        const auto out = forecast();
        QCOMPARE(out.calls, 1);
        QCOMPARE(out.result.error, WeatherFetchError::timeout);
        const auto place = geocode(QStringLiteral("Oslo"));
        QCOMPARE(place.calls, 1);
        QCOMPARE(place.result.error, WeatherFetchError::timeout);
    }

    void noServer()
    {
        // The URL is taken before the server goes, so it names a port nothing listens on, and the
        // request fails as transport.
        const QUrl closed = m_server->url(QStringLiteral("/v1/forecast"));
        m_server.reset();
        m_fetcher = std::make_unique<OpenMeteoFetcher>(closed, closed, OpenMeteoFetcher::Limits{2000, 2000, 1024});
        Outcome<WeatherInfo> out;
        auto task = m_fetcher->forecast(1, 2, QString(), false, [&out](auto r) {
            ++out.calls;
            out.result = std::move(r);
        });
        QVERIFY(QTest::qWaitFor([&] { return out.calls > 0; }, 10000));
        QCOMPARE(out.result.error, WeatherFetchError::transport);
    }

    void aCancelledRequestNeverCompletes()
    {
        LocalHttpServer::Answer stall;
        stall.stall = true;
        m_server->answer(stall);
        int calls = 0;
        auto task = m_fetcher->forecast(1, 2, QString(), false, [&calls](auto) { ++calls; });
        // Waits until the server has the request, so the cancel hits a transfer in flight.
        QVERIFY(QTest::qWaitFor([&] { return !m_server->targets.isEmpty(); }, 5000));
        task->cancel();
        task.reset();
        // Dropping a handle alone cancels too.
        m_server->answer({200, fixture(QStringLiteral("forecast.json"))});
        // The returned handle is discarded at once, which cancels it; the wait gives any stray
        // callback time to arrive.
        m_fetcher->geocode(QStringLiteral("Oslo"), [&calls](auto) { ++calls; });
        QTest::qWait(400);
        QCOMPARE(calls, 0);
    }

    // Giving up on a transfer closes its connection: a body without end is not read on past the
    // cap, a dripping answer does not outlive the deadline, and a cancelled request stops.
    void givingUpClosesTheConnection_data()
    {
        QTest::addColumn<int>("flow");  // 0 endless body, 1 drip, 2 drip then cancelled
        QTest::addColumn<int>("outcome");  // the error expected, or -1 for no completion
        QTest::newRow("endless body past the cap") << 0 << int(WeatherFetchError::tooLarge);
        QTest::newRow("dripping past the deadline") << 1 << int(WeatherFetchError::timeout);
        QTest::newRow("cancelled while dripping") << 2 << -1;
    }

    void givingUpClosesTheConnection()
    {
        QFETCH(int, flow);
        QFETCH(int, outcome);
        // Budgets of 600 and a 64 KiB cap keep the drip and endless cases short.
        makeFetcher({600, 600, 64 * 1024});
        LocalHttpServer::Answer a;
        a.endless = flow == 0;
        a.drip = flow != 0;
        m_server->answer(a);
        Outcome<WeatherInfo> out;
        auto task = m_fetcher->forecast(1, 2, QString(), false, [&out](auto r) {
            ++out.calls;
            out.result = std::move(r);
        });
        // Waits for the connection to open before giving up on it.
        QVERIFY(QTest::qWaitFor([&] { return m_server->openConnections > 0; }, 5000));
        if (outcome < 0) {
            task->cancel();
        } else {
            QVERIFY(QTest::qWaitFor([&] { return out.calls > 0; }, 5000));
            QCOMPARE(int(out.result.error), outcome);
        }
        // The server sees the connection closed soon after, and sent no more than socket
        // buffers hold past the cap.
        QVERIFY(QTest::qWaitFor([&] { return m_server->openConnections == 0; }, 3000));
        // A byte count that holds steady for 200 ms shows the server has stopped writing.
        const qint64 sent = m_server->bytesSent;
        QTest::qWait(200);
        QCOMPARE(m_server->bytesSent, sent);
        // A cancelled request never calls back.
        QCOMPARE(out.calls, outcome < 0 ? 0 : 1);
    }

    // A request to a port that refuses, dropped as it fails or answered with its failure, leaves
    // nothing on the log (an abort racing the failure made the network layer warn).
    void aRefusedRequestLogsNothing()
    {
        const QUrl closed = m_server->url(QStringLiteral("/v1/search"));
        m_server.reset();
        m_fetcher = std::make_unique<OpenMeteoFetcher>(closed, closed, OpenMeteoFetcher::Limits{2000, 2000, 1024});
        // Static because a capture-less lambda is needed to convert to a message handler function
        // pointer.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });
        for (int round = 0; round < 3; ++round) {
            // Drops after 0 to 10 ms race the refusal; -1 waits for the failure to be answered
            // first.
            for (int dropAfterMs : {0, 1, 2, 5, 10, -1}) {
                int calls = 0;
                auto task = m_fetcher->geocode(QStringLiteral("Paris"), [&calls](auto) { ++calls; });
                if (dropAfterMs >= 0)
                    QTest::qWait(dropAfterMs);  // superseded while it fails
                else if (!QTest::qWaitFor([&] { return calls > 0; }, 5000))  // dropped on its answer
                    continue;  // none came in time: dropped while it waits, as above
                task.reset();
                QTest::qWait(20);
            }
        }
        // Restores the previous handler before the check, so a failure is reported through the
        // normal log.
        qInstallMessageHandler(previous);
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

    void geocoding_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::addColumn<WeatherFetchError>("error");
        const QByteArray places = fixture(QStringLiteral("geocode.json"));
        // The error value in this row is unused; only the place is checked when one is found.
        QTest::newRow("places") << 200 << places << true << WeatherFetchError::transport;
        // An empty result list is a bad response and not a decoding failure.
        QTest::newRow("no place") << 200 << QByteArray(R"({"results":[]})") << false << WeatherFetchError::badServerResponse;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << WeatherFetchError::decoding;
        // Only a 200 answer is a place list, whatever an error answer's body says.
        QTest::newRow("places with 500") << 500 << places << false << WeatherFetchError::errorStatus;
        QTest::newRow("places with 203") << 203 << places << false << WeatherFetchError::errorStatus;
        QTest::newRow("error without results") << 400 << QByteArray(R"({"error":true})") << false << WeatherFetchError::errorStatus;
        QTest::newRow("error page") << 502 << QByteArray("Bad Gateway") << false << WeatherFetchError::errorStatus;
    }

    void geocoding()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        QFETCH(WeatherFetchError, error);
        m_server->answer({status, body});
        // Spaces, a non-ASCII letter and an ampersand must reach the server encoded and decode
        // back unchanged, not trimmed.
        const auto out = geocode(QStringLiteral("  São Paulo & co "));
        QCOMPARE(out.calls, 1);
        QCOMPARE(out.result.value.has_value(), found);
        if (found)
            QCOMPARE(out.result.value->name, QStringLiteral("Oslo"));
        else
            QCOMPARE(out.result.error, error);
        // value(0) yields an empty target if nothing arrived, which fails the comparisons below
        // without indexing out of range.
        const QUrlQuery sent(QUrl(QString::fromLatin1(m_server->targets.value(0))));
        QCOMPARE(sent.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("  São Paulo & co "));
        // Only one place is asked for.
        QCOMPARE(sent.queryItemValue(QStringLiteral("count")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestOpenMeteoFetcher)
#include "tst_openmeteofetcher.moc"
