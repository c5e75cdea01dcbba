#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// How a figure's text changes from one value to the next, as NumericText rolls it: the runs
// of characters that stay put and the runs that roll from their old to their new characters.
// What both texts share at the start and at the end stays; between them, texts of equal
// length change character by character, others change as one run.
class NumericTextRoll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Segment {
        QString from;  // what the run showed
        QString to;    // what it shows now
        bool changed = false;
        bool operator==(const Segment &) const = default;
    };

    explicit NumericTextRoll(QObject *parent = nullptr) : QObject(parent) {}

    // Runs in reading order; their `to` texts put together give `to`. Equal texts give one
    // unchanged run (none when both are empty).
    static QList<Segment> segments(const QString &from, const QString &to);

    // The roll's advance as drawn, for characters travelling `travel` points: rounded so that a
    // step moves them a whole point (text lands on whole pixels), which also steps their fade.
    // The spring keeps its own course; frames that would show the same picture are not drawn.
    static double steppedProgress(double progress, double travel);
    Q_INVOKABLE double steppedProgressOf(double progress, double travel) const { return steppedProgress(progress, travel); }

    // The roll's advance ms after it started, on the island's spring (response in seconds,
    // damping fraction): 0 at the start, settling at 1, overshooting a little when underdamped.
    static double springProgressAt(double ms, double response, double dampingFraction);
    // A roll reads as one from its direction and a handful of places between: sampled more
    // often, the clock's large digits would take three times the pictures of a row's small
    // figure in the same third of a second and look no different. No roll is sampled faster
    // than this; 50 ms also falls on every other beat of a glyph's 100 ms loop (the break's
    // steam), so the two draw in one frame.
    static constexpr int kShortestRollStepMs = 50;

    // When the spring's swing has decayed to half a percent (the roll then ends at rest), and how often the roll is sampled so
    // that characters travelling `travel` points move about a point a step, but no faster
    // than kShortestRollStepMs.
    static int rollDurationMs(double response, double dampingFraction);
    static int rollStepMs(double travel, double response, double dampingFraction);
    // When the roll of characters travelling `travel` points is over as drawn: from then on
    // its advance stays within half a step of 1 (steppedProgress shows 1), so the ticks of the
    // spring's invisible rest are not run. At most rollDurationMs.
    static int rollEndMs(double travel, double response, double dampingFraction);
    Q_INVOKABLE double springProgressAtMs(double ms, double response, double dampingFraction) const
    {
        return springProgressAt(ms, response, dampingFraction);
    }
    Q_INVOKABLE int rollStepMsOf(double travel, double response, double dampingFraction) const
    {
        return rollStepMs(travel, response, dampingFraction);
    }
    Q_INVOKABLE int rollEndMsOf(double travel, double response, double dampingFraction) const
    {
        return rollEndMs(travel, response, dampingFraction);
    }

    // [{ from, to, changed }]
    Q_INVOKABLE QVariantList segmentsOf(const QString &from, const QString &to) const;

    // The line a roll keeps to, in pixels from the text's baseline (negative above it): from
    // the top of the tallest character shown before or after the change to the bottom of the
    // lowest, as `font` draws them, and a pixel more each way for their edges' shading. The
    // characters come into sight and leave it at its edges, so a figure's digits roll inside
    // their own line, as a rolling counter's do, and never through the room the font keeps
    // above them or below their baseline for other letters' descenders, where at a large size
    // a falling digit showed beside whatever lies under the text. Texts without ink get the
    // font's whole line.
    struct Band {
        double top = 0;
        double bottom = 0;
        bool operator==(const Band &) const = default;
    };
    static constexpr double kBandMargin = 1;
    static Band rollBand(const QFont &font, const QString &from, const QString &to);
    // { top, bottom }
    Q_INVOKABLE QVariantMap rollBandOf(const QFont &font, const QString &from, const QString &to) const;
};
