// Runs the feedback request's reply fuzz target over its seed corpus and deterministic mutations of it
// (FuzzMutator.h), in every build, the sanitizer build included.

#include "FeedbackReplyFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QTest>

namespace {

// The corpus directory comes from the VOREL_FUZZ_CORPUS macro given at build time.
const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

// Pieces of status lines and headers, with chunked bodies, a huge chunk size and negative or
// oversized lengths, that mutations can splice in to reach the header rules.
const QList<QByteArray> kTokens{
    "HTTP/1.1 ", "HTTP/1.0 ", "200", "201", "204", "299", "300", "503", " OK", "\r\n", "\r\n\r\n",
    "Content-Length: ", "Transfer-Encoding: chunked\r\n", "0\r\n\r\n", "ffffffff\r\n", "Connection: close\r\n",
    "Content-Encoding: gzip\r\n", "Location: https://example.com/\r\n", "-1", "99999999999"};

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

} // namespace

class TestFuzzFeedbackReply : public QObject {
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
        // A fixed seed makes the run repeatable: the same seed gives the same inputs.
        QRandomGenerator rng(FuzzMutator::seed());
        const int iterations = FuzzMutator::iterations(300);
        QByteArray current = m_corpus.first();
        int reached = 0;
        for (int i = 0; i < iterations; ++i) {
            // One step in four restarts from a random seed; otherwise mutations pile up on the
            // current input.
            if (rng.bounded(4) == 0)
                current = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            current = FuzzMutator::mutate(current, m_corpus, kTokens, rng, 4096);
            QCOMPARE(run(current), 0);
            // Counts inputs for which statusOf finds a positive status; with 300 iterations, at
            // least 31 must do so to pass the check below.
            reached += (FeedbackReplyFuzz::statusOf(current) > 0) ? 1 : 0;
        }
        // The mutations must reach the rules, or the run proves little.
        QVERIFY2(reached > iterations / 10, qPrintable(QString::number(reached)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzFeedbackReply)
#include "tst_fuzz_feedbackreply.moc"
