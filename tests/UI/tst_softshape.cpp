#include "UI/SoftShape.h"
#include "fakes/QmlViewHarness.h"

#include <QPolygonF>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

constexpr int arcSteps = 8;

// The island's outline of size grown outward by offset (shrunk when negative), worked out
// directly from its geometry: the two top corners, then points along the two bottom arcs.
QPolygonF islandOutline(const QSizeF &size, double radius, double offset)
{
    const double w = size.width();
    const double h = size.height();
    // A shrunk outline never turns inside out.
    const double d = std::max(offset, -std::min(w, h) / 2 + 0.5);
    const double r = std::clamp(radius, 0.0, std::max(0.0, std::min(w / 2, h)));
    const double rc = std::max(r + d, 0.0);
    QPolygonF points;
    points << QPointF(-d, -d) << QPointF(w + d, -d);
    const double rightX = w + d - rc;
    const double leftX = -d + rc;
    const double centreY = h + d - rc;
    for (int i = 0; i <= arcSteps; ++i) {
        const double a = M_PI / 2 * i / arcSteps;
        points << QPointF(rightX + rc * std::cos(a), centreY + rc * std::sin(a));
    }
    for (int i = 0; i <= arcSteps; ++i) {
        const double a = M_PI / 2 + M_PI / 2 * i / arcSteps;
        points << QPointF(leftX + rc * std::cos(a), centreY + rc * std::sin(a));
    }
    return points;
}

bool isClear(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0)
                return false;
    return true;
}

} // namespace

class TestSoftShape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void profileFollowsAGaussianEdge_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("part");
        // Blur 12: the deviation is 4.
        QTest::newRow("on the outline") << 0.0 << 0.5;
        QTest::newRow("one deviation inside") << -4.0 << 0.84;
        QTest::newRow("one deviation outside") << 4.0 << 0.16;
        QTest::newRow("two deviations outside") << 8.0 << 0.022;
        QTest::newRow("at the blur inside") << -12.0 << 1.0;
        QTest::newRow("at the blur outside") << 12.0 << 0.0;
        QTest::newRow("far inside") << -1e9 << 1.0;
        QTest::newRow("far outside") << inf << 0.0;
        QTest::newRow("not a distance") << notANumber << 0.0;
    }
    void profileFollowsAGaussianEdge()
    {
        QFETCH(double, distance);
        QFETCH(double, part);
        QVERIFY2(std::abs(SoftShape::profile(distance, 12) - part) < 0.005,
                 qPrintable(QString::number(SoftShape::profile(distance, 12))));
        if (std::isfinite(distance))
            QCOMPARE(SoftShape::profile(distance, 12) + SoftShape::profile(-distance, 12), 1.0);
    }

    void profileOfNoBlurIsNothing()
    {
        for (double blur : {0.0, -3.0, notANumber, inf, -inf})
            for (double distance : {-100.0, 0.0, 100.0})
                QCOMPARE(SoftShape::profile(distance, blur), 0.0);
    }

    // Every pixel carries the colour in the part its distance from the outline gives, and
    // nothing lies beyond the blur: with a square top (the island's) and round corners, at
    // one and two device pixels per point.
    void renderMatchesTheProfileAtEveryPixel_data()
    {
        QTest::addColumn<double>("topRadius");
        QTest::addColumn<double>("bottomRadius");
        QTest::addColumn<double>("scale");
        QTest::newRow("island") << 0.0 << 14.0 << 1.0;
        QTest::newRow("rounded square") << 9.0 << 9.0 << 1.0;
        QTest::newRow("capsule at 2x") << 20.125 << 20.125 << 2.0;
        QTest::newRow("radius beyond the height") << 0.0 << 100.0 << 1.0;
    }
    void renderMatchesTheProfileAtEveryPixel()
    {
        QFETCH(double, topRadius);
        QFETCH(double, bottomRadius);
        QFETCH(double, scale);
        const double blur = 10;
        const QColor colour(40, 120, 255, 160);
        const SoftShape shape{QRectF(blur, blur, 60.5, 40.25), topRadius, bottomRadius, blur,
                              colour};
        const QImage image = shape.render(QSize(81, 61) * scale, scale);
        QCOMPARE(image.size(), QSize(81, 61) * scale);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPointF centre((x + 0.5) / scale, (y + 0.5) / scale);
                const double d = shape.distance(centre);
                const QRgb pixel = image.pixel(x, y);
                const int expected = int(std::lround(160 * SoftShape::profile(d, blur)));
                if (std::abs(qAlpha(pixel) - expected) > 1 || (d >= blur && pixel != 0))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 at distance %3: alpha %4, not %5")
                                         .arg(x).arg(y).arg(d).arg(qAlpha(pixel)).arg(expected)));
            }
        }
        // Well inside: the colour itself (premultiplied), and half its alpha on a straight edge.
        const QPointF middle = shape.rect.center() * scale;
        QCOMPARE(image.pixel(int(middle.x()), int(middle.y())), qPremultiply(colour.rgba()));
        // The pixels either side of the top edge, half a pixel in and half a pixel out.
        const int inside = int(blur * scale);
        const int across = qAlpha(image.pixel(int(middle.x()), inside - 1))
                           + qAlpha(image.pixel(int(middle.x()), inside));
        QVERIFY2(std::abs(across - 160) <= 2, qPrintable(QString::number(across)));
    }

    // Radii the shape cannot hold shrink to fit it: equal ones to a capsule, the island's
    // bottom ones (under a square top) to its height, every one to half its width.
    void radiiShrinkToFitTheShape_data()
    {
        QTest::addColumn<double>("topRadius");
        QTest::addColumn<double>("bottomRadius");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("distance");
        const double cornerGap = std::sqrt(2.0) - 1;  // from a square corner to an arc, per radius
        QTest::newRow("capsule: side's middle") << 40.0 << 40.0 << QPointF(0, 20) << 0.0;
        QTest::newRow("capsule: top corner") << 40.0 << 40.0 << QPointF(0, 0) << 20 * cornerGap;
        QTest::newRow("capsule: bottom corner") << 40.0 << 40.0 << QPointF(0, 40) << 20 * cornerGap;
        QTest::newRow("island: top corner") << 0.0 << 100.0 << QPointF(0, 0) << 0.0;
        QTest::newRow("island: bottom corner") << 0.0 << 100.0 << QPointF(0, 40) << 40 * cornerGap;
        QTest::newRow("wider than the shape") << 500.0 << 0.0 << QPointF(0, 0) << 40 * cornerGap;
    }
    void radiiShrinkToFitTheShape()
    {
        QFETCH(double, topRadius);
        QFETCH(double, bottomRadius);
        QFETCH(QPointF, point);
        QFETCH(double, distance);
        const SoftShape shape{QRectF(0, 0, 100, 40), topRadius, bottomRadius, 5, Qt::black};
        QVERIFY2(std::abs(shape.distance(point) - distance) < 1e-9,
                 qPrintable(QString::number(shape.distance(point))));
    }

    void renderDrawsNothingForShapesItCannotDraw_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("blur");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("scale");
        const QRectF rect(10, 10, 30, 20);
        const QColor black(0, 0, 0, 100);
        QTest::newRow("no blur") << rect << 0.0 << black << 1.0;
        QTest::newRow("negative blur") << rect << -5.0 << black << 1.0;
        QTest::newRow("blur not a number") << rect << notANumber << black << 1.0;
        QTest::newRow("endless blur") << rect << inf << black << 1.0;
        QTest::newRow("transparent") << rect << 8.0 << QColor(Qt::transparent) << 1.0;
        QTest::newRow("no colour") << rect << 8.0 << QColor() << 1.0;
        QTest::newRow("empty shape") << QRectF(10, 10, 0, 20) << 8.0 << black << 1.0;
        QTest::newRow("inside-out shape") << QRectF(10, 10, -30, 20) << 8.0 << black << 1.0;
        QTest::newRow("shape not a number") << QRectF(notANumber, 10, 30, 20) << 8.0 << black << 1.0;
        QTest::newRow("endless shape") << QRectF(10, 10, inf, 20) << 8.0 << black << 1.0;
        QTest::newRow("scale not a number") << rect << 8.0 << black << notANumber;
        QTest::newRow("no scale") << rect << 8.0 << black << 0.0;
    }
    void renderDrawsNothingForShapesItCannotDraw()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, blur);
        QFETCH(QColor, colour);
        QFETCH(double, scale);
        const QImage image = SoftShape{rect, notANumber, -4, blur, colour}.render(QSize(50, 40), scale);
        QCOMPARE(image.size(), QSize(50, 40));
        QVERIFY(isClear(image));
    }

    // A shape far larger than the image covers it with the colour; one so vast its size
    // overflows has no edge and draws nothing.
    void renderOfVastShapes()
    {
        const QImage covered = SoftShape{QRectF(-1e300, -1e300, 2e300, 2e300), 10, 10, 5,
                                         Qt::red}.render(QSize(50, 40));
        for (int y = 0; y < covered.height(); ++y)
            for (int x = 0; x < covered.width(); ++x)
                QCOMPARE(covered.pixel(x, y), QColor(Qt::red).rgba());
        QVERIFY(isClear(SoftShape{QRectF(-1e308, 0, 1.5e308, 30), 0, 0, 5, Qt::red}
                            .render(QSize(100, 80), 2.0)));
    }

    void renderTakesOnlyASizeAnImageCanHave()
    {
        const SoftShape shape{QRectF(0, 0, 10, 10), 2, 2, 4, Qt::black};
        QVERIFY(shape.render(QSize(0, 10)).isNull());
        QVERIFY(shape.render(QSize(-5, 10)).isNull());
        QVERIFY(shape.render(QSize(1000000, 1000000)).isNull());
    }

    // The island's outline grown or shrunk by an offset is where the shadow's distance is that
    // offset: along the sides, the bottom and round the bottom corners.
    void shadowContoursFollowTheIslandOutline_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::newRow("expanded") << QSizeF(430, 170) << 28.0;
        QTest::newRow("compact, corners taller than half") << QSizeF(280, 32) << 18.0;
        QTest::newRow("square corners") << QSizeF(200, 60) << 0.0;
    }
    void shadowContoursFollowTheIslandOutline()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        const SoftShape shape{QRectF(QPointF(0, 0), size), 0, radius, 20, Qt::black};
        for (double offset : {-10.0, -4.0, 0.0, 6.0, 20.0}) {
            const QPolygonF line = islandOutline(size, radius, offset);
            // The first two points are the top corners, which lie above the window.
            for (qsizetype i = 2; i < line.size(); ++i) {
                const double d = shape.distance(line[i]);
                QVERIFY2(std::abs(d - offset) < 1e-6,
                         qPrintable(QStringLiteral("offset %1, point %2: %3").arg(offset).arg(i).arg(d)));
            }
        }
    }

    // The item shows its shape under the renderer in use (the software one here), with the
    // shape inside its bounds by the blur, and draws nothing once transparent or given a
    // look or a size no image can show.
    void glowDrawsItsShapeInsideItsBounds()
    {
        QmlViewHarness harness(QSize(120, 120));
        QQuickItem *root = harness.load(R"(
            import QtQuick
            import Vorel
            Rectangle {
                width: 120; height: 120; color: "white"
                SoftGlow {
                    objectName: "glow"
                    x: 10; y: 10; width: 100; height: 100
                    blur: 20; radius: 10; color: "red"
                }
            })");
        QVERIFY(root);
        auto *glow = QmlViewHarness::findItem(root, QStringLiteral("glow"));
        QVERIFY(glow);
        QImage frame = harness.window()->grabWindow();
        QCOMPARE(frame.pixelColor(60, 60), QColor(255, 0, 0));
        QCOMPARE(frame.pixelColor(11, 60), QColor(255, 255, 255));
        // The two pixels either side of the left edge average to half the colour.
        const int across = frame.pixelColor(29, 60).green() + frame.pixelColor(30, 60).green();
        QVERIFY2(std::abs(across - 255) <= 8, qPrintable(QString::number(across)));

        glow->setProperty("color", QColor(Qt::transparent));
        frame = harness.window()->grabWindow();
        QCOMPARE(frame.pixelColor(60, 60), QColor(255, 255, 255));

        // Inputs no shape can have are taken as none, and draw nothing.
        glow->setProperty("color", QColor(Qt::red));
        glow->setProperty("blur", notANumber);
        glow->setProperty("radius", -5.0);
        QCOMPARE(glow->property("blur").toDouble(), 0.0);
        QCOMPARE(glow->property("radius").toDouble(), 0.0);
        frame = harness.window()->grabWindow();
        QCOMPARE(frame.pixelColor(60, 60), QColor(255, 255, 255));
        glow->setProperty("blur", 20.0);
        glow->setSize(QSizeF(1e12, 1e12));
        frame = harness.window()->grabWindow();
        QCOMPARE(frame.pixelColor(60, 60), QColor(255, 255, 255));
        QVERIFY(harness.warnings().isEmpty());
    }
};

QTEST_MAIN(TestSoftShape)
#include "tst_softshape.moc"
