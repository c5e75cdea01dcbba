// Runs the clipboard classifier's fuzz target over the seed corpus, generated copies and
// deterministic mutations of both (FuzzMutator.h), in every build, the sanitizer build
// included.

#include "ClipboardDetectorFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <array>

namespace {

const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

// Pieces of what the rules look for, so generated copies reach every rule.
constexpr std::array<const char *, 42> kTokens{
    "#", "0x", "rgb(", "rgba(", "hsl(", "hsla(", ")", ",", " ", "/", "%", ".", "-", "+", "e",
    "nan", "inf", "1e308", "-1e300", "0x1p9", "255", "ff", "123", "www.", "https://", "@",
    "\n", "\t", "  ", "{", "}", "&&", "return ", "select * ", "\xc2\xa0", "\xe2\x80\xa8",
    "\xcc\x81", "\xf0\x9f\x87\xa9", "\xff", "\xe0\xa5\xa6", ";", "="};

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

QByteArray generate(QRandomGenerator &rng)
{
    QByteArray out;
    const int pieces = 1 + int(rng.bounded(12));
    for (int i = 0; i < pieces; ++i)
        out += kTokens[rng.bounded(quint32(kTokens.size()))];
    return out;
}

} // namespace

class TestFuzzClipboardDetector : public QObject {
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
        QRandomGenerator rng(FuzzMutator::seed());
        QList<QByteArray> tokens;
        for (const char *token : kTokens)
            tokens.append(token);
        QSet<ClipboardKind> reached;
        for (int i = 0; i < iterations; ++i) {
            QByteArray input = rng.bounded(2) == 0
                ? generate(rng)
                : m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            if (rng.bounded(3) != 0)
                input = FuzzMutator::mutate(input, m_corpus, tokens, rng, 4096);
            QCOMPARE(run(input), 0);
            const QString text = QString::fromUtf8(input).trimmed();
            if (!text.isEmpty())
                reached.insert(ClipboardDetector::classify(text).kind);
        }
        // The inputs must reach every rule, or the run proves little.
        QCOMPARE(reached.size(), 7);
    }
};

QTEST_GUILESS_MAIN(TestFuzzClipboardDetector)
#include "tst_fuzz_clipboarddetector.moc"
