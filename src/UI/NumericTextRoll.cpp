#include "UI/NumericTextRoll.h"

#include "UI/FrameSteps.h"

#include <cmath>

#include <QVariantMap>
#include <algorithm>

namespace {

void append(QList<NumericTextRoll::Segment> &out, const QString &from, const QString &to, bool changed)
{
    if (from.isEmpty() && to.isEmpty())
        return;
    // Neighbouring runs of the same sort are one run.
    if (!out.isEmpty() && out.last().changed == changed) {
        out.last().from += from;
        out.last().to += to;
        return;
    }
    out.append({from, to, changed});
}

} // namespace

QList<NumericTextRoll::Segment> NumericTextRoll::segments(const QString &from, const QString &to)
{
    QList<Segment> out;
    const qsizetype shorter = std::min(from.size(), to.size());
    qsizetype head = 0;
    while (head < shorter && from.at(head) == to.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && from.at(from.size() - 1 - tail) == to.at(to.size() - 1 - tail))
        ++tail;

    const QString oldMiddle = from.mid(head, from.size() - head - tail);
    const QString newMiddle = to.mid(head, to.size() - head - tail);

    append(out, from.left(head), to.left(head), false);
    if (oldMiddle.size() == newMiddle.size()) {
        for (qsizetype i = 0; i < newMiddle.size(); ++i) {
            const bool same = oldMiddle.at(i) == newMiddle.at(i);
            append(out, oldMiddle.mid(i, 1), newMiddle.mid(i, 1), !same);
        }
    } else {
        append(out, oldMiddle, newMiddle, true);
    }
    append(out, from.right(tail), to.right(tail), false);
    return out;
}

QVariantList NumericTextRoll::segmentsOf(const QString &from, const QString &to) const
{
    QVariantList out;
    for (const Segment &s : segments(from, to)) {
        out.append(QVariantMap{{QStringLiteral("from"), s.from},
                               {QStringLiteral("to"), s.to},
                               {QStringLiteral("changed"), s.changed}});
    }
    return out;
}

double NumericTextRoll::steppedProgress(double progress, double travel)
{
    if (!std::isfinite(progress))
        return 1;
    const int levels = FrameSteps::levelsFor(std::abs(travel), 1.0);
    return FrameSteps::snapped(progress, 1.0 / levels);
}
