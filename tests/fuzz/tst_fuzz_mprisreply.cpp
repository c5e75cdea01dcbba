// Runs the MPRIS reply fuzz target over its seed corpus, generated players and deterministic
// mutations of both. g++ has no libFuzzer; this driver gives the target a run in every build,
// the sanitizer build included. VOREL_FUZZ_ITERATIONS and VOREL_FUZZ_SEED lengthen or vary a
// local run.

#include "MprisReplyFuzzTarget.cpp"

#include "FuzzMutator.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <array>

namespace {

const QString kCorpus = QStringLiteral(VOREL_FUZZ_CORPUS);

// Pieces of the reply grammar and of what players and pages put in their fields.
constexpr std::array<const char *, 26> kTokens{
    "||", "~|~", "|", "~", "JS", "TAB", " - ", " | YouTube", " - YouTube Music", " | Spotify",
    "(2) ", ")", "true", "false", "1e308", "-1", "nan", "0.5", "%7C", "\xe2\x81\xa0", "\xc2\xa0",
    "https://www.youtube.com/watch?v=", "https://music.youtube.com/", "https://soundcloud.com/",
    "file:///tmp/", "\t"};

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                  static_cast<size_t>(input.size()));
}

QByteArray pick(QRandomGenerator &rng)
{
    return kTokens[rng.bounded(quint32(kTokens.size()))];
}

QByteArray textOfTokens(QRandomGenerator &rng)
{
    QByteArray out;
    const int count = int(rng.bounded(6));
    for (int i = 0; i < count; ++i)
        out += rng.bounded(3) ? pick(rng) : QByteArray(1, char('a' + rng.bounded(26)));
    if (rng.bounded(50) == 0)  // now and then longer than any title is kept
        out += QByteArray(int(MprisPlayerState::kMaxTextLength) + int(rng.bounded(8)), 'x') + "||";
    return out;
}

// A player of the right shape with hostile field texts.
QByteArray generatePlayer(QRandomGenerator &rng)
{
    static const std::array<const char *, 5> kStatus{"Playing", "Paused", "Stopped", "\x01", ""};
    static const std::array<const char *, 7> kNumbers{"200000000", "0", "-3", "1e300", "x", "", "0.75"};
    QList<QByteArray> fields{kStatus[rng.bounded(quint32(kStatus.size()))]};
    fields.append(textOfTokens(rng));
    fields.append(textOfTokens(rng) + (rng.bounded(2) ? "\x1e" + textOfTokens(rng) : QByteArray()));
    fields.append(textOfTokens(rng));
    fields.append(textOfTokens(rng));
    fields.append(textOfTokens(rng));
    for (int i = 0; i < 3; ++i)
        fields.append(kNumbers[rng.bounded(quint32(kNumbers.size()))]);
    return fields.join('\x1f');
}

QByteArray mutate(QByteArray in, QRandomGenerator &rng)
{
    const int steps = 1 + int(rng.bounded(4));
    for (int s = 0; s < steps; ++s) {
        const qsizetype size = in.size();
        const auto at = [&] { return size ? qsizetype(rng.bounded(quint32(size + 1))) : 0; };
        switch (rng.bounded(5)) {
        case 0:
            if (size)
                in[at() % size] = char(rng.bounded(256));
            break;
        case 1:
            in.insert(at(), pick(rng));
            break;
        case 2:
            in.remove(at(), qsizetype(rng.bounded(8)));
            break;
        case 3:
            in.insert(at(), '\x1f');
            break;
        default:
            in.insert(at(), in.mid(at(), qsizetype(rng.bounded(32))));
            break;
        }
        if (in.size() > 64 * 1024)
            in.truncate(64 * 1024);
    }
    return in;
}

} // namespace

class TestFuzzMprisReply : public QObject {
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

    void generatedAndMutated()
    {
        const int iterations = FuzzMutator::iterations(20000);
        const quint32 seed = FuzzMutator::seed();
        QRandomGenerator rng(seed);
        for (int i = 0; i < iterations; ++i) {
            QByteArray input = rng.bounded(2)
                ? generatePlayer(rng)
                : m_corpus.at(qsizetype(rng.bounded(quint32(m_corpus.size()))));
            if (rng.bounded(3) == 0)
                input = mutate(input, rng);
            QCOMPARE(run(input), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestFuzzMprisReply)
#include "tst_fuzz_mprisreply.moc"
