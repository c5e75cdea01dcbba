/*
 * Tests the compact island view at two levels: the static CompactGlyphRules functions, which turn
 * a QVariant activity into leading and trailing glyphs, wing geometry around the notch and
 * charging flips, and the CompactActivityView QML component that applies them. Helpers in the
 * anonymous namespace build Activity values wrapped in QVariant, all stamped with the fixed kNow,
 * and trailing() is also given kNow, so countdowns such as "in 5m" come out the same on every run.
 * Each *_data table feeds a slot that fetches its columns and compares them with the rules. The
 * view slots load the component into a 400×100 harness and read its named wings and glyphs.
 */
#include "Core/StandardColors.h"
#include "Activities/Activity.h"
#include "UI/Island/CompactGlyphRules.h"
#include "UI/NumericTextRoll.h"
#include "fakes/QmlViewHarness.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

using Rules = CompactGlyphRules;

namespace {

// Alias so that lookups read as findItem(root, objectName).
constexpr auto findItem = &QmlViewHarness::findItem;

// One fixed UTC instant stands in for the current time, so relative times never depend on the wall
// clock.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 30), QTimeZone::utc());

// Every helper below goes through here, so all test activities share kind custom, normal priority
// and the kNow timestamp, and they differ only in id and payload.
QVariant activityMap(const QString &id, ActivityPayload payload)
{
    return QVariant::fromValue(Activity{id, ActivityKind::custom, ActivityPriority::normal, kNow, std::move(payload)});
}

// The id defaults to the battery service's; chargingFlips passes another id to show that a flip
// only counts within the same activity.
QVariant battery(int percentage, bool charging, const QString &id = ActivityIds::battery)
{
    return activityMap(id, BatteryInfo{percentage, charging, std::nullopt});
}

// The meeting starts 5 minutes after kNow and lasts 30, which gives the "in 5m" countdown; the
// colour is optional so the purple fallback can be tested.
QVariant meeting(std::optional<QColor> color)
{
    CalendarEventInfo e;
    e.title = QStringLiteral("Design review");
    e.start = kNow.addSecs(5 * 60);
    e.end = kNow.addSecs(35 * 60);
    e.color = color;
    return activityMap(ActivityIds::calendar, e);
}

// With no temperature the payload carries no info at all, which is the "no forecast" case; code
// and isDay only matter when info is present.
QVariant weather(std::optional<double> temperature, qint64 code = 0, bool isDay = true)
{
    WeatherPayload p;
    if (temperature) {
        WeatherInfo info;
        info.place = QStringLiteral("Lyon");
        info.temperature = *temperature;
        info.code = code;
        info.isDay = isDay;
        p.info = info;
    }
    return activityMap(ActivityIds::weather, p);
}

// All devices share the same id and name and differ only in kind and optional level, so the rules
// can only tell them apart by those two fields.
ConnectedDeviceInfo device(ConnectedDeviceInfo::Kind kind, std::optional<int> level)
{
    return {QStringLiteral("id"), QStringLiteral("Device"), kind, level, std::nullopt, true};
}

QVariant devices(const QList<ConnectedDeviceInfo> &list)
{
    return activityMap(ActivityIds::devices, DevicesPayload{list});
}

QVariant nowPlaying(bool playing)
{
    NowPlayingInfo info;
    info.title = QStringLiteral("Song");
    info.artist = QStringLiteral("Band");
    info.isPlaying = playing;
    return activityMap(ActivityIds::nowPlaying, info);
}

QVariant clipboard(int count)
{
    ClipboardInfo info;
    info.latest = QStringLiteral("hello");
    info.count = count;
    return activityMap(ActivityIds::clipboard, info);
}

// The view slot expects the focus clock to read 15:00 for this payload.
QVariant focus()
{
    return activityMap(ActivityIds::focus, FocusInfo{FocusPhase::work, 900, 1500, true, 1});
}

// A payload with no glyph of its own, used to check the fallbacks on both sides.
QVariant generic()
{
    return activityMap(QStringLiteral("upload"),
                       GenericPayload{QStringLiteral("arrow.up"), QStringLiteral("Upload"), std::nullopt, 0.5});
}

// The symbol of a device kind, as the devices service names it.
QString symbolOf(ConnectedDeviceInfo::Kind kind) { return ConnectedDeviceInfo::symbolFor(kind); }

} // namespace

class TestCompactView : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    // Loads into the shared harness under the object name compact. The width of 276 with a
    // 180-wide virtual notch gives wings of 88.5 each, which everyPayloadLoadsQuietly checks.
    QQuickItem *load(const QVariantMap &props, bool show = true)
    {
        // Shaped like the island's container, which gives the view a `payload` of its own.
        return m_view->load(
            "import Vorel\nCompactActivityView { width: 276; height: 32; property var payload: ({ key: 1 }) }\n",
            props, QStringLiteral("compact"), show);
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(400, 100));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    void cleanup()
    {
        // Unlike the phase glyph test, cleanup does not check warnings, so the view slots that
        // care check the log themselves.
        m_view.reset();
    }

    void wings_data()
    {
        QTest::addColumn<double>("notchWidth");
        QTest::addColumn<bool>("physical");
        QTest::addColumn<double>("islandWidth");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("wing");
        // Each wing is half of what is left beside the gap. A physical notch of 200 in 296 gives
        // (296 − 200) / 2 = 48. A virtual 180 notch makes a gap of 99, so 276 gives (276 − 99) / 2
        // = 88.5 and 180 gives (180 − 99) / 2 = 40.5.
        QTest::newRow("physical 200") << 200.0 << true << 296.0 << 200.0 << 48.0;
        QTest::newRow("physical 200, yielding") << 200.0 << true << 200.0 << 200.0 << 0.0;
        QTest::newRow("virtual 180") << 180.0 << false << 276.0 << 99.0 << 88.5;
        QTest::newRow("virtual 180, yielding") << 180.0 << false << 180.0 << 99.0 << 40.5;
        // A negative leftover clamps to a zero wing, and a NaN island width also gives 0 rather
        // than NaN, while the gap stays that of the notch.
        QTest::newRow("island narrower than the gap") << 200.0 << true << 120.0 << 200.0 << 0.0;
        QTest::newRow("island width not a number") << 180.0 << false << qQNaN() << 99.0 << 0.0;
    }

    void wings()
    {
        QFETCH(double, notchWidth);
        QFETCH(bool, physical);
        QFETCH(double, islandWidth);
        QFETCH(double, gap);
        QFETCH(double, wing);
        const NotchGeometry notch{notchWidth, 32, physical};
        // Wings is compared as a whole, so both gap and wing must match exactly.
        QCOMPARE(Rules::wings(notch, islandWidth), (Rules::Wings{gap, wing}));
    }

    void notchFromMalformedMaps()
    {
        // A null variant falls back to the virtual notch, and so does a map whose width is not
        // numeric, whose height is negative and whose flag is an int; an int width and a double
        // height are accepted.
        QCOMPARE(Rules::notchFrom(QVariant()), NotchGeometry::virtualNotch());
        QCOMPARE(Rules::notchFrom(QVariantMap{{"width", "wide"}, {"height", -3}, {"hasPhysicalNotch", 1}}),
                 NotchGeometry::virtualNotch());
        QCOMPARE(Rules::notchFrom(QVariantMap{{"width", 200}, {"height", 38.0}, {"hasPhysicalNotch", true}}),
                 (NotchGeometry{200, 38, true}));
    }

    void leading_data()
    {
        using K = ConnectedDeviceInfo::Kind;
        QTest::addColumn<QVariant>("activity");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("opacity");
        const QColor white = StandardColors::white();
        // The fallback is circle.fill at opacity 0.001, nearly invisible but still present.
        // Generic payloads and a map that only looks like an activity fall back the same way.
        QTest::newRow("no activity") << QVariant() << "symbol" << "circle.fill" << white << 0.001;
        QTest::newRow("generic") << generic() << "symbol" << "circle.fill" << white << 0.001;
        QTest::newRow("not an activity") << QVariant(QVariantMap{{"case", "battery"}}) << "symbol" << "circle.fill" << white << 0.001;
        // Now playing uses the artwork kind and has no symbol name.
        QTest::newRow("now playing") << nowPlaying(true) << "artwork" << "" << white << 1.0;
        // Charging shows a green bolt; on battery, 57% shows battery.75 in white.
        QTest::newRow("battery charging") << battery(57, true) << "symbol" << "bolt.fill" << StandardColors::green() << 1.0;
        QTest::newRow("battery on battery") << battery(57, false) << "symbol" << "battery.75" << white << 1.0;
        // Bluetooth shows airpods.pro whatever icon string its payload carries.
        QTest::newRow("bluetooth ignores its icon")
            << activityMap(QStringLiteral("bt"), BluetoothDeviceInfo{QStringLiteral("Keys"), QStringLiteral("keyboard"), 50})
            << "symbol" << "airpods.pro" << white << 1.0;
        // The leading calendar symbol is red even when the event has a colour; only the trailing
        // countdown uses the event's colour.
        QTest::newRow("calendar ignores its colour")
            << meeting(QColor(Qt::blue)) << "symbol" << "calendar" << StandardColors::red() << 1.0;
        QTest::newRow("clipboard") << clipboard(3) << "symbol" << "doc.on.clipboard.fill" << StandardColors::cyan() << 1.0;
        QTest::newRow("weather, clear day") << weather(21.5, 0, true) << "symbol" << "sun.max.fill" << StandardColors::yellow() << 1.0;
        QTest::newRow("weather, rain") << weather(12, 61) << "symbol" << "cloud.rain.fill" << StandardColors::cyan() << 1.0;
        QTest::newRow("weather, no forecast") << weather(std::nullopt) << "symbol" << "cloud.fill" << white << 1.0;
        // For devices, the first device's kind picks the symbol, in teal; an empty list still
        // shows a generic devices symbol rather than the fallback.
        QTest::newRow("devices, phone first")
            << devices({device(K::iphone, 20), device(K::headphones, 90)}) << "symbol" << symbolOf(K::iphone)
            << StandardColors::teal() << 1.0;
        QTest::newRow("devices, empty") << devices({}) << "symbol" << "macbook.and.iphone" << StandardColors::teal() << 1.0;
        // Focus gets a kind of its own and no symbol name.
        QTest::newRow("focus") << focus() << "focus" << "" << white << 1.0;
        QTest::newRow("system stats")
            << activityMap(ActivityIds::systemStats, SystemStatsPayload{}) << "symbol"
            << "gauge.with.dots.needle.67percent" << StandardColors::teal() << 1.0;
    }

    void leading()
    {
        QFETCH(QVariant, activity);
        QFETCH(QString, kind);
        QFETCH(QString, symbol);
        QFETCH(QColor, color);
        QFETCH(double, opacity);
        // activityOf is the single entry point for raw variants, including malformed ones, so
        // leading never sees a raw QVariant.
        const Rules::Leading glyph = Rules::leading(Rules::activityOf(activity));
        QCOMPARE(Rules::toString(glyph.kind), kind);
        QCOMPARE(glyph.symbol, symbol);
        QCOMPARE(glyph.color, color);
        QCOMPARE(glyph.opacity, opacity);
    }

    void trailing_data()
    {
        using K = ConnectedDeviceInfo::Kind;
        QTest::addColumn<QVariant>("activity");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<QString>("transition");
        const QColor white = StandardColors::white();
        const QColor green = StandardColors::green();
        // The empty trailing glyph is kind none, no text, white, size 13 and no transition, and
        // rows below that show nothing expect exactly these defaults.
        QTest::newRow("no activity") << QVariant() << "none" << "" << white << 13.0 << "none";
        QTest::newRow("generic") << generic() << "none" << "" << white << 13.0 << "none";
        QTest::newRow("system stats") << activityMap(ActivityIds::systemStats, SystemStatsPayload{}) << "none" << "" << white << 13.0 << "none";
        QTest::newRow("playing") << nowPlaying(true) << "equalizer" << "" << green << 13.0 << "none";
        QTest::newRow("paused") << nowPlaying(false) << "none" << "" << white << 13.0 << "none";
        // The battery figure is green whether or not it charges, and it counts up; a level outside
        // 0 to 100 shows nothing at all.
        QTest::newRow("battery charging") << battery(57, true) << "text" << "57%" << green << 13.0 << "countsUp";
        QTest::newRow("battery on battery") << battery(57, false) << "text" << "57%" << green << 13.0 << "countsUp";
        QTest::newRow("battery level above 100") << battery(150, false) << "none" << "" << white << 13.0 << "none";
        QTest::newRow("battery level below 0") << battery(-1, false) << "none" << "" << white << 13.0 << "none";
        // The meeting starts 5 minutes after kNow, giving "in 5m" at size 11 counting down, in its
        // own colour if set and purple otherwise.
        QTest::newRow("meeting without colour") << meeting(std::nullopt) << "text" << "in 5m" << StandardColors::purple() << 11.0 << "countsDown";
        QTest::newRow("meeting with its colour") << meeting(QColor(0x12, 0x34, 0x56)) << "text" << "in 5m" << QColor(0x12, 0x34, 0x56) << 11.0 << "countsDown";
        // Without start and end dates there is nothing to count down to, so nothing is shown.
        QTest::newRow("meeting without dates")
            << activityMap(ActivityIds::calendar, CalendarEventInfo{QStringLiteral("x"), {}, {}, {}, {}, {}})
            << "none" << "" << white << 13.0 << "none";
        // Clipboard shows its item count in cyan and does not roll.
        QTest::newRow("clipboard") << clipboard(7) << "text" << "7" << StandardColors::cyan() << 11.0 << "none";
        // Temperatures round half away from zero: 21.5 gives 22, −0.5 gives −1 and 2.4 gives 2.
        // −0.4 rounds to zero and must print 0, not −0.
        QTest::newRow("weather 21.5") << weather(21.5) << "text" << "22°C" << white << 11.0 << "countsUp";
        QTest::newRow("weather -0.5") << weather(-0.5) << "text" << "-1°C" << white << 11.0 << "countsUp";
        QTest::newRow("weather 2.4") << weather(2.4) << "text" << "2°C" << white << 11.0 << "countsUp";
        QTest::newRow("weather -0.4 is no negative zero") << weather(-0.4) << "text" << "0°C" << white << 11.0 << "countsUp";
        // NaN, infinity and 1e300, which is beyond the 64-bit integer range, all show nothing
        // rather than a broken figure.
        QTest::newRow("weather NaN") << weather(qQNaN()) << "none" << "" << white << 13.0 << "none";
        QTest::newRow("weather infinite") << weather(qInf()) << "none" << "" << white << 13.0 << "none";
        QTest::newRow("weather beyond 64 bits") << weather(1e300) << "none" << "" << white << 13.0 << "none";
        QTest::newRow("weather, no forecast") << weather(std::nullopt) << "none" << "" << white << 13.0 << "none";
        // The first device's level decides the text: 20 shows red and 21 green, so 20 is the
        // highest red level.
        QTest::newRow("devices, first at 20")
            << devices({device(K::iphone, 20), device(K::headphones, 90)}) << "text" << "20%" << StandardColors::red() << 11.0 << "none";
        QTest::newRow("devices, first at 21") << devices({device(K::iphone, 21)}) << "text" << "21%" << green << 11.0 << "none";
        // When the first device has no level, the text becomes the device count ("2") in teal, but
        // a lone device without a level shows nothing.
        QTest::newRow("devices, first without level")
            << devices({device(K::watch, std::nullopt), device(K::keyboard, 80)}) << "text" << "2" << StandardColors::teal() << 11.0 << "none";
        QTest::newRow("devices, one without level") << devices({device(K::watch, std::nullopt)}) << "none" << "" << white << 13.0 << "none";
        QTest::newRow("devices, empty") << devices({}) << "none" << "" << white << 13.0 << "none";
        // A level of 150 counts as no level, so this falls through to the count, just like a
        // missing level.
        QTest::newRow("devices, level out of range counts as absent")
            << devices({device(K::mouse, 150), device(K::keyboard, std::nullopt)})
            << "text" << "2" << StandardColors::teal() << 11.0 << "none";
        // Focus hands its trailing side to a focus clock with no text of its own.
        QTest::newRow("focus") << focus() << "focusClock" << "" << white << 13.0 << "none";
        QTest::newRow("bluetooth") << activityMap(QStringLiteral("bt"), BluetoothDeviceInfo{QStringLiteral("Pods"), QStringLiteral("airpods"), 80})
                                   << "none" << "" << white << 13.0 << "none";
    }

    void trailing()
    {
        QFETCH(QVariant, activity);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QFETCH(double, fontSize);
        QFETCH(QString, transition);
        // trailing takes kNow explicitly because the meeting countdown depends on it.
        const Rules::Trailing glyph = Rules::trailing(Rules::activityOf(activity), kNow);
        QCOMPARE(Rules::toString(glyph.kind), kind);
        QCOMPARE(glyph.text, text);
        QCOMPARE(glyph.color, color);
        QCOMPARE(glyph.fontSize, fontSize);
        QCOMPARE(Rules::toString(glyph.transition), transition);
    }

    void trailingFonts()
    {
        // The battery keeps the row's semibold font; the small figures are bold, the
        // temperature in the rounded design, and only the countdown shrinks before it is cut.
        QCOMPARE(Rules::trailing(Rules::activityOf(battery(57, true)), kNow).fontWeight, int(QFont::DemiBold));
        QCOMPARE(Rules::trailing(Rules::activityOf(clipboard(7)), kNow).fontWeight, int(QFont::Bold));
        QVERIFY(Rules::trailing(Rules::activityOf(weather(3)), kNow).rounded);
        const Rules::Trailing countdown = Rules::trailing(Rules::activityOf(meeting(std::nullopt)), kNow);
        // Only the countdown may shrink to fit, and 0.8 is the smallest scale it may reach.
        QVERIFY(countdown.shrinksToFit);
        QCOMPARE(countdown.minimumScale, 0.8);
        QVERIFY(!Rules::trailing(Rules::activityOf(clipboard(7)), kNow).shrinksToFit);
    }

    void chargingFlips_data()
    {
        QTest::addColumn<QVariant>("previous");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<bool>("flipped");
        // A flip needs a battery activity with the same id before and after, with charging
        // changed. A level change alone, a first showing with a null previous, another id, another
        // case, or a previous map that is not a real Activity all give no flip.
        QTest::newRow("plugged in") << battery(57, false) << battery(57, true) << true;
        QTest::newRow("unplugged") << battery(80, true) << battery(80, false) << true;
        QTest::newRow("level only") << battery(57, true) << battery(58, true) << false;
        QTest::newRow("first showing") << QVariant() << battery(57, true) << false;
        QTest::newRow("another activity") << battery(57, false) << battery(57, true, QStringLiteral("other")) << false;
        QTest::newRow("from another case") << clipboard(2) << battery(57, true) << false;
        QTest::newRow("not an activity before")
            << QVariant(QVariantMap{{"id", ActivityIds::battery}, {"case", "battery"}})
            << battery(57, true) << false;
    }

    void chargingFlips()
    {
        QFETCH(QVariant, previous);
        QFETCH(QVariant, current);
        QFETCH(bool, flipped);
        QCOMPARE(Rules::chargingFlipped(Rules::activityOf(previous), Rules::activityOf(current)), flipped);
    }

    // The battery symbol bounces when charging starts or stops under the eyes of the user,
    // never when a view first appears, and not for another activity in the same place.
    void bounceOnlyOnAChargingFlip()
    {
        QQuickItem *view = load({{"activity", battery(57, false)}});
        QVERIFY(view);
        // Letting the load settle proves that the first showing does not bounce.
        QCoreApplication::processEvents();
        QCOMPARE(view->property("bounceCount").toInt(), 0);

        view->setProperty("activity", battery(57, true));
        // The bounce is counted at once on setProperty, and bouncing stays true until the bounce
        // ends, which QTRY waits for.
        QCOMPARE(view->property("bounceCount").toInt(), 1);
        QVERIFY(view->property("bouncing").toBool());
        QTRY_VERIFY(!view->property("bouncing").toBool());

        // A new level rolls the figure up but does not bounce the symbol.
        view->setProperty("activity", battery(58, true));
        QCOMPARE(view->property("bounceCount").toInt(), 1);
        QQuickItem *figure = findItem(view, QStringLiteral("trailingText"));
        QVERIFY(figure);
        QCOMPARE(figure->property("text").toString(), QStringLiteral("58%"));
        // 57 to 58 rolls the figure exactly once, upward.
        QCOMPARE(figure->property("rollCount").toInt(), 1);
        QVERIFY(!figure->property("countsDown").toBool());

        // Charging stops here, but the id differs, so there is no bounce.
        view->setProperty("activity", battery(58, false, QStringLiteral("another")));
        QCOMPARE(view->property("bounceCount").toInt(), 1);

        // A new view that is already charging starts at 0 bounces.
        QQuickItem *fresh = load({{"activity", battery(57, true)}});
        QVERIFY(fresh);
        QCoreApplication::processEvents();
        QCOMPARE(fresh->property("bounceCount").toInt(), 0);

        // Off screen nothing moves.
        QQuickItem *hidden = load({{"activity", battery(57, false)}}, false);
        // A flip while hidden is not counted.
        hidden->setProperty("activity", battery(57, true));
        QCOMPARE(hidden->property("bounceCount").toInt(), 0);
        // Checked here because cleanup does not check warnings.
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }

    // Every payload, and every kind of malformed map, loads without a message in the log; the
    // wings sit either side of the gap and hold the glyphs the rules name.
    void everyPayloadLoadsQuietly_data()
    {
        using K = ConnectedDeviceInfo::Kind;
        QTest::addColumn<QVariant>("activity");
        QTest::addColumn<bool>("hasTrailing");
        // A 30×30 artwork, so in that one row the artwork glyph receives a valid image.
        QImage art(30, 30, QImage::Format_ARGB32);
        art.fill(Qt::red);
        NowPlayingInfo withArt;
        withArt.isPlaying = true;
        withArt.artwork = art;
        QTest::newRow("nothing") << QVariant() << false;
        QTest::newRow("empty map") << QVariant(QVariantMap()) << false;
        QTest::newRow("not a map") << QVariant(42) << false;
        // A payload field that is not a map must load quietly with no trailing glyph.
        QTest::newRow("payload not a map") << QVariant(QVariantMap{{"case", "battery"}, {"payload", 5}}) << false;
        QTest::newRow("now playing with artwork") << QVariant(activityMap(ActivityIds::nowPlaying, withArt)) << true;
        QTest::newRow("now playing paused") << QVariant(nowPlaying(false)) << false;
        QTest::newRow("battery") << QVariant(battery(57, true)) << true;
        QTest::newRow("bluetooth")
            << QVariant(activityMap(QStringLiteral("bt"), BluetoothDeviceInfo{QStringLiteral("P"), QStringLiteral("airpods"), 9})) << false;
        QTest::newRow("calendar") << QVariant(meeting(std::nullopt)) << true;
        QTest::newRow("clipboard") << QVariant(clipboard(4)) << true;
        QTest::newRow("weather") << QVariant(weather(18.2, 3)) << true;
        QTest::newRow("weather without forecast") << QVariant(weather(std::nullopt)) << false;
        QTest::newRow("devices") << QVariant(devices({device(K::airpodsPro, 64), device(K::mouse, 10)})) << true;
        QTest::newRow("focus") << QVariant(focus()) << true;
        QTest::newRow("generic") << QVariant(generic()) << false;
        QTest::newRow("system stats") << QVariant(activityMap(ActivityIds::systemStats, SystemStatsPayload{})) << false;
        WeatherInfo longUnit;
        longUnit.temperature = 20;
        longUnit.unit = QString(500, u'F');
        // Even a 500-character unit must fit inside the trailing wing, which the width check after
        // loading enforces.
        QTest::newRow("a 500-character unit") << activityMap(ActivityIds::weather, WeatherPayload{longUnit}) << true;
    }

    void everyPayloadLoadsQuietly()
    {
        QFETCH(QVariant, activity);
        QFETCH(bool, hasTrailing);
        // A 180-wide virtual notch in the 276-wide view gives a gap of 99 and wings of 88.5, so
        // the right wing starts at 88.5 + 99.
        const QVariantMap notch{{"width", 180}, {"height", 32}, {"hasPhysicalNotch", false}};
        QQuickItem *view = load({{"activity", activity}, {"notch", notch}});
        QVERIFY(view);
        QCoreApplication::processEvents();

        QQuickItem *left = findItem(view, QStringLiteral("leadingWing"));
        QQuickItem *right = findItem(view, QStringLiteral("trailingWing"));
        QCOMPARE(left->x(), 0.0);
        QCOMPARE(left->width(), 88.5);
        QCOMPARE(right->x(), 88.5 + 99);
        QCOMPARE(right->width(), 88.5);
        // The leading glyph always holds one child, and the trailing glyph has children only when
        // the row expects a trailing glyph.
        QVERIFY(findItem(view, QStringLiteral("leadingGlyph"))->childItems().size() == 1);
        QQuickItem *trailing = findItem(view, QStringLiteral("trailingGlyph"));
        QCOMPARE(!trailing->childItems().isEmpty(), hasTrailing);
        if (hasTrailing)
            QVERIFY(trailing->width() <= right->width());
        // The glyphs that draw the payload themselves receive it.
        if (QQuickItem *art = findItem(view, QStringLiteral("artworkGlyph")))
            QCOMPARE(art->property("image").isValid(), QByteArray(QTest::currentDataTag()) == "now playing with artwork");
        if (QQuickItem *clock = findItem(view, QStringLiteral("focusClock")))
            QCOMPARE(clock->property("text").toString(), QStringLiteral("15:00"));

        // A malformed notch falls back to the virtual one; an island too narrow for its gap
        // leaves its wings empty.
        view->setProperty("notch", QVariant(QStringLiteral("wide")));
        // The string "wide" is not a notch map, so the virtual notch and its 88.5 wings stay.
        QCOMPARE(left->width(), 88.5);
        // At width 80, (80 − 99) / 2 is negative, so the wings clamp to 0 and both are hidden.
        view->setWidth(80);
        QCOMPARE(left->width(), 0.0);
        QVERIFY(!left->isVisible());
        QVERIFY(!right->isVisible());
        // Pending events are processed first so that warnings raised by the late changes are in
        // the log before it is checked.
        QCoreApplication::processEvents();
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }
};

QTEST_MAIN(TestCompactView)
#include "tst_compactview.moc"
