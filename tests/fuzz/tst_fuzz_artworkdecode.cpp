// Runs the artwork decode fuzz target over its seed corpus (small images of each format,
// bombs declaring huge sizes) and deterministic mutations of them, most aimed at the size
// fields of the headers. g++ has no libFuzzer; this driver gives the target a run in every
// build, the sanitizer build included. VOREL_FUZZ_ITERATIONS and VOREL_FUZZ_SEED lengthen or
// vary a local run.

#include "ArtworkDecodeFuzzTarget.cpp"

#include "FuzzMutator.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

QByteArray mutate(QByteArray in, QRandomGenerator &rng)
{
    const int steps = 1 + int(rng.bounded(3));
    for (int s = 0; s < steps && !in.isEmpty(); ++s) {
        const qsizetype size = in.size();
        switch (rng.bounded(5)) {
        case 0:
        case 1: {  // a byte of the header, where the sizes are
            const qsizetype at = qsizetype(rng.bounded(quint32(std::min<qsizetype>(size, 32))));
            in[at] = char(rng.bounded(256));
            break;
        }
        case 2:
            in[qsizetype(rng.bounded(quint32(size)))] = char(rng.bounded(256));
            break;
        case 3:
            in.truncate(qsizetype(rng.bounded(quint32(size + 1))));
            break;
        default:
            in.insert(qsizetype(rng.bounded(quint32(size + 1))),
                      in.mid(qsizetype(rng.bounded(quint32(size))), qsizetype(rng.bounded(64))));
            break;
        }
    }
    return in;
}

} // namespace

class TestFuzzArtworkDecode : public QObject {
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
        int decoded = 0;
        for (const QByteArray &seed : std::as_const(m_corpus)) {
            QCOMPARE(run(seed), 0);
            decoded += ArtworkData::decode(seed) ? 1 : 0;
        }
        QCOMPARE(run(QByteArray()), 0);
        QVERIFY2(decoded >= 4, "the small seeds must decode, or mutations prove little");
    }

    void mutations()
    {
        const int iterations = FuzzMutator::iterations(3000);
        const quint32 seed = FuzzMutator::seed();
        QRandomGenerator rng(seed);
        for (int i = 0; i < iterations; ++i) {
            const QByteArray &base = m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            QCOMPARE(run(mutate(base, rng)), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestFuzzArtworkDecode)
#include "tst_fuzz_artworkdecode.moc"
