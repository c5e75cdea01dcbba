// Runs the user-dirs.dirs reader's fuzz target over its seed corpus and deterministic mutations of it
// (FuzzMutator.h), in every build, the sanitizer build included.

#include "UserDirsFuzzTarget.cpp"
#include "FuzzMutator.h"

#include <QTest>

namespace {

const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

const QList<QByteArray> kTokens{
    "XDG_", "_DIR=", "\"", "$HOME", "$HOME/", "/", "..", "\\", "\n", "#", " ", "\x00", "PICTURES", "DESKTOP",
    "DOWNLOAD", "\xc3\xa9", "\xff"};

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

} // namespace

class TestFuzzUserDirs : public QObject {
    Q_OBJECT
    QList<QByteArray> m_corpus;

private Q_SLOTS:
    void initTestCase()
    {
        m_corpus = FuzzMutator::loadCorpus(kCorpus);
        QVERIFY(m_corpus.size() >= 3);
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
            current = FuzzMutator::mutate(current, m_corpus, kTokens, rng, 8 * 1024);
            QCOMPARE(run(current), 0);
            reached += (!XdgUserDirs::parse(current, QStringLiteral("/home/user")).isEmpty()) ? 1 : 0;
        }
        // The mutations must reach the rules, or the run proves little.
        QVERIFY2(reached > iterations / 10, qPrintable(QString::number(reached)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzUserDirs)
#include "tst_fuzz_userdirs.moc"
