/*
 * Checks the geometry and animation rules in ControlMetrics, timed press feedback, slider dragging
 * and drawing, and the crop RoundedImage takes from artwork. Most tests are data-driven rows that
 * pin exact outputs for ordinary inputs, edge cases and non-finite inputs. The PressFeedback tests
 * move a ManualScheduler forward by hand in seconds, so release timing is checked without a real
 * clock. Nothing is rendered, so the run is guiless.
 */
#include "UI/ControlMetrics.h"
#include "UI/PressFeedback.h"
#include "UI/RoundedImage.h"
#include "UI/SliderDrag.h"
#include "fakes/ManualScheduler.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

class TestControls : public QObject {
    Q_OBJECT

    ControlMetrics metrics;

private Q_SLOTS:
    void artworkThumbBySize_data()
    {
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("note");
        // The rows pin the radius at a quarter of the side and the note glyph at half of it: 18
        // gives 4.5 and 9.
        QTest::newRow("compact 18") << 18.0 << 4.5 << 9.0;
        QTest::newRow("medium 30") << 30.0 << 7.5 << 15.0;
    }
    void artworkThumbBySize()
    {
        QFETCH(double, side);
        QFETCH(double, radius);
        QFETCH(double, note);
        QCOMPARE(metrics.artworkCornerRadius(side), radius);
        QCOMPARE(metrics.artworkNoteSize(side), note);
    }

    void equalizerBarsKeepTheirFrame()
    {
        // The bar heights 14, 8 and 11 must all fit within the equalizer's height, and the third
        // bar's delay is 260 ms.
        QCOMPARE(metrics.equalizerBarHeight(0), 14.0);
        QCOMPARE(metrics.equalizerBarHeight(1), 8.0);
        QCOMPARE(metrics.equalizerBarHeight(2), 11.0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(metrics.equalizerBarHeight(i) <= metrics.equalizerHeight());
        QCOMPARE(metrics.equalizerBarDelayMs(2), 260.0);
        // Three bars of 3 with 2 between them.
        QCOMPARE(3 * metrics.equalizerBarWidth() + 2 * metrics.equalizerSpacing(), 13.0);
    }

    void equalizerStepsRiseAndFall_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("ms");
        QTest::addColumn<double>("height");
        // Bar 0 rests at 4, is at 9 (midway to 14) after 200 ms, reaches its top at 400 and is
        // back at rest at 800. Bar 1 is still at rest at 100 ms and reaches its top of 8 at 530,
        // 130 ms after bar 0; bar 2 reaches its top of 11 at 660. Non-finite times read as rest.
        QTest::newRow("starts at rest") << 0 << 0.0 << 4.0;
        QTest::newRow("half way up") << 0 << 200.0 << 9.0;
        QTest::newRow("top of the swing") << 0 << 400.0 << 14.0;
        QTest::newRow("back at rest") << 0 << 800.0 << 4.0;
        QTest::newRow("again and again") << 0 << 8400.0 << 14.0;
        QTest::newRow("second waits its delay") << 1 << 100.0 << 4.0;
        QTest::newRow("second at its top") << 1 << 530.0 << 8.0;
        QTest::newRow("third at its top") << 2 << 660.0 << 11.0;
        QTest::newRow("NaN rests") << 0 << qQNaN() << 4.0;
        QTest::newRow("infinity rests") << 0 << qInf() << 4.0;
    }
    void equalizerStepsRiseAndFall()
    {
        QFETCH(int, index);
        QFETCH(double, ms);
        QFETCH(double, height);
        QCOMPARE(metrics.equalizerBarHeightAt(index, ms), height);
        // A few frames a second, and every step shows a different height.
        QVERIFY(metrics.equalizerStepMs() >= 100 && metrics.equalizerStepMs() <= 200);
        // Consecutive steps must show different heights, so every redraw moves.
        QVERIFY(metrics.equalizerBarHeightAt(0, metrics.equalizerStepMs())
                != metrics.equalizerBarHeightAt(0, 2 * metrics.equalizerStepMs()));
    }

    // As drawn (whole points on each step), every bar comes back to rest within any rise and
    // fall (and one step more) and never goes past its full height; how far it rises varies
    // from rise to rise, but it goes all the way at least once in any five rises (its round).
    void equalizerStepsRestAndReachTheirTops()
    {
        const int step = metrics.equalizerStepMs();
        // One rise and fall in whole steps: twice the swing divided by the step.
        const int rise = qRound(2 * metrics.equalizerSwingMs() / step);
        // Heights are rounded as they are drawn, so the checks compare whole points.
        const auto drawn = [&](int bar, int k) { return std::round(metrics.equalizerBarHeightAt(bar, k * step)); };
        for (int bar = 0; bar < 3; ++bar) {
            // Windows start after the first rise, so each bar's start delay is behind it, and then
            // slide across 80 rises.
            for (int first = rise + 1; first < 80 * rise; ++first) {
                double low = 1e9, high = 0, highest = 0;
                for (int k = first; k < first + rise + 1; ++k) {
                    low = std::min(low, drawn(bar, k));
                    high = std::max(high, drawn(bar, k));
                }
                for (int k = first; k < first + 5 * rise + 1; ++k)
                    highest = std::max(highest, drawn(bar, k));
                // Any rise+1 steps touch rest and rise above it without passing the bar's full
                // height, and any 5*rise+1 steps reach full height.
                QCOMPARE(low, metrics.equalizerRestHeight());
                QVERIFY(high <= metrics.equalizerBarHeight(bar));
                QVERIFY(high > metrics.equalizerRestHeight());
                QCOMPARE(highest, metrics.equalizerBarHeight(bar));
            }
        }
        // Each rise goes part of the way or all of it, never past it; the first goes all the way.
        for (int bar = 0; bar < 3; ++bar) {
            // Rise 0 goes all the way; any other index, including NaN, negative and infinite ones,
            // must reach between half and full height.
            QCOMPARE(metrics.equalizerRiseReach(bar, 0), 1.0);
            for (double n : {1.0, 7.0, 1e12, qQNaN(), -3.0, qInf()}) {
                const double reach = metrics.equalizerRiseReach(bar, n);
                QVERIFY2(reach >= 0.5 && reach <= 1, qPrintable(QString::number(reach)));
            }
        }
    }

    void controlButtonSquare_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("side");
        // Each square is the glyph size plus 12: 15 gives 27, 13 gives 25.
        QTest::newRow("player transport 15") << 15.0 << 27.0;
        QTest::newRow("player play 20") << 20.0 << 32.0;
        QTest::newRow("row play 13") << 13.0 << 25.0;
        QTest::newRow("row next 11") << 11.0 << 23.0;
    }
    void controlButtonSquare()
    {
        QFETCH(double, size);
        QFETCH(double, side);
        QCOMPARE(metrics.controlButtonSide(size), side);
    }

    void controlButtonLook_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("glow");
        QTest::newRow("at rest") << false << false << 1.0 << 0.0;
        // Hover scales to 1.18, and pressing scales to 0.8 whether or not the pointer hovers; the
        // glow depends on hovering alone.
        QTest::newRow("hovered") << false << true << 1.18 << 0.4;
        QTest::newRow("pressed wins over hovering") << true << true << 0.8 << 0.4;
        QTest::newRow("pressed, pointer gone") << true << false << 0.8 << 0.0;
    }
    void controlButtonLook()
    {
        QFETCH(bool, pressed);
        QFETCH(bool, hovering);
        QFETCH(double, scale);
        QFETCH(double, glow);
        QCOMPARE(metrics.controlButtonScale(pressed, hovering), scale);
        QCOMPARE(metrics.controlButtonGlowOpacity(hovering), glow);
    }

    void pressLastsItsOwnMoment()
    {
        ManualScheduler clock;
        PressFeedback press(clock);
        QSignalSpy changes(&press, &PressFeedback::pressedChanged);
        // The release falls between 0.11 and 0.12 s after the click, and the spy sees exactly one
        // change on and one off.
        press.click();
        QVERIFY(press.pressed());
        clock.advance(0.11);
        QVERIFY(press.pressed());
        clock.advance(0.01);
        QVERIFY(!press.pressed());
        QCOMPARE(changes.size(), 2);
    }

    void firstReleaseEndsASecondPressEarly()
    {
        ManualScheduler clock;
        PressFeedback press(clock);
        press.click();
        clock.advance(0.08);
        // A second click while pressed doesn't push back the pending release. The first release at
        // 0.12 s ends the press, and the second at 0.20 s finds it already released.
        press.click();
        clock.advance(0.04);  // the first click's release
        QVERIFY(!press.pressed());
        clock.advance(0.08);  // the second click's release changes nothing
        QVERIFY(!press.pressed());
    }

    void pendingReleaseDiesWithTheButton()
    {
        ManualScheduler clock;
        auto press = std::make_unique<PressFeedback>(clock);
        press->click();
        // Destroying the button must cancel its scheduled release, so nothing is left pending and
        // advancing the clock calls nothing on the freed object.
        press.reset();
        QCOMPARE(clock.pendingCount(), 0);
        clock.advance(1);
    }

    void sliderValueUnderThePointer_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("value");
        // valueAt is x divided by width, clamped to 0..1: 50/200 gives 0.25. A zero or infinite
        // width, or a NaN position, gives 0.
        QTest::newRow("middle") << 50.0 << 200.0 << 0.25;
        QTest::newRow("past the left end") << -30.0 << 200.0 << 0.0;
        QTest::newRow("past the right end") << 260.0 << 200.0 << 1.0;
        QTest::newRow("no width yet") << 10.0 << 0.0 << 0.0;
        QTest::newRow("infinite width") << 10.0 << HUGE_VAL << 0.0;
        QTest::newRow("position not a number") << std::nan("") << 200.0 << 0.0;
    }
    void sliderValueUnderThePointer()
    {
        QFETCH(double, x);
        QFETCH(double, width);
        QFETCH(double, value);
        QCOMPARE(SliderDrag::valueAt(x, width), value);
    }

    // The owner hears "editing" before the first value and no value after "done".
    void sliderDragTellsTheOwnerInOrder()
    {
        SliderDrag drag;
        QStringList heard;
        connect(&drag, &SliderDrag::editingChanged, this,
                [&](bool on) { heard.append(on ? QStringLiteral("start") : QStringLiteral("end")); });
        connect(&drag, &SliderDrag::valueEdited, this,
                [&](double v) { heard.append(QString::number(v)); });
        drag.ended();  // a release without a drag says nothing
        drag.moved(30, 120);  // a click without moving is a drag of length 0
        // With width 120, 30 gives 0.25 and 90 gives 0.75, while 500 clamps to 1. "start" comes
        // before the first value, and "end" comes last, after which dragging() is false.
        drag.moved(90, 120);
        drag.moved(500, 120);
        drag.ended();
        QCOMPARE(heard, (QStringList{"start", "0.25", "0.75", "1", "end"}));
        QVERIFY(!drag.dragging());
    }

    void sliderDrawing_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<double>("fill");
        QTest::addColumn<double>("thumbX");
        // With width 200 the fill is 200 × value, and the thumb's x is the fill minus half its
        // diameter (9 at rest, 13 dragging). At 0.5 that gives 100 − 4.5 = 95.5 at rest and 93.5
        // while dragging. Below 0 only the fill stops at 0: the thumb is at −40 − 4.5 = −44.5.
        QTest::newRow("half, resting") << 0.5 << false << 100.0 << 95.5;
        QTest::newRow("half, dragging") << 0.5 << true << 100.0 << 93.5;
        QTest::newRow("below 0 draws no fill") << -0.2 << false << 0.0 << -44.5;
        QTest::newRow("above 1 is drawn as given") << 1.2 << false << 240.0 << 235.5;
        QTest::newRow("not a number draws as 0") << std::nan("") << false << 0.0 << -4.5;
        QTest::newRow("infinite draws as 0") << HUGE_VAL << true << 0.0 << -6.5;
    }
    void sliderDrawing()
    {
        QFETCH(double, value);
        QFETCH(bool, dragging);
        QFETCH(double, fill);
        QFETCH(double, thumbX);
        QCOMPARE(metrics.sliderFillWidth(200, value), fill);
        QCOMPARE(metrics.sliderThumbX(200, value, dragging), thumbX);
        QCOMPARE(metrics.sliderThumbDiameter(dragging), dragging ? 13.0 : 9.0);
    }

    // An image fills its square whatever its shape: cropped, never letterboxed.
    void imageFillsItsFrameCropped_data()
    {
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QRectF>("source");
        QTest::newRow("square") << QSizeF(100, 100) << QSizeF(26, 26) << QRectF(0, 0, 100, 100);
        // The crop is the largest centred square: 400×100 keeps 100×100 from x 150, 10×40 keeps
        // 10×10 from y 15, and 2×1 keeps 1×1 from x 0.5. An empty image gives a null rect.
        QTest::newRow("wide") << QSizeF(400, 100) << QSizeF(26, 26) << QRectF(150, 0, 100, 100);
        QTest::newRow("tall") << QSizeF(10, 40) << QSizeF(26, 26) << QRectF(0, 15, 10, 10);
        QTest::newRow("tiny, scaled up") << QSizeF(2, 1) << QSizeF(26, 26) << QRectF(0.5, 0, 1, 1);
        QTest::newRow("empty image") << QSizeF(0, 0) << QSizeF(26, 26) << QRectF();
    }
    void imageFillsItsFrameCropped()
    {
        QFETCH(QSizeF, image);
        QFETCH(QSizeF, frame);
        QFETCH(QRectF, source);
        QCOMPARE(RoundedImage::cropRect(image, frame), source);
    }
};

// Guiless, since these tests only compute values and drive timers.
QTEST_GUILESS_MAIN(TestControls)
#include "tst_controls.moc"
