// Runs the geocoding reply's fuzz target over its seed corpus and deterministic mutations of it
// (FuzzMutator.h), in every build, the sanitizer build included.

#include "GeocodeReplyFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QTest>

namespace {

// The seed location comes from the VOREL_FUZZ_CORPUS definition the build passes in, and
// initTestCase loads the seeds from it.
const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

// These are pieces the mutator may splice in: JSON punctuation, the reply's keys, out-of-range
// numbers such as 1e999 and -180.0001, and escaped code points.
const QList<QByteArray> kTokens{
    "{", "}", "[", "]", ":", ",", "\"", "null", "true", "1e999", "-", "90.5", "-180.0001",
    "\"results\":", "\"name\":", "\"latitude\":", "\"longitude\":", "\"admin1\":", "\\u0000", "\\ud800"};

// Calls the libFuzzer entry point directly, so no fuzzing runtime is needed, and every caller
// requires 0 back.
int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

} // namespace

class TestFuzzGeocodeReply : public QObject {
    Q_OBJECT
    QList<QByteArray> m_corpus;

private Q_SLOTS:
    void initTestCase()
    {
        m_corpus = FuzzMutator::loadCorpus(kCorpus);
        // mutations() starts from m_corpus.first(), so this check also guarantees that call has a
        // seed.
        QVERIFY(m_corpus.size() >= 4);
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
        const int iterations = FuzzMutator::iterations(10000);
        QByteArray current = m_corpus.first();
        int reached = 0;
        for (int i = 0; i < iterations; ++i) {
            // One iteration in four restarts from a random seed, and the rest keep mutating the
            // previous result, so changes pile up.
            if (rng.bounded(4) == 0)
                current = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            current = FuzzMutator::mutate(current, m_corpus, kTokens, rng, 64 * 1024);
            QCOMPARE(run(current), 0);
            // Decodes again outside the target to count replies that still parse; with 10000
            // iterations, more than 100 must.
            reached += (OpenMeteoReplies::decodeGeocode(current).has_value()) ? 1 : 0;
        }
        // The mutations must reach the rules, or the run proves little.
        QVERIFY2(reached > iterations / 100, qPrintable(QString::number(reached)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzGeocodeReply)
#include "tst_fuzz_geocodereply.moc"
