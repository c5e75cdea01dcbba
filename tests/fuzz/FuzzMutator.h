#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <span>

// Deterministic byte-level mutations for the CTest fuzz drivers (g++ has no libFuzzer):
// flips, inserts, deletions, duplications, grammar tokens, truncation and splices of other
// seeds. Inputs stay under maxSize.
inline QByteArray fuzzMutate(QByteArray in, const QList<QByteArray> &corpus, std::span<const char *const> tokens,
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
            in.insert(at(), tokens[rng.bounded(quint32(tokens.size()))]);
            break;
        case 5:
            in.truncate(at());
            break;
        default: {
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
