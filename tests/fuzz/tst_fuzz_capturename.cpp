// Runs the screenshot watcher's name rules fuzz target over its seed corpus and deterministic mutations of it
// (FuzzMutator.h), in every build, the sanitizer build included.

#include "CaptureNameFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QTest>

namespace {

const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

const QList<QByteArray> kTokens{
    ".png", ".PNG", ".jpg", ".tiff", ".", "Screenshot", "Screen Shot", "_scrot", "_grim", "Bildschirmfoto",
    "Schermata", " ", "/", "\x00", "\x01", "\xe2\x80\x99", "\xc3\xa9", "\xff"};

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

} // namespace

class TestFuzzCaptureName : public QObject {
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
        QRandomGenerator rng(FuzzMutator::seed());
        const int iterations = FuzzMutator::iterations(20000);
        QByteArray current = m_corpus.first();
        int reached = 0;
        for (int i = 0; i < iterations; ++i) {
            if (rng.bounded(4) == 0)
                current = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            current = FuzzMutator::mutate(current, m_corpus, kTokens, rng, 1024);
            QCOMPARE(run(current), 0);
            reached += (!current.isEmpty() && CaptureFileNames::mayBeCapture(QString::fromUtf8(current.first(current.size() - 1)), true)) ? 1 : 0;
        }
        // The mutations must reach the rules, or the run proves little.
        QVERIFY2(reached > iterations / 20, qPrintable(QString::number(reached)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzCaptureName)
#include "tst_fuzz_capturename.moc"
