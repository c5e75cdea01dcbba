/*
 * Checks IslandFrameMetrics, IslandHeader and CarouselDots as pure functions. The checks cover the
 * island's size, corner radius, shadow and hover scale per state, and the expanded card's size per
 * payload. They also cover how today's meetings are counted, the header's title and status per
 * payload, and which carousel dots show and in what order. Helpers in the anonymous namespace
 * build minimal payloads that set only the fields a rule reads. Most tests are data-driven, with a
 * _data table feeding expected sizes and strings to a slot that calls one function.
 */
#include "UI/Island/CarouselDots.h"
#include "UI/Island/IslandFrameMetrics.h"
#include "UI/Island/IslandHeader.h"

#include <QTest>
#include <QTimeZone>

// These three types appear as QTest data columns and must be registered metatypes.
Q_DECLARE_METATYPE(IslandState)
Q_DECLARE_METATYPE(ActivityPayload)
Q_DECLARE_METATYPE(NotchGeometry)

namespace {

// The expected sizes below assume the virtual notch is 180 by 32; kPhysical is a 200 by 38 notch
// with its flag set.
const NotchGeometry kVirtual = NotchGeometry::virtualNotch();  // 180 x 32
const NotchGeometry kPhysical{200, 38, true};

ConnectedDeviceInfo device(bool linked)
{
    ConnectedDeviceInfo d;
    d.name = QStringLiteral("Pods");
    d.isLinkActive = linked;
    return d;
}

// Appends the linked devices before the unlinked ones, all named Pods, so a row chooses how many
// of the devices are linked.
DevicesPayload devices(int linked, int unlinked)
{
    DevicesPayload p;
    for (int i = 0; i < linked; ++i)
        p.devices.append(device(true));
    for (int i = 0; i < unlinked; ++i)
        p.devices.append(device(false));
    return p;
}

// A titled track whose duration decides whether a scrubber is counted; the optional label becomes
// the header's status.
NowPlayingInfo track(double duration, std::optional<QString> label = std::nullopt)
{
    NowPlayingInfo info;
    info.title = QStringLiteral("Song");
    info.duration = duration;
    info.sourceLabel = std::move(label);
    return info;
}

FocusInfo focus(FocusPhase phase, double remaining, double total, bool running)
{
    FocusInfo f;
    f.phase = phase;
    f.remaining = remaining;
    f.total = total;
    f.isRunning = running;
    return f;
}

ClipboardInfo clipboard(int count)
{
    ClipboardInfo c;
    c.count = count;
    return c;
}

// Without a place, the payload keeps no WeatherInfo at all, which the size and header rows treat
// as having no forecast.
WeatherPayload weather(std::optional<QString> place)
{
    WeatherPayload p;
    if (place) {
        p.info = WeatherInfo{};
        p.info->place = *place;
    }
    return p;
}

// Every activity gets low priority and a generic payload whatever its kind. Only id, kind and the
// start second past a fixed UTC time matter to the dot tests.
Activity activity(const QString &id, ActivityKind kind, int startSecond)
{
    return Activity{id, kind, ActivityPriority::low,
                    QDateTime(QDate(2026, 1, 1), QTime(9, 0, startSecond), QTimeZone::utc()),
                    GenericPayload{}};
}

// Builds a meeting titled Meeting; its end is start plus minutes × 60 seconds.
CalendarEventInfo meetingAt(const QDateTime &start, int minutes)
{
    CalendarEventInfo e;
    e.title = QStringLiteral("Meeting");
    e.start = start;
    e.end = start.addSecs(minutes * 60);
    return e;
}

} // namespace

class TestIslandFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Hidden takes the notch's own size and has no shadow. Compact adds 48 on each side, 180 + 96
    // = 276, unless it yields to the menu bar. Medium never goes below 380 by 72, and a 230-wide
    // notch pushes it to 420. The shadow radius is 11 up to medium and 20 for expanded and hud.
    void sizeRadiusAndShadowByState_data()
    {
        QTest::addColumn<IslandState>("state");
        QTest::addColumn<NotchGeometry>("notch");
        QTest::addColumn<bool>("yielding");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("shadowOpacity");
        QTest::addColumn<double>("shadowRadius");
        QTest::addColumn<double>("shadowY");
        using S = IslandState;
        QTest::newRow("hidden: exactly the virtual notch, no shadow")
            << S::hidden << kVirtual << false << QSizeF(180, 32) << 18.0 << 0.0 << 11.0 << 0.0;
        QTest::newRow("compact: wings of 48 each side")
            << S::compact << kVirtual << false << QSizeF(276, 32) << 18.0 << 0.26 << 11.0 << 6.0;
        QTest::newRow("compact yielding to the menu bar: no wings")
            << S::compact << kVirtual << true << QSizeF(180, 32) << 18.0 << 0.26 << 11.0 << 6.0;
        QTest::newRow("medium at its minimum width")
            << S::medium << kVirtual << false << QSizeF(380, 72) << 20.0 << 0.26 << 11.0 << 6.0;
        QTest::newRow("medium around a wide notch")
            << S::medium << NotchGeometry{230, 32, true} << false << QSizeF(420, 72) << 20.0
            << 0.26 << 11.0 << 6.0;
        QTest::newRow("expanded, nothing focused")
            << S::expanded << kVirtual << false << QSizeF(340, 88) << 28.0 << 0.26 << 20.0 << 6.0;
        QTest::newRow("hud")
            << S::hud << kPhysical << false << QSizeF(560, 190) << 28.0 << 0.26 << 20.0 << 6.0;
        QTest::newRow("hidden around a physical notch")
            << S::hidden << kPhysical << false << QSizeF(200, 38) << 21.0 << 0.0 << 11.0 << 0.0;
    }
    // Only the notch and the yielding flag are set, so expanded gets the size it takes with
    // nothing focused.
    void sizeRadiusAndShadowByState()
    {
        QFETCH(IslandState, state);
        QFETCH(NotchGeometry, notch);
        QFETCH(bool, yielding);
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        QFETCH(double, shadowOpacity);
        QFETCH(double, shadowRadius);
        QFETCH(double, shadowY);
        IslandFrameMetrics::SizeInputs in;
        in.notch = notch;
        in.yieldingMenuBar = yielding;
        QCOMPARE(IslandFrameMetrics::size(state, in), size);
        QCOMPARE(IslandFrameMetrics::cornerRadius(state, notch), radius);
        // Shadow is compared as a whole struct, so opacity, radius and vertical offset must all
        // match.
        QCOMPARE(IslandFrameMetrics::shadow(state),
                 (IslandFrameMetrics::Shadow{shadowOpacity, shadowRadius, shadowY}));
    }

    // All rows use the virtual notch. A track with the finite duration 200 is 28 taller, 170
    // against 142; zero, infinite and NaN durations leave no scrubber. The calendar card is 120
    // for zero or one meeting, 146 for two and 190 for three, and six still gives 190.
    void expandedSizeByPayload_data()
    {
        QTest::addColumn<ActivityPayload>("payload");
        QTest::addColumn<int>("meetings");
        QTest::addColumn<int>("stats");
        QTest::addColumn<QSizeF>("size");  // around the virtual 180 x 32 notch
        QTest::newRow("track with a duration") << ActivityPayload(track(200)) << 0 << 0 << QSizeF(430, 170);
        QTest::newRow("track without a duration") << ActivityPayload(track(0)) << 0 << 0 << QSizeF(430, 142);
        QTest::newRow("infinite duration has no scrubber") << ActivityPayload(track(qInf())) << 0 << 0 << QSizeF(430, 142);
        QTest::newRow("NaN duration has no scrubber") << ActivityPayload(track(qQNaN())) << 0 << 0 << QSizeF(430, 142);
        {
            // A browser tab without a duration: Linux browsers have no switch to advise on, so
            // the card shows no hint row and keeps no room for one.
            NowPlayingInfo tab = track(0, QStringLiteral("YouTube"));
            tab.sourceApp = MediaSource::browser;
            QTest::newRow("browser tab without a duration") << ActivityPayload(tab) << 0 << 0 << QSizeF(430, 142);
        }
        QTest::newRow("track of unknown length") << ActivityPayload(track(std::nan(""))) << 0 << 0 << QSizeF(430, 142);
        QTest::newRow("battery") << ActivityPayload(BatteryInfo{}) << 0 << 0 << QSizeF(370, 128);
        QTest::newRow("bluetooth") << ActivityPayload(BluetoothDeviceInfo{}) << 0 << 0 << QSizeF(340, 88);
        QTest::newRow("generic") << ActivityPayload(GenericPayload{}) << 0 << 0 << QSizeF(340, 88);
        QTest::newRow("calendar, no meeting today") << ActivityPayload(CalendarEventInfo{}) << 0 << 0 << QSizeF(430, 120);
        QTest::newRow("calendar, one today") << ActivityPayload(CalendarEventInfo{}) << 1 << 0 << QSizeF(430, 120);
        QTest::newRow("calendar, two today") << ActivityPayload(CalendarEventInfo{}) << 2 << 0 << QSizeF(430, 146);
        QTest::newRow("calendar, three today") << ActivityPayload(CalendarEventInfo{}) << 3 << 0 << QSizeF(430, 190);
        QTest::newRow("calendar, six today") << ActivityPayload(CalendarEventInfo{}) << 6 << 0 << QSizeF(430, 190);
        QTest::newRow("clipboard") << ActivityPayload(clipboard(3)) << 0 << 0 << QSizeF(600, 180);
        QTest::newRow("weather with a forecast") << ActivityPayload(weather(QStringLiteral("Oslo"))) << 0 << 0 << QSizeF(440, 180);
        WeatherPayload withDays = weather(QStringLiteral("Oslo"));
        withDays.info->daily = {WeatherInfo::Day{}, WeatherInfo::Day{}};
        QTest::newRow("weather with days after today") << ActivityPayload(withDays) << 0 << 0 << QSizeF(440, 211);
        QTest::newRow("weather without a forecast") << ActivityPayload(weather(std::nullopt)) << 0 << 0 << QSizeF(440, 92);
        // An empty device list gives a 50-high card; seven devices give the height expected for
        // five.
        QTest::newRow("no devices") << ActivityPayload(devices(0, 0)) << 0 << 0 << QSizeF(400, 50);
        QTest::newRow("seven devices count as five") << ActivityPayload(devices(2, 5)) << 0 << 0 << QSizeF(400, 220);
        QTest::newRow("focus") << ActivityPayload(FocusInfo{}) << 0 << 0 << QSizeF(408, 140);
        // With no statistic on, the system card is sized as for one. Three statistics widen it to
        // 429, four fill one row at 564, and a fifth adds a second row, 198 high.
        QTest::newRow("system, no statistic on: sized as one") << ActivityPayload(SystemStatsPayload{}) << 0 << 0 << QSizeF(330, 126);
        QTest::newRow("system, four: one row") << ActivityPayload(SystemStatsPayload{}) << 0 << 4 << QSizeF(564, 126);
        QTest::newRow("system, five: two rows") << ActivityPayload(SystemStatsPayload{}) << 0 << 5 << QSizeF(564, 198);
        QTest::newRow("system, three") << ActivityPayload(SystemStatsPayload{}) << 0 << 3 << QSizeF(429, 126);
    }
    // in.focused points at the fetched local, which outlives the size call. Rows that are not
    // calendar or system cards pass 0 for meetings and stats.
    void expandedSizeByPayload()
    {
        QFETCH(ActivityPayload, payload);
        QFETCH(int, meetings);
        QFETCH(int, stats);
        QFETCH(QSizeF, size);
        IslandFrameMetrics::SizeInputs in;
        in.notch = kVirtual;
        in.focused = &payload;
        in.todaysMeetings = meetings;
        in.enabledHudStats = stats;
        QCOMPARE(IslandFrameMetrics::size(IslandState::expanded, in), size);
    }

    // A 400-wide notch does not widen the system card past 564, and eight statistics, two full
    // rows, give a height of 206.
    void systemCardIgnoresTheNotchWidth()
    {
        const ActivityPayload payload = SystemStatsPayload{};
        IslandFrameMetrics::SizeInputs in;
        in.notch = NotchGeometry{400, 40, true};
        in.focused = &payload;
        in.enabledHudStats = 8;
        QCOMPARE(IslandFrameMetrics::size(IslandState::expanded, in), QSizeF(564, 206));
    }

    // Only the compact pill grows under the pointer, to 1.04; every other listed state stays at 1
    // even while hovered.
    void hoverScalesOnlyTheCompactPill_data()
    {
        QTest::addColumn<IslandState>("state");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<double>("scale");
        QTest::newRow("compact under the pointer") << IslandState::compact << true << 1.04;
        QTest::newRow("compact") << IslandState::compact << false << 1.0;
        QTest::newRow("medium under the pointer") << IslandState::medium << true << 1.0;
        QTest::newRow("expanded under the pointer") << IslandState::expanded << true << 1.0;
        QTest::newRow("hidden under the pointer") << IslandState::hidden << true << 1.0;
    }
    void hoverScalesOnlyTheCompactPill()
    {
        QFETCH(IslandState, state);
        QFETCH(bool, hovering);
        QFETCH(double, scale);
        QCOMPARE(IslandFrameMetrics::hoverScale(state, hovering), scale);
    }

    // The three that count are the one later today, the one under way, and the one begun the day
    // before and still running 26 hours later. The meeting tomorrow and the one with a null start
    // are left out.
    void meetingsOfTodayOrUnderWay()
    {
        const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));  // local time
        const QList<CalendarEventInfo> upcoming{
            meetingAt(now.addSecs(3600), 30),                        // later today
            meetingAt(now.addSecs(-600), 30),                        // under way
            meetingAt(now.addDays(-1), 60 * 26),                     // began yesterday, still on
            meetingAt(QDateTime(QDate(2026, 3, 11), QTime(9, 0)), 30),  // tomorrow
            meetingAt(QDateTime(), 30),                              // no start date
        };
        QCOMPARE(IslandFrameMetrics::todaysOrOngoing(upcoming, now), 3);
        QCOMPARE(IslandFrameMetrics::todaysOrOngoing({upcoming[3]}, now), 0);
    }

    // Clipboard status uses item only for exactly one. Devices report the linked count as
    // connected, or the total as paired when none is linked. Focus says Running while running,
    // Paused when stopped with time used and Ready at full length, with the title following the
    // phase. The calendar status is the date passed in, not the meeting's. Bluetooth and generic
    // payloads have no header.
    void headerByPayload_data()
    {
        QTest::addColumn<ActivityPayload>("payload");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::newRow("track with its source") << ActivityPayload(track(1, QStringLiteral("Spotify"))) << true << "Now Playing" << "Spotify";
        QTest::newRow("track without a source") << ActivityPayload(track(1)) << true << "Now Playing" << "";
        QTest::newRow("charging") << ActivityPayload(BatteryInfo{80, true, std::nullopt}) << true << "Battery" << "Charging";
        QTest::newRow("on battery") << ActivityPayload(BatteryInfo{80, false, std::nullopt}) << true << "Battery" << "On battery";
        QTest::newRow("meeting tomorrow still shows today") << ActivityPayload(meetingAt(QDateTime(QDate(2026, 3, 11), QTime(9, 0)), 30)) << true << "Calendar" << "Tue, Mar 10";
        QTest::newRow("no clipboard entry") << ActivityPayload(clipboard(0)) << true << "Clipboard" << "0 items";
        QTest::newRow("one clipboard entry") << ActivityPayload(clipboard(1)) << true << "Clipboard" << "1 item";
        QTest::newRow("two clipboard entries") << ActivityPayload(clipboard(2)) << true << "Clipboard" << "2 items";
        QTest::newRow("weather somewhere") << ActivityPayload(weather(QStringLiteral("Bergen"))) << true << "Weather" << "Bergen";
        QTest::newRow("weather, no forecast") << ActivityPayload(weather(std::nullopt)) << true << "Weather" << "";
        QTest::newRow("devices, two linked") << ActivityPayload(devices(2, 1)) << true << "Devices" << "2 connected";
        QTest::newRow("devices, none linked") << ActivityPayload(devices(0, 3)) << true << "Devices" << "3 paired";
        QTest::newRow("devices, empty") << ActivityPayload(devices(0, 0)) << true << "Devices" << "0 paired";
        QTest::newRow("focus running") << ActivityPayload(focus(FocusPhase::work, 100, 1500, true)) << true << "Focus" << "Running";
        QTest::newRow("focus stopped part-way") << ActivityPayload(focus(FocusPhase::work, 100, 1500, false)) << true << "Focus" << "Paused";
        QTest::newRow("focus at full length") << ActivityPayload(focus(FocusPhase::shortBreak, 300, 300, false)) << true << "Break" << "Ready";
        QTest::newRow("long break") << ActivityPayload(focus(FocusPhase::longBreak, 900, 900, false)) << true << "Long break" << "Ready";
        QTest::newRow("system") << ActivityPayload(SystemStatsPayload{}) << true << "System" << "Live";
        QTest::newRow("bluetooth has none") << ActivityPayload(BluetoothDeviceInfo{}) << false << "" << "";
        QTest::newRow("generic has none") << ActivityPayload(GenericPayload{}) << false << "" << "";
    }
    void headerByPayload()
    {
        QFETCH(ActivityPayload, payload);
        QFETCH(bool, present);
        QFETCH(QString, title);
        QFETCH(QString, status);
        // A fixed US English locale keeps the weekday and month names stable for the calendar row.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const auto header = IslandHeader::forPayload(payload, QDate(2026, 3, 10), english);
        QCOMPARE(header.has_value(), present);
        if (header)
            QCOMPARE(*header, (IslandHeader{title, status}));
    }

    // A header exists only in the expanded state and only with an activity; medium, hud and a
    // missing activity all give none.
    void headerOnlyWhenExpandedOnAnActivity()
    {
        const Activity a{QStringLiteral("battery.system"), ActivityKind::battery,
                         ActivityPriority::low, QDateTime(), BatteryInfo{}};
        const QDate today(2026, 3, 10);
        QVERIFY(IslandHeader::forState(IslandState::expanded, a, today).has_value());
        QVERIFY(!IslandHeader::forState(IslandState::medium, a, today).has_value());
        QVERIFY(!IslandHeader::forState(IslandState::hud, a, today).has_value());
        QVERIFY(!IslandHeader::forState(IslandState::expanded, std::nullopt, today).has_value());
    }

    // The status takes the locale passed in. Comparing it against German's own formatting of ddd,
    // MMM d avoids hard-coding abbreviations, while the trailing day number is checked directly.
    void calendarDateFollowsTheUsersLanguage()
    {
        const QLocale german(QLocale::German, QLocale::Germany);
        const auto header = IslandHeader::forPayload(CalendarEventInfo{}, QDate(2026, 3, 10), german);
        QVERIFY(header);
        QCOMPARE(header->status, german.toString(QDate(2026, 3, 10), QStringLiteral("ddd, MMM d")));
        QVERIFY(header->status.endsWith(QLatin1String(" 10")));
    }

    // Dots show only with the setting on, at least two activities, and the medium or expanded
    // state.
    void dotsVisibility_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<int>("count");
        QTest::addColumn<IslandState>("state");
        QTest::addColumn<bool>("visible");
        QTest::newRow("two activities, medium") << true << 2 << IslandState::medium << true;
        QTest::newRow("expanded") << true << 3 << IslandState::expanded << true;
        QTest::newRow("one activity") << true << 1 << IslandState::medium << false;
        QTest::newRow("setting off") << false << 3 << IslandState::expanded << false;
        QTest::newRow("compact") << true << 3 << IslandState::compact << false;
        QTest::newRow("hud") << true << 3 << IslandState::hud << false;
    }
    void dotsVisibility()
    {
        QFETCH(bool, setting);
        QFETCH(int, count);
        QFETCH(IslandState, state);
        QFETCH(bool, visible);
        QCOMPARE(CarouselDots::visible(setting, count, state), visible);
    }

    // Dots come out in ascending start time rather than engine order, and focus.session and
    // system.stats, both at second 30, keep their engine order. Each label is the kind's name
    // capitalized, and only the id passed as current is marked selected.
    void dotsFollowStartOrderAndNameTheKind()
    {
        const QList<Activity> engineOrder{
            activity(QStringLiteral("focus.session"), ActivityKind::timer, 30),
            activity(QStringLiteral("nowplaying.system"), ActivityKind::nowPlaying, 10),
            activity(QStringLiteral("system.stats"), ActivityKind::custom, 30),
            activity(QStringLiteral("calendar.next"), ActivityKind::meeting, 5),
        };
        const QList<CarouselDots::Dot> dots =
            CarouselDots::dots(engineOrder, QStringLiteral("system.stats"));
        const QList<CarouselDots::Dot> expected{
            {QStringLiteral("calendar.next"), QStringLiteral("Meeting"), false},
            {QStringLiteral("nowplaying.system"), QStringLiteral("Nowplaying"), false},
            {QStringLiteral("focus.session"), QStringLiteral("Timer"), false},  // equal start:
            {QStringLiteral("system.stats"), QStringLiteral("Custom"), true},   // engine order
        };
        QCOMPARE(dots, expected);
        // A selected dot is a 13 by 4 pill at 0.9 opacity; the others are 4 by 4 at 0.3.
        QCOMPARE(CarouselDots::dotSize(true), QSizeF(13, 4));
        QCOMPARE(CarouselDots::dotSize(false), QSizeF(4, 4));
        QCOMPARE(CarouselDots::dotOpacity(true), 0.9);
        QCOMPARE(CarouselDots::dotOpacity(false), 0.3);
    }

    // Each space-separated word gets an upper-case first letter and a lower-case rest, so camel
    // case becomes Nowplaying. Runs of spaces are kept, and an empty string stays empty.
    void capitalizedLikeWords()
    {
        QCOMPARE(CarouselDots::capitalized(QStringLiteral("nowPlaying")), QStringLiteral("Nowplaying"));
        QCOMPARE(CarouselDots::capitalized(QStringLiteral("hello wORLD  x")), QStringLiteral("Hello World  X"));
        QCOMPARE(CarouselDots::capitalized(QString()), QString());
    }
};

// QTEST_GUILESS_MAIN runs the suite under a QCoreApplication, since every function checked is
// pure.
QTEST_GUILESS_MAIN(TestIslandFrame)
#include "tst_islandframe.moc"
