// Runs the calendar's link detection fuzz target over its seed corpus and deterministic mutations of it
// (FuzzMutator.h), in every build, the sanitizer build included.

#include "MeetingLinkFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QTest>

namespace {

// Uses the same seed location definition as the other fuzz drivers, and initTestCase reads the
// seeds from it.
const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

// URL pieces and meeting-host prefixes, together with the byte 0x1f, multibyte UTF-8 sequences, a
// punycode prefix and port suffixes, so that mutations both build links and break them.
const QList<QByteArray> kTokens{
    "\x1f", "https://", "http://", "zoom.us/j/", "zoom.us/my/", "teams.microsoft.com/l/", "meet.google.com/",
    "webex.com", ".", "/", "?", "#", "@", " ", "\n", "(", ")", "[", "]", "<", ">", "\"", ":8080", "www.",
    "\xe2\x80\x8b", "\xef\xbc\x8e", "xn--", "\\", ":443"};

// Calls the fuzz entry point directly with the bytes, and a result other than 0 fails the calling
// QCOMPARE.
int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

} // namespace

class TestFuzzMeetingLink : public QObject {
    Q_OBJECT
    QList<QByteArray> m_corpus;

private Q_SLOTS:
    void initTestCase()
    {
        m_corpus = FuzzMutator::loadCorpus(kCorpus);
        // Five seeds are required, and mutations() needs at least the first of them as its
        // starting input.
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
        const int iterations = FuzzMutator::iterations(10000);
        QByteArray current = m_corpus.first();
        int reached = 0;
        for (int i = 0; i < iterations; ++i) {
            // One iteration in four restarts from a random seed, and otherwise mutations
            // accumulate on the previous result.
            if (rng.bounded(4) == 0)
                current = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            // The last argument is 8 * 1024 = 8192, an eighth of the 65536 the geocoding driver
            // passes.
            current = FuzzMutator::mutate(current, m_corpus, kTokens, rng, 8 * 1024);
            QCOMPARE(run(current), 0);
            // Counts inputs whose event yields a join URL; with 10000 iterations, more than 1000
            // must, a tenth rather than the geocoding driver's hundredth.
            reached += (MeetingLinks::joinLink(MeetingLinkFuzz::eventOf(current)).url.has_value()) ? 1 : 0;
        }
        // The mutations must reach the rules, or the run proves little.
        QVERIFY2(reached > iterations / 10, qPrintable(QString::number(reached)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzMeetingLink)
#include "tst_fuzz_meetinglink.moc"
