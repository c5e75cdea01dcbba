/*
 * Checks the activity model's value types: how kinds, priorities and other enumerations convert
 * from raw values, when two now-playing records count as the same track or as equal values, how a
 * focus timer's remaining time reads as a clock, and how a calendar event's countdown, span and
 * ongoing test read. Each `_data` table feeds the slot of the same name, which QFETCHes one row
 * per run. Every slot builds its own values, so no state passes between slots.
 */
#include "Activities/Activity.h"

#include <QTest>
#include <limits>

namespace {

// A track at a fractional position with a filled 2×2 artwork, so the "other artwork" row has a
// picture whose pixels differ from this one.
NowPlayingInfo playingTrack()
{
    NowPlayingInfo info{QStringLiteral("Song"), QStringLiteral("Artist")};
    info.elapsed = 12.2;
    QImage artwork(2, 2, QImage::Format_RGB32);
    artwork.fill(Qt::blue);
    info.artwork = artwork;
    return info;
}

} // namespace

class TestActivityModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rawValues()
    {
        QVERIFY(activityKindFromString(QStringLiteral("nowPlaying")) == ActivityKind::nowPlaying);
        QCOMPARE(toString(ActivityKind::custom), QStringLiteral("custom"));
        // The conversion is case-sensitive: the capitalised spelling and the empty string both
        // give no kind.
        QVERIFY(!activityKindFromString(QStringLiteral("NowPlaying")));
        QVERIFY(!activityKindFromString(QString()));
        // 3 reads as critical while 4 and -1 read as nothing, and the enumeration orders low
        // before normal.
        QVERIFY(activityPriorityFromRaw(3) == ActivityPriority::critical);
        QVERIFY(!activityPriorityFromRaw(4));
        QVERIFY(!activityPriorityFromRaw(-1));
        QVERIFY(ActivityPriority::low < ActivityPriority::normal);
        QVERIFY(mediaSourceFromString(QStringLiteral("appleMusic")) == MediaSource::appleMusic);
        QVERIFY(focusPhaseFromString(QStringLiteral("longBreak")) == FocusPhase::longBreak);
        QVERIFY(!focusPhaseFromString(QStringLiteral("break")));
        QVERIFY(ClipboardKinds::fromRawValue(QStringLiteral("otp")) == ClipboardKind::otp);
        QVERIFY(!ClipboardKinds::fromRawValue(QStringLiteral("Image")));
        // Nine clipboard kinds in all; adding or removing a kind changes this count.
        QCOMPARE(ClipboardKinds::allCases().size(), 9);
        QCOMPARE(ConnectedDeviceInfo::symbolFor(ConnectedDeviceInfo::Kind::other),
                 QStringLiteral("wave.3.right.circle.fill"));
        QCOMPARE(ConnectedDeviceInfo::symbolFor(ConnectedDeviceInfo::Kind::trackpad),
                 QStringLiteral("rectangle.fill"));
        // A default WeatherPayload inside an ActivityPayload still reports the weather case,
        // whatever its fields hold.
        QCOMPARE(toString(payloadCase(ActivityPayload{WeatherPayload{}})), QStringLiteral("weather"));
    }

    void nowPlayingSameTrack()
    {
        // Positions 12.2 and 12.9 count as the same track while 13.0 does not, so a tick within
        // one second changes nothing; volume, album, duration and source differ in b and are not
        // compared.
        NowPlayingInfo a{QStringLiteral("Song"), QStringLiteral("Artist")};
        a.elapsed = 12.2;
        NowPlayingInfo b = a;
        b.elapsed = 12.9;
        b.volume = 0.3;
        b.album = QStringLiteral("Album");
        b.duration = 99;
        b.sourceApp = MediaSource::spotify;
        QVERIFY(a.sameTrackAs(b));
        b.elapsed = 13.0;
        QVERIFY(!a.sameTrackAs(b));

        // Artwork counts by presence only.
        NowPlayingInfo c = a, d = a;
        // c's 2×2 RGB32 image differs from a's missing artwork, yet it matches d's 4×4 ARGB32
        // image.
        c.artwork = QImage(2, 2, QImage::Format_RGB32);
        QVERIFY(!a.sameTrackAs(c));
        d.artwork = QImage(4, 4, QImage::Format_ARGB32);
        QVERIFY(c.sameTrackAs(d));

        // Non-finite positions never crash; they agree only with each other.
        NowPlayingInfo n = a, m = a;
        n.elapsed = std::numeric_limits<double>::quiet_NaN();
        m.elapsed = std::numeric_limits<double>::infinity();
        QVERIFY(!a.sameTrackAs(n));
        QVERIFY(n.sameTrackAs(m));
        // 1e300 is finite, yet the test expects it to fall in the same group as NaN and infinity.
        m.elapsed = 1e300;
        QVERIFY(n.sameTrackAs(m));
    }

    // A view's value changed when any field did, also one the reader's rule ignores; QML and
    // the list model compare the values as variants, which use operator==.
    void nowPlayingViewValueChange_data()
    {
        QTest::addColumn<NowPlayingInfo>("changed");
        const NowPlayingInfo base = playingTrack();
        NowPlayingInfo v = base;
        v.sourceLabel = QStringLiteral("Another tab");
        QTest::newRow("subtitle") << v;
        v = base;
        v.album = QStringLiteral("Album");
        QTest::newRow("album") << v;
        v = base;
        // 12.7 lies in the same second as the base's 12.2, which sameTrackAs accepts, yet
        // operator== must still report the change.
        v.elapsed = 12.7;
        QTest::newRow("elapsed within the second") << v;
        v = base;
        v.duration = 99;
        QTest::newRow("duration") << v;
        v = base;
        v.volume = 0.4;
        QTest::newRow("volume") << v;
        v = base;
        v.sourceApp = MediaSource::spotify;
        QTest::newRow("source") << v;
        v = base;
        // Same size and format but other pixels: a change for operator==, unlike sameTrackAs,
        // which looks at presence alone.
        QImage other(2, 2, QImage::Format_RGB32);
        other.fill(Qt::red);
        v.artwork = other;
        QTest::newRow("other artwork") << v;
        v = base;
        v.artworkURL = QStringLiteral("https://example.org/a.jpg");
        QTest::newRow("artwork address") << v;
    }

    void nowPlayingViewValueChange()
    {
        QFETCH(NowPlayingInfo, changed);
        const NowPlayingInfo base = playingTrack();
        QVERIFY(base == base);
        QVERIFY(!(base == changed));
        QVERIFY(QVariant::fromValue(base) != QVariant::fromValue(changed));
        // A copy compares equal as a variant, so an unchanged value raises no change notice.
        QVERIFY(QVariant::fromValue(base) == QVariant::fromValue(NowPlayingInfo(base)));

        // A NaN position is no change from a NaN position.
        NowPlayingInfo n = base, m = base;
        n.elapsed = m.elapsed = std::numeric_limits<double>::quiet_NaN();
        // Unlike a plain double comparison, in which NaN never equals NaN.
        QVERIFY(n == m);
    }

    // Remaining seconds round up to a whole second and then format as minutes:seconds, so 65.2
    // gives 1:06 and 0.4 gives 0:01. Minutes are never folded into hours (3600 gives 60:00),
    // negative, NaN and -infinity all give 0:00, and +infinity gives a fixed 144000:00.
    void focusEqualityAndClock_data()
    {
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("clock");
        QTest::newRow("65.2") << 65.2 << QStringLiteral("1:06");
        QTest::newRow("hour") << 3600.0 << QStringLiteral("60:00");
        QTest::newRow("0.4") << 0.4 << QStringLiteral("0:01");
        QTest::newRow("negative") << -3.0 << QStringLiteral("0:00");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("0:00");
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << QStringLiteral("0:00");
        QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << QStringLiteral("144000:00");
    }

    void focusEqualityAndClock()
    {
        QFETCH(double, remaining);
        QFETCH(QString, clock);
        FocusInfo f;
        f.remaining = remaining;
        QCOMPARE(f.clock(), clock);
    }

    // 59.1 and 59.9 count as equal while 60.1 does not; the third field (1500 against 300) is not
    // compared, but the completed-session count is.
    void focusEquality()
    {
        FocusInfo a{FocusPhase::work, 59.1, 1500, true, 2};
        FocusInfo b{FocusPhase::work, 59.9, 300, true, 2};
        QVERIFY(a == b);
        b.remaining = 60.1;
        QVERIFY(!(a == b));
        b = a;
        b.completedSessions = 3;
        QVERIFY(!(a == b));
    }

    // Now is given as an offset from a 10:00 start of a 45-minute event. More than a minute before
    // the start reads "in 1m" (90 s rounds down) or "in 1h 5m"; within the minute before it,
    // "now"; at the start, the full "45m left"; within the last minute or after the end, "ending".
    void countdown_data()
    {
        QTest::addColumn<qint64>("secondsFromStart");  // now = start + this
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s before") << qint64(-30) << QStringLiteral("now");
        QTest::newRow("90 s before") << qint64(-90) << QStringLiteral("in 1m");
        QTest::newRow("65 min before") << qint64(-65 * 60) << QStringLiteral("in 1h 5m");
        QTest::newRow("at start") << qint64(0) << QStringLiteral("45m left");
        QTest::newRow("30 s before end") << qint64(45 * 60 - 30) << QStringLiteral("ending");
        QTest::newRow("after end") << qint64(50 * 60) << QStringLiteral("ending");
    }

    void countdown()
    {
        QFETCH(qint64, secondsFromStart);
        QFETCH(QString, text);
        // A fixed UTC start keeps the result independent of the machine's time zone.
        const QDateTime start(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());
        CalendarEventInfo e{QStringLiteral("Standup"), start, start.addSecs(45 * 60)};
        QCOMPARE(e.countdown(start.addSecs(secondsFromStart)), text);
    }

    // Minutes read as hours and minutes. A zero minute part is dropped (60 gives "1h"), and from
    // ten hours on the minutes are dropped entirely (605 gives "10h").
    void span()
    {
        const QList<QPair<qint64, QString>> cases{
            {5, QStringLiteral("5m")},     {59, QStringLiteral("59m")},
            {60, QStringLiteral("1h")},    {65, QStringLiteral("1h 5m")},
            {120, QStringLiteral("2h")},   {599, QStringLiteral("9h 59m")},
            {600, QStringLiteral("10h")},  {605, QStringLiteral("10h")},
        };
        for (const auto &[m, text] : cases)
            QCOMPARE(CalendarEventInfo::span(m), text);
    }

    // Both ends are inclusive: the start second and the end second count as ongoing, and one
    // second to either side does not. An event whose end precedes its start is never ongoing, not
    // even at its start.
    void isOngoing()
    {
        const QDateTime start(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());
        CalendarEventInfo e{QStringLiteral("x"), start, start.addSecs(600)};
        QVERIFY(e.isOngoing(start));
        QVERIFY(e.isOngoing(start.addSecs(600)));
        QVERIFY(!e.isOngoing(start.addSecs(601)));
        QVERIFY(!e.isOngoing(start.addSecs(-1)));
        CalendarEventInfo backwards{QStringLiteral("x"), start, start.addSecs(-600)};
        QVERIFY(!backwards.isOngoing(start));
    }
};

QTEST_GUILESS_MAIN(TestActivityModel)
#include "tst_activitymodel.moc"
