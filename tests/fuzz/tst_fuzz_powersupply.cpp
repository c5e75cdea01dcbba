// Runs the power-supply fuzz target over its seed corpus and deterministic mutations of it, in
// every build (the sanitizer build catches overflowing arithmetic on hostile attribute values).

#include "PowerSupplyFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The seed location comes from the build's VOREL_FUZZ_CORPUS definition.
const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

// Passes the bytes unchanged to the fuzz entry point, and each caller requires it to return 0.
int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

// Key=value lines for supply type, scope, status and readings, the signed 64-bit extremes
// 9223372036854775807 and -9223372036854775808, a value past 64 bits, and sign, space and hex
// prefixes that stress number parsing.
const QList<QByteArray> kTokens{
    "\n", "\n\n", "=", "type=Battery\n", "type=Mains\n", "scope=Device\n", "online=1\n",
    "present=0\n", "status=Charging\n", "status=Full\n", "capacity=", "energy_now=",
    "energy_full=", "power_now=", "charge_now=", "charge_full=", "current_now=",
    "time_to_empty_now=", "time_to_full_now=", "-", "9223372036854775807", "-9223372036854775808",
    "0", "1", "99999999999999999999", " ", "+", "0x10"};

} // namespace

class TestFuzzPowerSupply : public QObject {
    Q_OBJECT
    QList<QByteArray> m_corpus;

private Q_SLOTS:
    void initTestCase()
    {
        m_corpus = FuzzMutator::loadCorpus(kCorpus);
        // At least five seeds are required, and mutations() also reads m_corpus.first().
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
        QRandomGenerator rng(FuzzMutator::seed());
        // The default of 20000 iterations is twice the geocoding and link drivers' 10000.
        const int iterations = FuzzMutator::iterations(20000);
        QByteArray current = m_corpus.first();
        int described = 0;
        for (int i = 0; i < iterations; ++i) {
            // One iteration in four restarts from a random seed, so runs do not drift too far from
            // valid files.
            if (rng.bounded(4) == 0)
                current = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            current = FuzzMutator::mutate(current, m_corpus, kTokens, rng, 4096);
            QCOMPARE(run(current), 0);
            // Counts inputs for which describe() gives a result on the supplies built from the
            // same bytes; with 20000 iterations, more than 1000 must.
            described += SysfsPowerSource::describe(PowerSupplyFuzz::supplies(current)) ? 1 : 0;
        }
        // The mutations must reach the battery description, or the run proves little.
        QVERIFY2(described > iterations / 20, qPrintable(QString::number(described)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzPowerSupply)
#include "tst_fuzz_powersupply.moc"
