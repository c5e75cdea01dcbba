#pragma once

// Deterministic mutations for the CTest drivers of the fuzz targets. g++ has no libFuzzer, so
// each driver runs its target over a seed corpus and a bounded number of inputs mutated from
// it here; VOREL_FUZZ_ITERATIONS and VOREL_FUZZ_SEED lengthen or vary a local run.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

namespace FuzzMutator {

// Every file of a seed corpus folder, by name; an unreadable file is left out.
inline QList<QByteArray> loadCorpus(const QString &folder)
{
    QList<QByteArray> corpus;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            corpus.append(f.readAll());
    }
    return corpus;
}

inline int iterations(int fallback)
{
    return qEnvironmentVariableIsSet("VOREL_FUZZ_ITERATIONS")
        ? qEnvironmentVariableIntValue("VOREL_FUZZ_ITERATIONS")
        : fallback;
}

inline quint32 seed()
{
    return qEnvironmentVariableIsSet("VOREL_FUZZ_SEED")
        ? quint32(qEnvironmentVariableIntValue("VOREL_FUZZ_SEED"))
        : 0x5eed;
}

// One to four edits: flip, insert or delete bytes, duplicate a range, insert a token of the
// input's grammar, truncate, or splice in part of another seed. Inputs stay under maxSize.
inline QByteArray mutate(QByteArray in, const QList<QByteArray> &corpus, const QList<QByteArray> &tokens,
                         QRandomGenerator &rng, qsizetype maxSize = 64 * 1024)
{
    const int steps = 1 + int(rng.bounded(4));
    for (int s = 0; s < steps; ++s) {
        const qsizetype size = in.size();
        const auto at = [&] { return size ? qsizetype(rng.bounded(quint32(size + 1))) : 0; };
        switch (rng.bounded(7)) {
        case 0:
            if (size)
                in[at() % size] = char(rng.bounded(256));
            break;
        case 1:
            in.insert(at(), char(rng.bounded(256)));
            break;
        case 2: {
            const qsizetype from = at();
            in.remove(from, qsizetype(rng.bounded(16)));
            break;
        }
        case 3: {
            const qsizetype from = at();
            in.insert(at(), in.mid(from, qsizetype(rng.bounded(64))));
            break;
        }
        case 4:
            if (!tokens.isEmpty())
                in.insert(at(), tokens.at(qsizetype(rng.bounded(quint32(tokens.size())))));
            break;
        case 5:
            in.truncate(at());
            break;
        default: {
            if (corpus.isEmpty())
                break;
            const QByteArray &other = corpus.at(qsizetype(rng.bounded(quint32(corpus.size()))));
            const qsizetype from = other.isEmpty() ? 0 : qsizetype(rng.bounded(quint32(other.size())));
            in.insert(at(), other.mid(from, qsizetype(rng.bounded(128))));
            break;
        }
        }
        if (in.size() > maxSize)
            in.truncate(maxSize);
    }
    return in;
}

} // namespace FuzzMutator
