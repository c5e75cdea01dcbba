/*
 * Checks the battery card's display rules as plain functions, then through the QML card itself.
 * Data-driven tables feed each rule: the level colour and symbol by percentage and charging state,
 * the plug symbol, the status line, time formatting and the fill bar's width. Each symbol a rule
 * returns is also looked up in the symbol set. The last test builds a BatteryExpandedView in a
 * window from an info map, reads its named child items, then swaps the map and checks that the
 * texts and the fill follow.
 */
#include "Core/StandardColors.h"
#include "UI/Battery/BatteryCardRules.h"
#include "UI/Symbols.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <limits>
#include <memory>

namespace {
constexpr double kNone = -1;  // no time remaining in the tables
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Only the exact value -1 becomes nullopt. NaN passes through as a present value, so the NaN row
// checks that statusLine itself treats NaN as no time.
std::optional<double> time(double t) { return t == kNone ? std::nullopt : std::optional(t); }
} // namespace

class TestBatteryCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin each boundary from both sides: red up to 20, orange from 21 to 35, then green.
    // The symbol steps at 15, 45 and 80. Charging rows expect the green bolt whatever the level,
    // even at 5 %.
    void levelColourAndSymbol_data()
    {
        QTest::addColumn<int>("percentage");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("symbol");
        const QColor red = StandardColors::red(), orange = StandardColors::orange(), green = StandardColors::green();
        QTest::newRow("charging low") << 5 << true << green << "battery.100.bolt";
        QTest::newRow("charging 57") << 57 << true << green << "battery.100.bolt";
        QTest::newRow("0") << 0 << false << red << "battery.25percent";
        QTest::newRow("12") << 12 << false << red << "battery.25percent";
        QTest::newRow("14") << 14 << false << red << "battery.25percent";
        QTest::newRow("15") << 15 << false << red << "battery.50percent";
        QTest::newRow("20") << 20 << false << red << "battery.50percent";
        QTest::newRow("21") << 21 << false << orange << "battery.50percent";
        QTest::newRow("30") << 30 << false << orange << "battery.50percent";
        QTest::newRow("35") << 35 << false << orange << "battery.50percent";
        QTest::newRow("36") << 36 << false << green << "battery.50percent";
        QTest::newRow("44") << 44 << false << green << "battery.50percent";
        QTest::newRow("45") << 45 << false << green << "battery.75percent";
        QTest::newRow("79") << 79 << false << green << "battery.75percent";
        QTest::newRow("80") << 80 << false << green << "battery.100percent";
    }

    void levelColourAndSymbol()
    {
        QFETCH(int, percentage);
        QFETCH(bool, charging);
        QFETCH(QColor, color);
        QFETCH(QString, symbol);
        QCOMPARE(BatteryCardRules::levelColor(percentage, charging), color);
        QCOMPARE(BatteryCardRules::levelSymbol(percentage, charging), symbol);
        // The expected name must also exist in Symbols, so a rule cannot return a symbol name the
        // set lacks.
        QVERIFY(Symbols::contains(symbol));
    }

    void plugSymbols()
    {
        QCOMPARE(BatteryCardRules::plugSymbol(true), QStringLiteral("powerplug.fill"));
        QCOMPARE(BatteryCardRules::plugSymbol(false), QStringLiteral("minus.plug.fill"));
        QVERIFY(Symbols::contains(BatteryCardRules::plugSymbol(true)));
        QVERIFY(Symbols::contains(BatteryCardRules::plugSymbol(false)));
    }

    void statusLine_data()
    {
        QTest::addColumn<int>("percentage");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("line");
        // At 100 % while charging the line reads as fully charged, and the 600 s still remaining
        // is not shown.
        QTest::newRow("full") << 100 << true << 600.0 << QStringLiteral("Fully charged \u00B7 AC Power");
        QTest::newRow("charging, no time") << 57 << true << kNone << "Charging on AC Power";
        // 3900 s is 65 minutes, which the line shows as 1 h 5 min; the on-battery row below works
        // the same way, with 2700 s shown as 45 min.
        QTest::newRow("charging with time") << 57 << true << 3900.0
                                            << QStringLiteral("Charging on AC Power \u00B7 1 h 5 min to full");
        QTest::newRow("on battery") << 12 << false << kNone << "On battery";
        QTest::newRow("on battery with time") << 30 << false << 2700.0
                                              << QStringLiteral("On battery \u00B7 45 min remaining");
        QTest::newRow("NaN time reads as none") << 30 << false << kNaN << "On battery";
    }

    void statusLine()
    {
        QFETCH(int, percentage);
        QFETCH(bool, charging);
        QFETCH(double, seconds);
        QFETCH(QString, line);
        QCOMPARE(BatteryCardRules::statusLine(percentage, charging, time(seconds)), line);
    }

    void minutes_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");  // empty: none
        QTest::newRow("45 min") << 2700.0 << "45 min";
        QTest::newRow("59 min") << 3540.0 << "59 min";
        QTest::newRow("1 h 0 min") << 3600.0 << "1 h 0 min";
        // 3659 s is 60 min 59 s. The leftover seconds are truncated, not rounded up to 1 h 1 min.
        QTest::newRow("seconds dropped") << 3659.0 << "1 h 0 min";
        QTest::newRow("1 h 30 min") << 5400.0 << "1 h 30 min";
        QTest::newRow("2 h 0 min") << 7200.0 << "2 h 0 min";
        // NaN, infinity and 1e300 all yield no value; value_or turns that into the empty string
        // the column expects.
        QTest::newRow("NaN") << kNaN << "";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("huge") << 1e300 << "";
    }

    void minutes()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(BatteryCardRules::minutes(seconds).value_or(QString()), text);
    }

    void barFill_data()
    {
        QTest::addColumn<double>("barWidth");
        QTest::addColumn<int>("percentage");
        QTest::addColumn<double>("fill");
        // The fill is the bar's width times the percentage: 200 × 57 / 100 = 114.
        QTest::newRow("57 %") << 200.0 << 57 << 114.0;
        // At 0 % a 4-wide stub still shows, but the last row expects 0 when the bar itself is 0
        // wide, not the stub.
        QTest::newRow("0 % keeps 4") << 200.0 << 0 << 4.0;
        QTest::newRow("full") << 200.0 << 100 << 200.0;
        // 150 % is clamped to the bar's full width of 200.
        QTest::newRow("never past the bar") << 200.0 << 150 << 200.0;
        QTest::newRow("no bar yet") << 0.0 << 50 << 0.0;
    }

    void barFill()
    {
        QFETCH(double, barWidth);
        QFETCH(int, percentage);
        QFETCH(double, fill);
        QCOMPARE(BatteryCardRules::barFillWidth(barWidth, percentage), fill);
    }

    void qmlCardShowsTheReading()
    {
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(320, 120);
        QQmlComponent component(&engine);
        component.setData("import Vorel\nBatteryExpandedView { width: 300 }\n", QUrl(QStringLiteral("qrc:/test/battery.qml")));
        // createWithInitialProperties sets info before the component completes, so the first
        // bindings already see 57 %, charging and 3900 s. Locals are destroyed in reverse order,
        // so the card goes before the window and the engine.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("info"), QVariantMap{{QStringLiteral("percentage"), 57},
                                                  {QStringLiteral("isCharging"), true},
                                                  {QStringLiteral("timeRemaining"), 3900.0}}}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *card = qobject_cast<QQuickItem *>(object.get());
        // setParentItem only makes the card a visual child of the window's content item; the
        // unique_ptr still owns it.
        card->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // findChild searches recursively by objectName, so these names must match the objectName
        // values set in the QML.
        auto find = [&](const char *name) { return card->findChild<QQuickItem *>(QLatin1String(name)); };
        QCOMPARE(find("percentage")->property("text").toString(), QStringLiteral("57"));
        QCOMPARE(find("statusLine")->property("text").toString(),
                 QStringLiteral("Charging on AC Power \u00B7 1 h 5 min to full"));
        QCOMPARE(find("levelSymbol")->property("name").toString(), QStringLiteral("battery.100.bolt"));
        QCOMPARE(find("levelSymbol")->property("color").value<QColor>(), StandardColors::green());
        // QTRY_COMPARE keeps processing events until the width matches or times out. 171 is 57 %
        // of 300, the card's width.
        QTRY_COMPARE(find("levelFill")->width(), 171.0);
        QVERIFY(!find("lowPowerBadge")->isVisible());  // no power-profiles daemon here

        // The new map has no timeRemaining, so the line falls back to plain On battery. 0 % leaves
        // the 4-wide stub that barFill expects.
        card->setProperty("info", QVariantMap{{QStringLiteral("percentage"), 0}, {QStringLiteral("isCharging"), false}});
        QCOMPARE(find("statusLine")->property("text").toString(), QStringLiteral("On battery"));
        QTRY_COMPARE(find("levelFill")->width(), 4.0);
    }
};

QTEST_MAIN(TestBatteryCard)
#include "tst_batterycard.moc"
