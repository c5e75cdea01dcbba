/*
 * Splits a figure's old and new text into runs that stay or roll, measures the band a roll keeps
 * to, and times the roll as a damped spring. segments trims the shared start and end and compares
 * the middles, with append merging neighbouring runs of one kind. Every spring function takes its
 * frequency and damping from springOf, and rollEndMs looks back from rollDurationMs through
 * steppedProgress.
 */
#include "UI/NumericTextRoll.h"

#include "UI/FrameSteps.h"

#include <cmath>
#include <numbers>

#include <QFontMetricsF>
#include <QVariantMap>
#include <algorithm>

namespace {

void append(QList<NumericTextRoll::Segment> &out, const QString &from, const QString &to, bool changed)
{
    // Empty pieces, such as a zero-length head or tail, add no run.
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
    // Trace "1:59" to "2:09": no head, tail "9", equal middles "1:5" and "2:0", so the runs are
    // 1→2 changed, ":" unchanged, 5→0 changed and "9" unchanged.
    while (head < shorter && from.at(head) == to.at(head))
        ++head;
    qsizetype tail = 0;
    // Bounded by shorter - head so the tail never reuses the head's characters: "11" to "111"
    // gives head 2, tail 0 and middles "" and "1", which become one changed run.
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

NumericTextRoll::Band NumericTextRoll::rollBand(const QFont &font, const QString &from, const QString &to)
{
    const QFontMetricsF metrics(font);
    QRectF ink;
    for (const QString &text : {from, to}) {
        if (!text.isEmpty())
            ink = ink.united(metrics.tightBoundingRect(text));
    }
    // No ink, as with two empty texts, gives the font's ascent and descent.
    if (ink.isEmpty())
        return {-metrics.ascent(), metrics.descent()};
    return {ink.top() - kBandMargin, ink.bottom() + kBandMargin};
}

QVariantMap NumericTextRoll::rollBandOf(const QFont &font, const QString &from, const QString &to) const
{
    const Band band = rollBand(font, from, to);
    return {{QStringLiteral("top"), band.top}, {QStringLiteral("bottom"), band.bottom}};
}

double NumericTextRoll::steppedProgress(double progress, double travel)
{
    if (!std::isfinite(progress))
        return 1;
    const int levels = FrameSteps::levelsFor(std::abs(travel), 1.0);
    return FrameSteps::snapped(progress, 1.0 / levels);
}

namespace {

struct Spring {
    double w;     // natural frequency, radians a second
    double zeta;  // damping fraction
};

Spring springOf(double response, double dampingFraction)
{
    // A bad response falls back to 0.5 s, and damping is floored at 0.05 (or set to 1 if not
    // finite); response 0.5 gives w = 2π/0.5 ≈ 12.57 rad/s.
    const double r = std::isfinite(response) && response > 0 ? response : 0.5;
    const double zeta = std::isfinite(dampingFraction) ? std::max(dampingFraction, 0.05) : 1.0;
    return {2 * std::numbers::pi / r, zeta};
}

} // namespace

double NumericTextRoll::springProgressAt(double ms, double response, double dampingFraction)
{
    if (!std::isfinite(ms))
        return 1;
    if (ms <= 0)
        return 0;
    const Spring s = springOf(response, dampingFraction);
    const double t = ms / 1000;
    // Zeta of 1 or more, overdamped included, takes the critically damped curve.
    if (s.zeta < 1) {
        const double wd = s.w * std::sqrt(1 - s.zeta * s.zeta);
        return 1 - std::exp(-s.zeta * s.w * t)
            * (std::cos(wd * t) + s.zeta * s.w / wd * std::sin(wd * t));
    }
    return 1 - std::exp(-s.w * t) * (1 + s.w * t);
}

int NumericTextRoll::rollDurationMs(double response, double dampingFraction)
{
    const Spring s = springOf(response, dampingFraction);
    // Time for the envelope to fall to 1/200; the critical curve's (1 + wt) factor slows its
    // decay, so w/1.5 stands in for the rate. Response 0.5 and damping 0.8 give 5.298 / 10.05 ≈
    // 0.527 s, which is 528 ms after ceil.
    const double decay = s.zeta < 1 ? s.zeta * s.w : s.w / 1.5;
    return static_cast<int>(std::ceil(std::log(200.0) / decay * 1000));
}

int NumericTextRoll::rollEndMs(double travel, double response, double dampingFraction)
{
    const int settled = rollDurationMs(response, dampingFraction);
    // The last millisecond at which the drawn advance is not yet 1, looking back from the
    // spring's rest; the swing only decays from there.
    for (int ms = settled; ms > 0; --ms) {
        // Returns the millisecond after the last one not drawn as 1; it returns 0 when every
        // millisecond already draws as 1.
        if (std::abs(steppedProgress(springProgressAt(ms, response, dampingFraction), travel) - 1.0) > 1e-9)
            return std::min(ms + 1, settled);
    }
    return 0;
}

int NumericTextRoll::rollStepMs(double travel, double response, double dampingFraction)
{
    return std::max(FrameSteps::stepMsFor(std::abs(travel), rollDurationMs(response, dampingFraction), 1.0),
                    kShortestRollStepMs);
}
