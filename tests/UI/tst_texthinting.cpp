#include "UI/SceneRenderer.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>

namespace {

// Top and bottom rows of the first glyph drawn in columns [from, to) of a white-on-black
// frame: the rows holding at least half a pixel's coverage.
struct Rows {
    int top = -1;
    int bottom = -1;
};

Rows inkRows(const QImage &frame, int from, int to)
{
    Rows rows;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = from; x < to; ++x) {
            if (qGray(frame.pixel(x, y)) >= 128) {
                if (rows.top < 0)
                    rows.top = y;
                rows.bottom = y;
                break;
            }
        }
    }
    return rows;
}

// The columns [start, end) of each glyph of a line of text, split at blank columns.
QList<std::pair<int, int>> glyphColumns(const QImage &frame)
{
    QList<std::pair<int, int>> glyphs;
    int start = -1;
    for (int x = 0; x <= frame.width(); ++x) {
        bool inked = false;
        for (int y = 0; x < frame.width() && y < frame.height() && !inked; ++y)
            inked = qGray(frame.pixel(x, y)) > 0;
        if (inked && start < 0)
            start = x;
        if (!inked && start >= 0) {
            glyphs.append({start, x});
            start = -1;
        }
    }
    return glyphs;
}

} // namespace

// Text the island scales (a card's hover spring, a page's slide) looks the same once it is
// still, whatever scale drew its glyphs first.
class TestTextHinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SceneRenderer::choose(); }

    // A caption's capitals keep one height after a frame that drew some of them at a scale a
    // hair above 1: in a spring's last overshoot, or from a float product of two scales.
    void capitalsKeepOneHeightAfterANearlyUnscaledFrame_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixelSize");
        // Each row draws a size of its own, so no glyph is already drawn when it starts.
        QTest::newRow("float rounding, caption") << 1.0000001 << 8;
        QTest::newRow("a spring's last overshoot") << 1.00001 << 10;
    }
    void capitalsKeepOneHeightAfterANearlyUnscaledFrame()
    {
        QFETCH(double, scale);
        QFETCH(int, pixelSize);
        QmlViewHarness harness(QSize(80, 24));
        // The caption's look: small, heavy capitals.
        QQuickItem *root = harness.load(QStringLiteral(R"(
            import QtQuick
            Rectangle {
                width: 80; height: 24; color: "black"
                Text {
                    objectName: "caption"
                    x: 4; y: 4
                    transformOrigin: Item.TopLeft
                    color: "white"
                    font.pixelSize: %1
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 4  // blank columns between the glyphs
                }
            })").arg(pixelSize).toUtf8());
        QVERIFY(root);
        QQuickItem *caption = QmlViewHarness::findItem(root, QStringLiteral("caption"));
        QVERIFY(caption);

        // "C" drawn still, then "CO" once at the scale (the "O" drawn for the first time),
        // then "CO" still: the round capitals of one font must be of one height.
        caption->setProperty("text", QStringLiteral("C"));
        harness.window()->grabWindow();
        caption->setProperty("text", QStringLiteral("CO"));
        caption->setScale(scale);
        harness.window()->grabWindow();
        caption->setScale(1.0);
        const QImage frame = harness.window()->grabWindow();

        const auto glyphs = glyphColumns(frame);
        QCOMPARE(glyphs.size(), 2);
        const Rows c = inkRows(frame, glyphs[0].first, glyphs[0].second);
        const Rows o = inkRows(frame, glyphs[1].first, glyphs[1].second);
        QVERIFY(c.top >= 0 && o.top >= 0);
        QCOMPARE(o.top, c.top);
        QCOMPARE(o.bottom, c.bottom);
    }
};

QTEST_MAIN(TestTextHinting)
#include "tst_texthinting.moc"
