/*
 * Tests the focus views' rules and QML pieces with no service: FocusViewRules functions are fed
 * FocusInfo values wrapped in QVariants, and the compact glyph, compact clock, medium row and
 * expanded card are loaded with their info set directly. Values that are not a FocusInfo payload,
 * such as plain maps, are expected to read as a paused work phase, and NaN, infinite or
 * out-of-range times must still give sane progress and clock text. The QML tests end by requiring
 * the harness to have logged no warnings, and one test samples rendered frames to keep the digit
 * roll inside the clock's resting line.
 */
#include "Core/StandardColors.h"
#include "UI/Focus/FocusViewRules.h"
#include "UI/Symbols.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr auto findItem = &QmlViewHarness::findItem;

// Used by the tables to feed times that are not finite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Wraps a FocusInfo in a QVariant, the form the views' info property receives from a service.
QVariant focus(FocusPhase phase, double remaining, double total, bool running, int completed = 0)
{
    return QVariant::fromValue(FocusInfo{phase, remaining, total, running, completed});
}

} // namespace

class TestFocusViews : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    // QtQuick is imported as well because some snippets use Rectangle directly.
    QQuickItem *load(const QByteArray &qml, const QVariantMap &props = {})
    {
        return m_view->load("import QtQuick\nimport Vorel\n" + qml, props, QStringLiteral("focus"));
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(420, 160));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        m_view.reset();
    }

    // For finite times the table expects the elapsed fraction 1 − remaining / total held within 0
    // to 1: 750 of 1500 left gives 0.5, an overrun of −30 gives 1 and remaining above total gives
    // 0. A total that is zero, negative or not finite, or a remaining that is NaN or −infinity,
    // gives 0.
    void progress_data()
    {
        QTest::addColumn<double>("remaining");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("progress");
        QTest::newRow("fresh phase") << 1500.0 << 1500.0 << 0.0;
        QTest::newRow("half way") << 750.0 << 1500.0 << 0.5;
        QTest::newRow("done") << 0.0 << 1500.0 << 1.0;
        QTest::newRow("overrun") << -30.0 << 1500.0 << 1.0;
        QTest::newRow("remaining above total") << 1800.0 << 1500.0 << 0.0;
        QTest::newRow("total 0") << 0.0 << 0.0 << 0.0;
        QTest::newRow("total negative") << 10.0 << -60.0 << 0.0;
        QTest::newRow("total NaN") << 10.0 << kNaN << 0.0;
        QTest::newRow("total infinite") << 10.0 << kInf << 0.0;
        QTest::newRow("remaining NaN") << kNaN << 1500.0 << 0.0;
        QTest::newRow("remaining -infinity") << -kInf << 1500.0 << 0.0;
    }

    void progress()
    {
        QFETCH(double, remaining);
        QFETCH(double, total);
        QFETCH(double, progress);
        QCOMPARE(FocusViewRules::progress(remaining, total), progress);
        // The arc stays a visible dot at no progress.
        QCOMPARE(FocusViewRules::arcFraction(remaining, total), std::max(progress, FocusViewRules::kMinimumArc));
    }

    // Each phase has its own colour, symbol and chip title; a plain map naming longBreak is not a
    // FocusInfo and falls back to work's look.
    void phaseLook_data()
    {
        QTest::addColumn<QVariant>("info");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("name");
        QTest::newRow("work") << focus(FocusPhase::work, 0, 0, false) << StandardColors::orange() << "hourglass" << "Focus";
        QTest::newRow("short break") << focus(FocusPhase::shortBreak, 0, 0, false) << StandardColors::teal()
                                     << "cup.and.saucer.fill" << "Break";
        QTest::newRow("long break") << focus(FocusPhase::longBreak, 0, 0, false) << StandardColors::indigo()
                                    << "figure.walk" << "Long break";
        QTest::newRow("no focus payload reads as work") << QVariant(QVariantMap{{"phase", "longBreak"}})
                                                        << StandardColors::orange() << "hourglass" << "Focus";
    }

    void phaseLook()
    {
        QFETCH(QVariant, info);
        QFETCH(QColor, color);
        QFETCH(QString, symbol);
        QFETCH(QString, name);
        FocusViewRules rules;
        QCOMPARE(rules.phaseColorOf(info), color);
        QCOMPARE(rules.phaseSymbolOf(info), symbol);
        QVERIFY(Symbols::contains(symbol));
        QCOMPARE(rules.chipTitleOf(info), name);
        // By the phase's raw value, as the break chip asks.
        const QString raw = rules.phaseOf(info);
        QCOMPARE(rules.phaseColorNamed(raw), color);
        QCOMPARE(rules.phaseSymbolNamed(raw), symbol);
        QCOMPARE(rules.chipTitleNamed(raw), name);
    }

    // The clock takes the phase colour only while running and is white at 0.45 otherwise; the arc
    // is fully opaque while running and 0.55 when paused.
    void runningStateDecidesColourAndOpacity()
    {
        FocusViewRules rules;
        QCOMPARE(rules.clockColorOf(focus(FocusPhase::shortBreak, 60, 300, true)), StandardColors::teal());
        QCOMPARE(rules.clockColorOf(focus(FocusPhase::shortBreak, 60, 300, false)), QColor::fromRgbF(1, 1, 1, 0.45f));
        QCOMPARE(rules.arcOpacityOf(focus(FocusPhase::work, 60, 300, true)), 1.0);
        QCOMPARE(rules.arcOpacityOf(focus(FocusPhase::work, 60, 300, false)), 0.55);
        // Anything but a focus payload is a paused work phase.
        QCOMPARE(rules.clockColorOf(QVariantMap{{"phase", "work"}, {"isRunning", true}}), QColor::fromRgbF(1, 1, 1, 0.45f));
    }

    // 65.2 s shows 1:06, so seconds are rounded up; NaN shows 0:00; a map carrying a clock string
    // and an empty variant are not payloads and give empty text. An unknown phase name reads as
    // work, and an empty one titles the chip Focus.
    void texts()
    {
        QCOMPARE(FocusViewRules::clockText(focus(FocusPhase::work, 65.2, 0, true)), QStringLiteral("1:06"));
        QCOMPARE(FocusViewRules::clockText(focus(FocusPhase::work, kNaN, 0, true)), QStringLiteral("0:00"));
        QCOMPARE(FocusViewRules::clockText(QVariantMap{{"clock", "12:34"}}), QString());
        QCOMPARE(FocusViewRules::clockText({}), QString());

        FocusViewRules rules;
        QCOMPARE(toString(FocusViewRules::phaseNamed(QStringLiteral("nap"))), QStringLiteral("work"));
        QCOMPARE(rules.chipTitleNamed(QString()), QStringLiteral("Focus"));
    }

    // The medium island's row: the phase's look, its progress and the time left, whose colour
    // follows the running state as the compact clock's does.
    void mediumRow()
    {
        // 750 of 1500 seconds gives progress 0.5 and trailing text 12:30, orange like the symbol
        // because the timer is running. A full long break that is paused shows 15:00 at progress 0
        // with white trailing text, and neither row has a subtitle.
        const GenericRowContent running = FocusViewRules::mediumRow(FocusInfo{FocusPhase::work, 750, 1500, true, 0});
        QCOMPARE(running.symbol, QStringLiteral("hourglass"));
        QCOMPARE(running.symbolColor, StandardColors::orange());
        QCOMPARE(running.title, QStringLiteral("Focus"));
        QCOMPARE(running.trailing, std::optional<QString>(QStringLiteral("12:30")));
        QCOMPARE(running.trailingColor, StandardColors::orange());
        QCOMPARE(running.progress, std::optional<double>(0.5));
        QVERIFY(!running.subtitle);

        const GenericRowContent paused = FocusViewRules::mediumRow(FocusInfo{FocusPhase::longBreak, 900, 900, false, 4});
        QCOMPARE(paused.symbol, QStringLiteral("figure.walk"));
        QCOMPARE(paused.title, QStringLiteral("Long break"));
        QCOMPARE(paused.trailing, std::optional<QString>(QStringLiteral("15:00")));
        QCOMPARE(paused.trailingColor, QColor::fromRgbF(1, 1, 1, 0.45f));
        QCOMPARE(paused.progress, std::optional<double>(0.0));

        // 61 s shows 1:01 in the generic row's trailing item, and the loaded row must have a
        // visible, non-zero height.
        QQuickItem *row = load("FocusMediumRow { width: 340 }", {{"info", focus(FocusPhase::shortBreak, 61, 300, true)}});
        QVERIFY(row);
        QVERIFY(row->isVisible() && row->implicitHeight() > 0);
        QCOMPARE(findItem(row, "genericTitle")->property("text").toString(), QStringLiteral("Break"));
        QCOMPARE(findItem(row, "genericTrailing")->property("text").toString(), QStringLiteral("1:01"));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // A ring of 19 gives the glyph an implicit size of 19 by 19, and with a stroke of 1.7 the
    // phase glyph inside gets size 8.5; a running work phase shows the turning hourglass in
    // orange.
    void compactPieces()
    {
        const QVariant info = focus(FocusPhase::work, 750, 1500, true);
        QQuickItem *glyph = load("FocusCompactGlyph { ring: 19; stroke: 1.7 }", {{"info", info}});
        QVERIFY(glyph);
        QCOMPARE(glyph->implicitWidth(), 19.0);
        QCOMPARE(glyph->implicitHeight(), 19.0);
        QQuickItem *phase = findItem(glyph, "phaseGlyph");
        QCOMPARE(phase->property("size").toDouble(), 8.5);
        QVERIFY(phase->property("isRunning").toBool());
        QQuickItem *hourglass = findItem(glyph, "turningHourglass");
        QVERIFY(hourglass);
        QCOMPARE(hourglass->property("color").value<QColor>(), StandardColors::orange());

        QQuickItem *clock = load("FocusCompactClock {}", {{"info", info}});
        QVERIFY(clock);
        // 750 s shows 12:30 in an 11 px bold font that counts down; the colour is polled because
        // it reaches orange over time, not at once.
        QCOMPARE(clock->property("text").toString(), QStringLiteral("12:30"));
        QVERIFY(clock->property("countsDown").toBool());
        QCOMPARE(clock->property("font").value<QFont>().pixelSize(), 11);
        QVERIFY(clock->property("font").value<QFont>().bold());
        QTRY_COMPARE(clock->property("color").value<QColor>(), StandardColors::orange());

        // Pausing fades the clock to white.
        clock->setProperty("info", focus(FocusPhase::work, 749, 1500, false));
        // 749 s gives 12:29 straight away, while the colour is polled as it moves to white.
        QCOMPARE(clock->property("text").toString(), QStringLiteral("12:29"));
        QTRY_COMPARE(clock->property("color").value<QColor>(), QColor::fromRgbF(1, 1, 1, 0.45f));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    void expandedCardWithoutService()
    {
        // A long break shown with no service: the break chip names the current break.
        QQuickItem *card = load("FocusExpandedView { width: 368; height: 96 }",
                                {{"info", focus(FocusPhase::longBreak, 600, 900, false, 4)}});
        QVERIFY(card);
        QCOMPARE(findItem(card, "breakChip")->property("title").toString(), QStringLiteral("Long break"));
        QCOMPARE(findItem(card, "focusChip")->property("title").toString(), QStringLiteral("Focus"));
        // 600 s left shows 10:00; paused below the 900 s total, the button reads Resume.
        QCOMPARE(findItem(card, "clock")->property("text").toString(), QStringLiteral("10:00"));
        QCOMPARE(findItem(card, "mainTitle")->property("text").toString(), QStringLiteral("Resume"));
        QCOMPARE(findItem(card, "ring")->width(), 78.0);
        QCOMPARE(findItem(card, "phaseGlyph")->property("phase").toString(), QStringLiteral("longBreak"));
        // No sessions line, no entrance: the card stands as it is.
        QVERIFY(!findItem(card, "sessions"));
        QCOMPARE(findItem(card, "ring")->opacity(), 1.0);
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // Each second the clock's changed digits roll inside the digits' own line: no picture
    // taken while they roll has ink in the clock's rows above or below the ones its digits
    // take at rest, where the card's large clock let a falling digit show below its baseline
    // (towards the buttons) and a new one above its top.
    void clockRollsInsideItsDigitsLine_data()
    {
        // The card and the compact clock are each tested on the same black background, so only
        // lighter pixels count as ink.
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("card") << QByteArray("FocusExpandedView { width: 368; height: 96; info: root.info }");
        QTest::newRow("compact") << QByteArray("FocusCompactClock { objectName: \"clock\"; x: 20; y: 20; info: root.info }");
    }

    void clockRollsInsideItsDigitsLine()
    {
        QFETCH(QByteArray, qml);
        // The wrapper exposes info as root.info, so setting it on the root drives the view's
        // binding; 1410 s starts the clock at 23:30.
        QQuickItem *root = load("Rectangle { id: root; property var info; width: 420; height: 160; color: \"black\"\n"
                                + qml + "\n}",
                                {{"info", focus(FocusPhase::work, 1410, 1500, false)}});
        QVERIFY(root);
        QQuickItem *clock = findItem(root, "clock");
        QVERIFY(clock);
        // The clock's rectangle in window pixels, cut to the window so every read stays inside the
        // grabbed image.
        const QRect line = clock->mapRectToScene(clock->boundingRect()).toAlignedRect()
                               .intersected(QRect(QPoint(), m_view->window()->size()));
        // The rows of the clock's own rectangle that hold ink.
        const auto inkRows = [&](const QImage &frame) {
            QList<int> rows;
            for (int y = line.top(); y <= line.bottom(); ++y) {
                for (int x = line.left(); x <= line.right(); ++x) {
                    // A row counts as inked once any pixel in it is brighter than gray 24; the
                    // scan of that row stops at the first such pixel.
                    if (qGray(frame.pixel(x, y)) > 24) {
                        rows << y;
                        break;
                    }
                }
            }
            return rows;
        };
        const QList<int> rest = inkRows(m_view->window()->grabWindow());
        QVERIFY(!rest.isEmpty());
        // The resting ink rows with one row of slack on each side form the band no rolling frame
        // may leave.
        const int top = rest.first() - 1;
        const int bottom = rest.last() + 1;

        int samples = 0;
        int stray = 0;
        int above = 0;
        int below = 0;
        // 1409 turns 23:30 into 23:29 (two digits), 1408 changes one digit, and 1399 jumps to
        // 23:19. Each change must start a roll, and frames are grabbed about every 5 ms until it
        // ends.
        for (double remaining : {1409.0, 1408.0, 1399.0}) {
            root->setProperty("info", focus(FocusPhase::work, remaining, 1500, false));
            QVERIFY(clock->property("rolling").toBool());
            while (clock->property("rolling").toBool()) {
                const QList<int> rows = inkRows(m_view->window()->grabWindow());
                if (!rows.isEmpty()) {
                    above = std::max(above, top - rows.first());
                    below = std::max(below, rows.last() - bottom);
                    // A frame is stray when its ink starts above or ends below the band; above and
                    // below keep the largest overshoot in rows for the failure message.
                    stray += rows.first() < top || rows.last() > bottom;
                }
                ++samples;
                QTest::qWait(5);
            }
        }
        QVERIFY(samples > 0);
        QVERIFY2(stray == 0, qPrintable(QStringLiteral("%1 of %2 pictures of the roll reach outside the digits' "
                                                       "line: %3 rows above it, %4 below")
                                            .arg(stray).arg(samples).arg(above).arg(below)));
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }

    // Each view is loaded with an empty map, with undefined, and with fields of the wrong types,
    // plus a glyph with a zero ring; every case must load and log no warnings.
    void viewsCopeWithMissingData_data()
    {
        QTest::addColumn<QByteArray>("qml");
        for (const char *view : {"FocusCompactGlyph", "FocusCompactClock", "FocusExpandedView", "FocusMediumRow"}) {
            QTest::addRow("%s, empty map", view) << QByteArray(view) + " { info: ({}) }";
            QTest::addRow("%s, undefined", view) << QByteArray(view) + " { info: undefined }";
            QTest::addRow("%s, wrong types", view)
                << QByteArray(view) + " { info: ({ phase: 4, remaining: 'x', total: NaN, isRunning: 'yes', clock: 12 }) }";
        }
        QTest::newRow("glyph, zero ring") << QByteArray("FocusCompactGlyph { ring: 0; stroke: 3 }");
    }

    void viewsCopeWithMissingData()
    {
        QFETCH(QByteArray, qml);
        QVERIFY(load(qml));
        // Lets pending bindings and queued work run, so any warnings they raise are caught by the
        // check that follows.
        QCoreApplication::processEvents();
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join('\n')));
    }
};

QTEST_MAIN(TestFocusViews)
#include "tst_focusviews.moc"
