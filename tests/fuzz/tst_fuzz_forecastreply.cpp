// Runs the weather replies' fuzz target over the reply fixtures and a bounded number of
// deterministic mutations of them, so every build (the sanitizer build included) gives the
// decoder a run.

#include "ForecastReplyFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <array>

namespace {

const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

const QList<QByteArray> kTokens{
    "{", "}", "[", "]", ":", ",", "\"", "null", "true", "1e999", "-", "0.5", "9223372036854775807",
    "-62135596801", "\"utc_offset_seconds\":", "\"current\":{}", "\"hourly\":", "\"daily\":",
    "\"time\":[]", "\"is_day\":[1,0,2]", "\"precipitation_probability\":[null]",
    "\"results\":[{\"name\":\"A\",\"latitude\":1,\"longitude\":2}]", "\"temperature_2m\":[1.5]",
    "\xe2\x80\x9c"};

// A reply of the right shape with random lengths, values and nulls: reaches the record
// builder (arrays of unequal length, hours around now, zones past ±14 h) far more often than
// byte mutations of a seed do.
QByteArray generateForecast(QRandomGenerator &rng)
{
    static const std::array<const char *, 9> kNumbers{"0", "-1", "21.5", "1e3", "99", "-0.5", "3", "100", "2"};
    static const std::array<const char *, 6> kNullable{"null", "0", "55", "100", "7", "1"};
    const auto pick = [&](const auto &list) { return QByteArray(list[rng.bounded(quint32(list.size()))]); };
    const auto array = [&](int n, auto element) {
        QByteArray out = "[";
        for (int i = 0; i < n; ++i)
            out += (i ? "," : "") + element(i);
        return out + "]";
    };
    const qint64 now = 1767268800;
    const qint64 start = now - 7200 + qint64(rng.bounded(7200)) - 3600;
    const auto times = [&](int n, qint64 step) {
        return array(n, [&](int i) { return QByteArray::number(start + i * step); });
    };
    const auto len = [&] { return int(rng.bounded(30)); };
    const auto numbers = [&](int n) { return array(n, [&](int) { return pick(kNumbers); }); };
    const auto nullable = [&](int n) { return array(n, [&](int) { return pick(kNullable); }); };
    const auto codes = [&](int n) { return array(n, [&](int) { return QByteArray::number(rng.bounded(100)); }); };
    const int hours = len();
    const int days = int(rng.bounded(7));
    QByteArray out = "{\"utc_offset_seconds\":" + QByteArray::number(qint64(rng.bounded(200000)) - 100000);
    out += ",\"current\":{\"temperature_2m\":" + pick(kNumbers) + ",\"apparent_temperature\":" + pick(kNumbers)
        + ",\"is_day\":" + QByteArray::number(rng.bounded(3)) + ",\"weather_code\":" + QByteArray::number(rng.bounded(100))
        + ",\"wind_speed_10m\":" + pick(kNumbers);
    if (rng.bounded(2))
        out += ",\"relative_humidity_2m\":" + pick(kNullable);
    out += "},\"hourly\":{\"time\":" + times(hours, 3600) + ",\"temperature_2m\":" + numbers(rng.bounded(4) ? hours : len())
        + ",\"weather_code\":" + codes(rng.bounded(4) ? hours : len());
    if (rng.bounded(2))
        out += ",\"precipitation_probability\":" + nullable(rng.bounded(3) ? hours : len());
    if (rng.bounded(2))
        out += ",\"is_day\":" + array(rng.bounded(3) ? hours : len(), [&](int) { return QByteArray::number(rng.bounded(3)); });
    out += "},\"daily\":{\"time\":" + times(days, 86400) + ",\"weather_code\":" + codes(days)
        + ",\"temperature_2m_max\":" + numbers(rng.bounded(4) ? days : len())
        + ",\"temperature_2m_min\":" + numbers(rng.bounded(4) ? days : len())
        + ",\"sunrise\":" + times(rng.bounded(4) ? days : len(), 86400) + ",\"sunset\":" + times(days, 86400);
    if (rng.bounded(2))
        out += ",\"precipitation_probability_max\":" + nullable(rng.bounded(3) ? days : len());
    return out + "}}";
}

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

} // namespace

class TestFuzzForecastReply : public QObject {
    Q_OBJECT

    QList<QByteArray> m_corpus;

private Q_SLOTS:
    void initTestCase()
    {
        const QDir dir(kCorpus);
        for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            m_corpus.append(f.readAll());
        }
        QVERIFY(m_corpus.size() >= 2);
    }

    void seeds()
    {
        for (const QByteArray &seed : std::as_const(m_corpus))
            QCOMPARE(run(seed), 0);
        QCOMPARE(run(QByteArray()), 0);
    }

    void mutations()
    {
        const int iterations = FuzzMutator::iterations(6000);
        QRandomGenerator rng(FuzzMutator::seed());
        QByteArray current = m_corpus.first();
        int decoded = 0;
        for (int i = 0; i < iterations; ++i) {
            // Half the inputs are generated replies, a quarter of them then mutated; the rest
            // keep mutating, now and then from a fresh seed.
            if (rng.bounded(2) == 0) {
                current = generateForecast(rng);
                if (rng.bounded(4) == 0)
                    current = FuzzMutator::mutate(current, m_corpus, kTokens, rng);
            } else {
                if (rng.bounded(4) == 0)
                    current = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
                current = FuzzMutator::mutate(current, m_corpus, kTokens, rng);
            }
            QCOMPARE(run(current), 0);
            decoded += OpenMeteoReplies::decodeForecast(current) ? 1 : 0;
        }
        // Enough inputs must decode and reach the builder, or the run proves little.
        QVERIFY2(decoded > iterations / 5, qPrintable(QString::number(decoded)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzForecastReply)
#include "tst_fuzz_forecastreply.moc"
