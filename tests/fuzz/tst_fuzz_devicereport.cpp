// Runs the report parser's fuzz target over the seed corpus and a bounded number of
// deterministic mutations of it. g++ has no libFuzzer; this driver gives the target a run in
// every build, the sanitizer build included. VOREL_FUZZ_ITERATIONS and VOREL_FUZZ_SEED
// lengthen or vary a local run.

#include "DeviceReportFuzzTarget.cpp"

#include "FuzzMutator.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <array>

namespace {

const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

// Fragments of the report's grammar, so mutations reach deep into its shape.
constexpr std::array<const char *, 22> kTokens{
    "{", "}", "[", "]", ":", ",", "\"", "%", " ", "\n", "null", "true", "1e999", "-",
    "\"SPBluetoothDataType\"", "\"device_connected\"", "\"device_batteryLevelMain\"",
    "\"device_batteryLevelLeft\"", "\"device_isCharging\":\"attrib_Yes\"", "\"99999999999999999999%\"",
    "\xe2\x80\x99", "\xc2\xa0"};

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

const QList<QByteArray> &tokens()
{
    static const QList<QByteArray> list(kTokens.cbegin(), kTokens.cend());
    return list;
}

// A report of the right shape with random names, values and types: reaches the level and
// charging readers far more often than byte mutations of a seed do.
QByteArray generateReport(QRandomGenerator &rng)
{
    static const std::array<const char *, 12> kLevels{
        "\"55%\"", "\" 7 % \"", "\"+100\"", "\"-3\"", "\"abc\"", "\"99999999999%\"",
        "\"55%\\n\"", "\"\"", "42", "null", "\"\u0665\"", "\"%5%0%\""};
    static const std::array<const char *, 6> kSuffixes{"Main", "", "Left", "Right", "Case", "Other"};
    static const std::array<const char *, 5> kCharging{"\"attrib_Yes\"", "\"attrib_No\"", "true", "\"\"", "1"};
    auto pick = [&](const auto &list) { return list[rng.bounded(quint32(list.size()))]; };

    QByteArray out = "{\"SPBluetoothDataType\":[";
    const int sections = int(rng.bounded(3)) + 1;
    for (int s = 0; s < sections; ++s) {
        out += s ? ",{\"device_connected\":[" : "{\"device_connected\":[";
        const int entries = int(rng.bounded(4));
        for (int e = 0; e < entries; ++e) {
            out += e ? ",{" : "{";
            out += "\"Dev " + QByteArray::number(rng.bounded(5)) + (rng.bounded(2) ? "\xe2\x80\x99s\":{" : "\":{");
            const int props = int(rng.bounded(4));
            for (int p = 0; p < props; ++p) {
                out += p ? "," : "";
                if (rng.bounded(4) == 0)
                    out += QByteArray("\"device_isCharging\":") + pick(kCharging);
                else
                    out += QByteArray("\"device_batteryLevel") + pick(kSuffixes) + "\":" + pick(kLevels);
            }
            out += "}}";
        }
        out += "]}";
    }
    return out + "]}";
}

} // namespace

class TestFuzzDeviceReport : public QObject {
    Q_OBJECT

    QList<QByteArray> m_corpus;

private Q_SLOTS:
    void initTestCase()
    {
        m_corpus = FuzzMutator::loadCorpus(kCorpus);
        QVERIFY(m_corpus.size() >= 5);
    }

    void seeds()
    {
        for (const QByteArray &seed : std::as_const(m_corpus))
            QCOMPARE(run(seed), 0);
        QCOMPARE(run(QByteArray()), 0);
    }

    void mutations()
    {
        const int iterations = FuzzMutator::iterations(20000);
        const quint32 seed = FuzzMutator::seed();
        QRandomGenerator rng(seed);
        QByteArray current = m_corpus.first();
        int reachedReadings = 0;
        for (int i = 0; i < iterations; ++i) {
            // Half the inputs are generated reports, a quarter of them then mutated; the rest
            // keep mutating, now and then from a fresh seed.
            if (rng.bounded(2) == 0) {
                current = generateReport(rng);
                if (rng.bounded(4) == 0)
                    current = FuzzMutator::mutate(current, m_corpus, tokens(), rng);
            } else {
                if (rng.bounded(4) == 0)
                    current = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
                current = FuzzMutator::mutate(current, m_corpus, tokens(), rng);
            }
            QCOMPARE(run(current), 0);
            reachedReadings += DeviceReportParser::parse(current).isEmpty() ? 0 : 1;
        }
        // The mutations must reach past the JSON parser, or the run proves little.
        QVERIFY2(reachedReadings > iterations / 20, qPrintable(QString::number(reachedReadings)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzDeviceReport)
#include "tst_fuzz_devicereport.moc"
