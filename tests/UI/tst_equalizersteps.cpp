#include "UI/ControlMetrics.h"
#include "UI/EqualizerFills.h"
#include "UI/EqualizerSteps.h"
#include "fakes/QmlViewHarness.h"

#include <QPainter>
#include <QSGRendererInterface>
#include <QTest>
#include <cmath>

namespace {

// The height of the ink in column x of a frame drawn on black.
int inkHeight(const QImage &frame, int x)
{
    int rows = 0;
    for (int y = 0; y < frame.height(); ++y)
        rows += qGreen(frame.pixel(x, y)) > 128 ? 1 : 0;
    return rows;
}

} // namespace

// The equaliser's bars as drawn: at rest when they come on screen, then stepping through the
// loop's heights while shown, and still while hidden.
class TestEqualizerSteps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heightsFollowTheClocksSteps()
    {
        const ControlMetrics metrics;
        const int step = metrics.equalizerStepMs();
        const std::array<int, 3> rest{4, 4, 4};
        QCOMPARE(EqualizerSteps::heightsAt(0), rest);
        QCOMPARE(EqualizerSteps::heightsAt(qQNaN()), rest);
        // A time between two steps reads the nearest step, so nothing moves between steps.
        QCOMPARE(EqualizerSteps::heightsAt(3 * step - step / 3), EqualizerSteps::heightsAt(3 * step));
        for (int k = 0; k < 40; ++k) {
            const auto heights = EqualizerSteps::heightsAt(k * step);
            for (int bar = 0; bar < 3; ++bar) {
                QCOMPARE(heights[bar],
                         int(std::lround(metrics.equalizerBarHeightAt(bar, k * step))));
            }
        }
    }

    // Two steps to a swing: drawn from one curve, the bars would show the same four pictures
    // every rise and fall (0.8 s), a loop ticking. Over four seconds no bar's heights repeat
    // with that period.
    void picturesDoNotRepeatEveryRiseAndFall()
    {
        const ControlMetrics metrics;
        const int step = metrics.equalizerStepMs();
        const int rise = qRound(2 * metrics.equalizerSwingMs() / step);
        const int steps = 4000 / step;
        for (int bar = 0; bar < 3; ++bar) {
            QList<int> heights;
            QStringList shown;
            for (int k = 0; k < steps; ++k) {
                heights << EqualizerSteps::heightsAt(k * step)[bar];
                shown << QString::number(heights.last());
            }
            bool repeats = true;
            // From the first rise's end, once every bar has left its wait behind.
            for (int k = rise; k + rise < steps; ++k)
                repeats = repeats && heights[k] == heights[k + rise];
            QVERIFY2(!repeats, qPrintable(QStringLiteral("bar %1 repeats its heights every %2 steps over 4 s: %3")
                                              .arg(bar).arg(rise).arg(shown.join(QLatin1Char(' ')))));
        }
    }

    void barsRestThenMoveWhileShown()
    {
        QmlViewHarness harness(QSize(13, 14));
        QQuickItem *root = harness.load(R"(
            import QtQuick
            import Vorel
            Rectangle {
                width: 13; height: 14; color: "black"
                EqualizerBars { objectName: "bars"; tint: "lime" }
            })");
        QVERIFY(root);
        auto *bars = qobject_cast<EqualizerSteps *>(QmlViewHarness::findItem(root, QStringLiteral("bars")));
        QVERIFY(bars);
        QCOMPARE(bars->size(), QSizeF(13, 14));
        QVERIFY(bars->running());

        // Drawn with the heights it holds: three bars 3 points wide, 2 apart, centred.
        const auto drawn = [&] {
            const QImage frame = harness.window()->grabWindow();
            return std::array<int, 3>{inkHeight(frame, 1), inkHeight(frame, 6), inkHeight(frame, 11)};
        };
        QCOMPARE(drawn(), bars->heights());
        QTRY_VERIFY_WITH_TIMEOUT(bars->heights()[0] > 4, 2000);
        QCOMPARE(drawn(), bars->heights());
        QCOMPARE(inkHeight(harness.window()->grabWindow(), 4), 0);  // the gap between bars

        // Hidden, the bars stop; shown again, they start over from rest.
        bars->setVisible(false);
        QVERIFY(!bars->running());
        bars->setVisible(true);
        QVERIFY(bars->running());
        QCOMPARE(bars->heights(), (std::array<int, 3>{4, 4, 4}));
        QVERIFY(harness.warnings().isEmpty());
    }

    // The bars are their fills snapped to whole pixels: placed between pixels they are as
    // crisp and as wide as on whole pixels (3 pixels a bar), as a graphics card draws them,
    // not smeared over a fourth column; a see-through tint keeps its corners' coverage.
    void drawnAsTheirFillsAre_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<double>("opacity");  // of the item the bars are in
        QTest::newRow("whole pixels") << QPointF(2, 3) << QColor(224, 74, 144) << 1.0;
        QTest::newRow("between pixels") << QPointF(2.5, 3.25) << QColor(224, 74, 144) << 1.0;
        QTest::newRow("see-through tint") << QPointF(1, 1) << QColor(90, 200, 250, 160) << 1.0;
        QTest::newRow("fading out") << QPointF(2, 2) << QColor(224, 74, 144) << 0.5;
    }

    void drawnAsTheirFillsAre()
    {
        QFETCH(QPointF, offset);
        QFETCH(QColor, tint);
        QFETCH(double, opacity);
        QmlViewHarness harness(QSize(20, 20));
        QQuickItem *root = harness.load(R"(
            import QtQuick
            import Vorel
            Rectangle {
                width: 20; height: 20; color: "black"
                Item { objectName: "fade"; anchors.fill: parent; EqualizerBars { objectName: "bars" } }
            })");
        QVERIFY(root);
        QCOMPARE(harness.window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        auto *bars = qobject_cast<EqualizerSteps *>(QmlViewHarness::findItem(root, QStringLiteral("bars")));
        QVERIFY(bars);
        bars->setPosition(offset);
        bars->setTint(tint);
        QmlViewHarness::findItem(root, QStringLiteral("fade"))->setOpacity(opacity);
        // Bars of different heights, held still.
        QTRY_VERIFY_WITH_TIMEOUT(bars->heights()[0] != bars->heights()[2], 3000);
        bars->setRunning(false);

        QImage expected(harness.window()->size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.translate(offset.toPoint());
        painter.setOpacity(opacity);
        QColor corners = tint;
        corners.setAlphaF(float(tint.alphaF() * kEqualizerCornerCoverage));
        for (const EqualizerFill &fill : equalizerFills(bars->heights(), bars->height()))
            painter.fillRect(fill.rect, fill.corner ? corners : tint);
        painter.end();
        const QImage drawn = harness.window()->grabWindow().convertToFormat(expected.format());
        QCOMPARE(drawn, expected);
    }
};

QTEST_MAIN(TestEqualizerSteps)
#include "tst_equalizersteps.moc"
