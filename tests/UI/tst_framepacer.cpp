/*
 * Tests a frame pacer that a window draws at most one frame per screen refresh period, however
 * often updates are requested. Two pure functions are checked against tables: one maps a refresh
 * rate to a period in nanoseconds, with 60 Hz as the fallback for rates that are zero, negative,
 * NaN or absurd; the other gives how long a request must wait after the last frame. A live QML
 * window, kept busy by an animation, a 3 ms timer and forced update requests, then shows that the
 * rendered frame count stays within what the screen rate allows.
 */
#include "UI/FramePacer.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

// A window draws at most one frame a refresh period, however many changes ask for one.
class TestFramePacer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The software renderer lets the windowed test draw without a GPU.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // Installed in initTestCase so pacing applies before the busy test creates its window.
        FramePacer::installOnApplication();
    }

    void framePeriodFollowsTheScreen_data()
    {
        QTest::addColumn<double>("refreshRate");
        QTest::addColumn<qint64>("periodNs");
        QTest::newRow("60 Hz") << 60.0 << qint64(16'666'667);
        QTest::newRow("144 Hz") << 144.0 << qint64(6'944'444);
        QTest::newRow("30 Hz") << 30.0 << qint64(33'333'333);
        QTest::newRow("not reported") << 0.0 << qint64(16'666'667);
        QTest::newRow("negative") << -5.0 << qint64(16'666'667);
        QTest::newRow("not a number") << qQNaN() << qint64(16'666'667);
        QTest::newRow("absurdly high") << 1e9 << qint64(16'666'667);
    }

    void framePeriodFollowsTheScreen()
    {
        QFETCH(double, refreshRate);
        QFETCH(qint64, periodNs);
        QCOMPARE(FramePacer::framePeriodNs(refreshRate), periodNs);
    }

    void aRequestTooSoonWaitsForTheRestOfThePeriod_data()
    {
        QTest::addColumn<qint64>("sinceNs");
        QTest::addColumn<int>("waitMs");
        const qint64 period = 16'666'667;
        QTest::newRow("no frame yet") << qint64(-1) << 0;
        // The remaining wait is rounded up to whole milliseconds: 16,666,667 ns becomes 17 and
        // 16,666,666 ns - 4,000,000 ns (about 12.67 ms) becomes 13, so one nanosecond short still
        // waits 1 ms.
        QTest::newRow("right after a frame") << qint64(0) << 17;
        QTest::newRow("4 ms after") << qint64(4'000'000) << 13;
        QTest::newRow("a sliver before the period") << period - 1 << 1;
        QTest::newRow("exactly a period") << period << 0;
        QTest::newRow("long after") << qint64(1'000'000'000) << 0;
    }

    void aRequestTooSoonWaitsForTheRestOfThePeriod()
    {
        QFETCH(qint64, sinceNs);
        QFETCH(int, waitMs);
        QCOMPARE(FramePacer::waitBeforeFrameMs(sinceNs, 16'666'667), waitMs);
    }

    // Changes every few milliseconds, each served at once by a platform that does not hold
    // update requests back (as X11 does with no idle time), would draw far more frames than
    // the screen shows; paced, they stay at its rate.
    void aBusyWindowDrawsNoFasterThanItsScreen()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            Window {
                width: 80; height: 40; visible: true
                Rectangle {
                    id: box; width: 10; height: 10; color: "red"
                    NumberAnimation on x { from: 0; to: 70; duration: 700; loops: Animation.Infinite }
                }
                Timer { interval: 3; repeat: true; running: true; onTriggered: box.y = (box.y + 1) % 30 }
            })", QUrl());
        std::unique_ptr<QObject> root(component.create());
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // With no screen the rate is 0, which maps to the 60 Hz default period.
        const double rate = window->screen() ? window->screen()->refreshRate() : 0;
        int frames = 0;
        connect(window, &QQuickWindow::afterRendering, this, [&frames] { ++frames; });
        QTimer eager;
        connect(&eager, &QTimer::timeout, window, [window] {
            QEvent request(QEvent::UpdateRequest);
            // Sent synchronously every 2 ms, these requests skip the platform's own throttling, so
            // only the pacer can hold drawing to the screen rate.
            QCoreApplication::sendEvent(window, &request);
        });
        eager.start(2);
        // However long a busy machine takes to draw them, the frames fit the time they took.
        QElapsedTimer span;
        span.start();
        QVERIFY2(QTest::qWaitFor([&] { return frames >= 30 && span.elapsed() >= 500; }, 30000),
                 qPrintable(QStringLiteral("%1 frames in %2 ms").arg(frames).arg(span.elapsed())));
        const double seconds = span.nsecsElapsed() / 1e9;
        // Frames per second times the elapsed time, plus two frames of slack: 60 Hz over 0.5 s
        // allows 30 + 2 = 32.
        const double limit = 1e9 / FramePacer::framePeriodNs(rate) * seconds + 2;
        QVERIFY2(frames <= limit, qPrintable(QStringLiteral("%1 frames in %2 s at %3 Hz")
                                                 .arg(frames).arg(seconds).arg(rate)));
    }
};

QTEST_MAIN(TestFramePacer)
#include "tst_framepacer.moc"
