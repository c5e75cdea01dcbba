#include "UI/FrameSteps.h"
#include "UI/Focus/FocusCardRules.h"
#include "UI/Focus/FocusViewRules.h"
#include "UI/Focus/PhaseGlyphRules.h"
#include "UI/NumericTextRoll.h"
#include "UI/StepClock.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// How many different pictures a loop sampled every stepMs draws over spanMs: each change of
// its drawn value is one frame; an unchanged one is none.
int framesOf(const std::function<double(double)> &drawn, int stepMs, int spanMs)
{
    int frames = 0;
    double last = drawn(0);
    for (int t = stepMs; t <= spanMs; t += stepMs) {
        const double now = drawn(t);
        frames += now != last;
        last = now;
    }
    return frames;
}

} // namespace

// Decorative loops are sampled only as often as their motion shows at their size and draw
// only when what they show changes; their curves and timings stay their own.
class TestFrameSteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepFollowsHowFarAMotionMoves_data()
    {
        QTest::addColumn<double>("travel");
        QTest::addColumn<double>("durationMs");
        QTest::addColumn<int>("stepMs");
        QTest::newRow("nine points in 1.8 s: a grain each 100 ms") << 9.0 << 1800.0 << 100;
        QTest::newRow("fast: never faster than a 60 Hz frame") << 100.0 << 400.0 << 17;
        QTest::newRow("barely moving: four times a second") << 1.0 << 1600.0 << 250;
        QTest::newRow("not moving") << 0.0 << 1000.0 << 250;
        QTest::newRow("no duration") << 5.0 << 0.0 << 250;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1000.0 << 250;
    }

    void stepFollowsHowFarAMotionMoves()
    {
        QFETCH(double, travel);
        QFETCH(double, durationMs);
        QFETCH(int, stepMs);
        QCOMPARE(FrameSteps::stepMsFor(travel, durationMs), stepMs);
    }

    void snapsToGrains()
    {
        QCOMPARE(FrameSteps::snapped(1.19), 1.0);
        QCOMPARE(FrameSteps::snapped(-0.3), -0.5);
        QCOMPARE(FrameSteps::snapped(0.72, 0.05), 0.7);
        QCOMPARE(FrameSteps::snapped(std::numeric_limits<double>::infinity()), 0.0);
        QCOMPARE(FrameSteps::snapped(0.123, 0), 0.123);
        QCOMPARE(FrameSteps::levelsFor(8.8, 1), 9);
        QCOMPARE(FrameSteps::levelsFor(0.2, 1), 1);
        QCOMPARE(FrameSteps::levelsFor(std::numeric_limits<double>::quiet_NaN(), 1), 1);
    }

    void clocksTickOnSharedBeats_data()
    {
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("on a beat: a whole step") << qint64(1000) << 100 << 100;
        QTest::newRow("between beats") << qint64(1030) << 100 << 70;
        QTest::newRow("a longer step lands on the shorter one's beats") << qint64(1030) << 200 << 170;
        QTest::newRow("too short a step is one frame") << qint64(5) << 1 << 12;
    }

    void clocksTickOnSharedBeats()
    {
        QFETCH(qint64, nowMs);
        QFETCH(int, stepMs);
        QFETCH(int, waitMs);
        QCOMPARE(StepClock::msToNextTick(nowMs, stepMs), waitMs);
    }

    void stepClockStepsStopsAndStartsOver()
    {
        StepClock clock;
        clock.setStepMs(40);
        clock.setDurationMs(300);
        QList<double> steps;
        connect(&clock, &StepClock::elapsedMsChanged, this, [&] { steps << clock.elapsedMs(); });
        QElapsedTimer span;
        qint64 ranMs = -1;
        connect(&clock, &StepClock::runningChanged, this, [&] { ranMs = clock.running() ? -1 : span.elapsed(); });
        span.start();
        clock.setRunning(true);
        QCOMPARE(clock.elapsedMs(), 0.0);
        QTRY_VERIFY(!clock.running());
        QCOMPARE(clock.elapsedMs(), 300.0);
        // Forwards, in steps of about 40 ms, not once a frame: no more steps than the beats
        // in the time it ran (longer than 300 ms on a busy machine), and the last at its end.
        QVERIFY(!steps.isEmpty());
        QCOMPARE(steps.last(), 300.0);
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        QVERIFY2(steps.size() <= ranMs / 40 + 2, qPrintable(QStringLiteral("%1 steps in %2 ms").arg(steps.size()).arg(ranMs)));
        clock.restart();
        QVERIFY(clock.running());
        QCOMPARE(clock.elapsedMs(), 0.0);
        clock.setRunning(false);
        steps.clear();
        QTest::qWait(100);
        QVERIFY(steps.isEmpty());
    }

    // The hourglass flips with an ease in and out over 0.85 s; drawn in a few steps.
    void hourglassFlip()
    {
        QCOMPARE(PhaseGlyphRules::turnProgressAt(-10), 0.0);
        QCOMPARE(PhaseGlyphRules::turnProgressAt(425), 0.5);
        QVERIFY(PhaseGlyphRules::turnProgressAt(100) < 100.0 / 850);  // eased in
        QCOMPARE(PhaseGlyphRules::turnProgressAt(850), 1.0);
        QCOMPARE(PhaseGlyphRules::turnProgressAt(5000), 1.0);
        const int compactFrames = 850 / PhaseGlyphRules::turnStepMs(8.5);
        const int largeFrames = 850 / PhaseGlyphRules::turnStepMs(17);
        QVERIFY2(compactFrames >= 4 && compactFrames <= 8, qPrintable(QString::number(compactFrames)));
        QVERIFY2(largeFrames >= 8 && largeFrames <= 16, qPrintable(QString::number(largeFrames)));
    }

    // The bob keeps its reach (7 % of the size) and its 1.6 s each way; the compact glyph's
    // moves less than a pixel at a time, so it draws a handful of frames a cycle.
    void bobKeepsItsCurveAndDrawsLittle()
    {
        QCOMPARE(PhaseGlyphRules::bobOffsetAt(0, 17), 1.0);      // 1.19 below, to the grain
        QCOMPARE(PhaseGlyphRules::bobOffsetAt(1600, 17), -1.0);  // above
        QCOMPARE(PhaseGlyphRules::bobOffsetAt(800, 17), 0.0);
        QCOMPARE(PhaseGlyphRules::bobOffsetAt(3200, 17), 1.0);  // and down again
        const int step = PhaseGlyphRules::loopStepMs(8.5, false);
        QCOMPARE(step, FrameSteps::kLongestStepMs);
        const int frames = framesOf([](double t) { return PhaseGlyphRules::bobOffsetAt(t, 8.5); }, step, 3200);
        QVERIFY2(frames >= 2 && frames <= 6, qPrintable(QString::number(frames)));
    }

    void wispsRiseAndFadeAgainAndAgain()
    {
        QCOMPARE(PhaseGlyphRules::wispRiseAt(-100, 17), 2.0);  // before its start: low
        QCOMPARE(PhaseGlyphRules::wispOpacityAt(-100), 0.85);
        QCOMPARE(PhaseGlyphRules::wispRiseAt(1799, 17), -7.0);  // near the top
        QVERIFY(PhaseGlyphRules::wispOpacityAt(1799) < 0.05);
        QCOMPARE(PhaseGlyphRules::wispRiseAt(1800, 17), 2.0);  // from the bottom again
        QVERIFY(PhaseGlyphRules::wispOpacityAt(300) < PhaseGlyphRules::wispOpacityAt(100));
        const int step = PhaseGlyphRules::loopStepMs(17, true);
        QCOMPARE(step, 100);
        const int frames = framesOf([](double t) { return PhaseGlyphRules::wispRiseAt(t, 17); }, step, 1800);
        QVERIFY(frames <= 18);
    }

    void breathingRingKeepsItsRangeAndDrawsLittle()
    {
        QCOMPARE(FocusCardRules::breathingScaleAt(0, 78), FrameSteps::snapped(0.985, 1.0 / 78));
        QVERIFY(std::abs(FocusCardRules::breathingScaleAt(2600, 78) - 1.035) <= 0.5 / 78);
        QCOMPARE(FocusCardRules::breathingScaleAt(5200, 78), FocusCardRules::breathingScaleAt(0, 78));
        const int step = FocusCardRules::breathingStepMs(78);
        const int frames = framesOf([](double t) { return FocusCardRules::breathingScaleAt(t, 78); }, step, 5200);
        QVERIFY2(frames <= 10, qPrintable(QString::number(frames)));
    }

    // A second of a 25-minute phase moves the compact arc's end a small part of a pixel: it is
    // drawn again only when its end has moved a grain, and only a visible jump glides.
    void arcChangesOnlyWhenItsEndMoves()
    {
        const double radius = (19 - 1.7) / 2;
        const double total = 25 * 60;
        int changes = 0;
        double last = FocusViewRules::shownArc(FocusViewRules::arcFraction(total, total), radius);
        for (int s = 1; s <= 60; ++s) {
            const double now = FocusViewRules::shownArc(FocusViewRules::arcFraction(total - s, total), radius);
            changes += now != last;
            last = now;
        }
        QVERIFY2(changes <= 5, qPrintable(QString::number(changes)));
        QCOMPARE(FocusViewRules::shownArc(0, radius), FocusViewRules::kMinimumArc);
        QCOMPARE(FocusViewRules::shownArc(1, radius), 1.0);
        QVERIFY(!FocusViewRules::arcChangeAnimates(0.5, 0.505, radius));
        QVERIFY(FocusViewRules::arcChangeAnimates(0.5, 0.6, radius));
        QVERIFY(!FocusViewRules::arcChangeAnimates(0.5, std::numeric_limits<double>::quiet_NaN(), radius));
    }

    // A roll of 11-point digits is drawn in whole-point steps: about nine pictures.
    void rollStepsByWholePoints()
    {
        const double travel = 11 * 0.8;
        QCOMPARE(NumericTextRoll::steppedProgress(0, travel), 0.0);
        QCOMPARE(NumericTextRoll::steppedProgress(1, travel), 1.0);
        QCOMPARE(NumericTextRoll::steppedProgress(0.05, -travel), 0.0);
        QCOMPARE(NumericTextRoll::steppedProgress(0.1, travel), 1.0 / 9);
        QCOMPARE(NumericTextRoll::steppedProgress(std::numeric_limits<double>::quiet_NaN(), travel), 1.0);
    }

    // The roll keeps the island's spring (response 0.5 s, damping 0.85): it starts at 0,
    // overshoots a little and settles within a fraction of a point in about half a second, sampled
    // in a handful of steps rather than at the display's rate.
    void rollFollowsTheSpringInAHandfulOfSteps()
    {
        QCOMPARE(NumericTextRoll::springProgressAt(0, 0.5, 0.85), 0.0);
        const int duration = NumericTextRoll::rollDurationMs(0.5, 0.85);
        QVERIFY2(duration >= 400 && duration <= 600, qPrintable(QString::number(duration)));
        QVERIFY(std::abs(NumericTextRoll::springProgressAt(duration, 0.5, 0.85) - 1) < 0.02);
        double peak = 0;
        for (int t = 0; t <= duration; t += 5)
            peak = std::max(peak, NumericTextRoll::springProgressAt(t, 0.5, 0.85));
        QVERIFY(peak > 1 && peak < 1.01);  // underdamped: a slight overshoot
        QVERIFY(NumericTextRoll::springProgressAt(1e6, 0.5, 1.2) > 0.999);  // overdamped settles
        const int steps = duration / NumericTextRoll::rollStepMs(11 * 0.8, 0.5, 0.85);
        QVERIFY2(steps >= 5 && steps <= 12, qPrintable(QString::number(steps)));
    }

    // Large or small, a roll is drawn in a handful of pictures, each a visible move: the focus
    // card's 33-point clock no more often than a row's 11-point figure, and never faster than
    // the shortest roll step, which every other beat of the break's steam shares.
    void rollTakesAHandfulOfPicturesAtAnySize_data()
    {
        QTest::addColumn<double>("travel");
        QTest::newRow("the focus card's clock") << 33 * 0.8;
        QTest::newRow("a weather card's figure") << -17 * 0.8;
        QTest::newRow("a row's small figure") << 11 * 0.8;
    }
    void rollTakesAHandfulOfPicturesAtAnySize()
    {
        QFETCH(double, travel);
        const int step = NumericTextRoll::rollStepMs(travel, 0.5, 0.85);
        QVERIFY2(step >= NumericTextRoll::kShortestRollStepMs, qPrintable(QString::number(step)));
        const int end = NumericTextRoll::rollEndMs(travel, 0.5, 0.85);
        const auto shown = [travel](double ms) {
            return NumericTextRoll::steppedProgress(NumericTextRoll::springProgressAt(ms, 0.5, 0.85), travel);
        };
        const int pictures = framesOf(shown, step, end) + 1;  // and the end's, where it stops
        QVERIFY2(pictures >= 5 && pictures <= 8, qPrintable(QString::number(pictures)));
        QCOMPARE(PhaseGlyphRules::loopStepMs(17, true) % NumericTextRoll::kShortestRollStepMs, 0);
    }

    // A roll is over when its characters stand where they end as drawn: from then on, through
    // the spring's whole rest and past it, every step shows 1, and a millisecond earlier one
    // did not; the invisible rest runs no ticks. Small figures roll as briefly as they show.
    void rollEndsWhenItsLastStepIsDrawn_data()
    {
        QTest::addColumn<double>("travel");
        QTest::newRow("the focus card's clock") << 33 * 0.8;
        QTest::newRow("a row's small figure") << -11 * 0.8;
        QTest::newRow("less than a point") << 0.4;
    }
    void rollEndsWhenItsLastStepIsDrawn()
    {
        QFETCH(double, travel);
        const int settled = NumericTextRoll::rollDurationMs(0.5, 0.85);
        const int end = NumericTextRoll::rollEndMs(travel, 0.5, 0.85);
        QVERIFY2(end > 0 && end < settled, qPrintable(QString::number(end)));
        const auto shown = [travel](int ms) {
            return NumericTextRoll::steppedProgress(NumericTextRoll::springProgressAt(ms, 0.5, 0.85), travel);
        };
        QVERIFY(std::abs(shown(end - 1) - 1) > 1e-9);
        for (int ms = end; ms <= 3 * settled; ++ms)
            QVERIFY2(std::abs(shown(ms) - 1) < 1e-9, qPrintable(QString::number(ms)));
        // The clock's roll drops about the last third of the spring's course.
        if (std::abs(travel) > 20)
            QVERIFY2(end < settled * 0.75, qPrintable(QString::number(end)));
        QVERIFY(NumericTextRoll::rollEndMs(std::numeric_limits<double>::quiet_NaN(), 0.5, 0.85) <= settled);
    }
};

QTEST_GUILESS_MAIN(TestFrameSteps)
#include "tst_framesteps.moc"
