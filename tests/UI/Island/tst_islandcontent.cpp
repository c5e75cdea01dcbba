/*
 * Exercises the island's content layer with Qt Test. It covers how a transient notification
 * becomes ToastContent, how each payload becomes a GenericRowContent row, and how payload records
 * read by property name as QML sees them. It also covers how IslandEngineModel, its
 * ActivityListModel and IslandFrameModel follow an engine driven through IslandTestRig. Each
 * data-driven slot pairs a _data table with a slot that fetches every column by name, so names and
 * types must match across the two. The model tests post events through the rig and count signals
 * with QSignalSpy, so they check both the resulting state and that only real changes are
 * announced.
 */
#include "Core/IslandTestRig.h"
#include "Core/IslandViewModel.h"
#include "Core/StandardColors.h"
#include "Services/Calendar/CalendarService.h"
#include "Core/VariantValues.h"
#include "UI/Island/MediumRowRules.h"
#include "UI/Island/GenericRowContent.h"
#include "UI/Island/IslandEngineModel.h"
#include "UI/Island/IslandFrameModel.h"
#include "UI/Island/ToastContent.h"
#include "Activities/IslandImage.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

// QTest::addColumn and QFETCH need these types registered as metatypes before they can be stored
// in a data row and carried through QVariant.
Q_DECLARE_METATYPE(ActivityPayload)
Q_DECLARE_METATYPE(TransientNotification)

namespace {

// Builds a w by h ARGB32 image filled solid red, so it is never null; tests use it where an image
// must count as present, unlike a default QImage().
QImage image(int w, int h)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(Qt::red);
    return i;
}

// Builds the same toast every time (bolt.fill, title Charging, no subtitle, 2.5 passed to make,
// normal priority) and then sets only the three fields that choose its leading mark. A nullopt
// argument leaves that field unset.
TransientNotification toast(std::optional<QImage> thumbnail, std::optional<QColor> swatch,
                            std::optional<QColor> tint)
{
    TransientNotification t = TransientNotification::make(
        QStringLiteral("bolt.fill"), QStringLiteral("Charging"), std::nullopt, 2.5,
        ActivityPriority::normal);
    t.thumbnail = std::move(thumbnail);
    t.swatch = std::move(swatch);
    t.tint = std::move(tint);
    return t;
}

// Wraps a payload in a custom, normal-priority Activity starting startSecond seconds past a fixed
// UTC midnight. The engine tests order activities by this start, so 10 sorts before 20 whatever
// the posting order.
Activity activityWith(const QString &id, ActivityPayload payload, int startSecond = 1)
{
    return Activity{id, ActivityKind::custom, ActivityPriority::normal,
                    QDateTime(QDate(2026, 1, 1), QTime(0, 0, startSecond), QTimeZone::utc()),
                    std::move(payload)};
}

} // namespace

class TestIslandContent : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows encode the leading-mark precedence: a usable thumbnail beats a swatch, and a valid
    // swatch beats the symbol. An empty QImage or an invalid QColor counts as absent and falls
    // through to the next mark. The symbol colour stays white unless the mark is the symbol and a
    // tint is set.
    void toastLeadingMark_data()
    {
        QTest::addColumn<TransientNotification>("toast");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QColor>("symbolColor");
        const QColor pink = StandardColors::pink();
        QTest::newRow("thumbnail wins over a swatch")
            << toast(image(4, 4), pink, std::nullopt) << "thumbnail" << QColor(Qt::white);
        QTest::newRow("swatch") << toast(std::nullopt, pink, std::nullopt) << "swatch" << QColor(Qt::white);
        QTest::newRow("symbol without a tint is white")
            << toast(std::nullopt, std::nullopt, std::nullopt) << "symbol" << QColor(Qt::white);
        QTest::newRow("symbol in its tint")
            << toast(std::nullopt, std::nullopt, pink) << "symbol" << pink;
        QTest::newRow("an empty image gives way to the swatch")
            << toast(QImage(), pink, std::nullopt) << "swatch" << QColor(Qt::white);
        QTest::newRow("an invalid swatch gives way to the symbol")
            << toast(std::nullopt, QColor(), std::nullopt) << "symbol" << QColor(Qt::white);
    }
    // The width is expected to be 22 for a symbol and 26 for a thumbnail or swatch, so a wrong
    // precedence also shows up as a width mismatch.
    void toastLeadingMark()
    {
        QFETCH(TransientNotification, toast);
        QFETCH(QString, mark);
        QFETCH(QColor, symbolColor);
        const ToastContent c = ToastContent::from(toast);
        QCOMPARE(ToastContent::toString(c.mark), mark);
        QCOMPARE(c.markWidth(), mark == QLatin1String("symbol") ? 22.0 : 26.0);
        QCOMPARE(c.symbolColor, symbolColor);
    }

    // The toast map carries an explicit hasSubtitle flag, false while subtitle is unset, so the
    // view can tell a missing subtitle from an empty one. Once text is set, the flag turns true
    // and the text appears under subtitle.
    void toastSubtitleOnlyWhenPresent()
    {
        TransientNotification t = toast(std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(ToastContent::from(t).toMap().value("hasSubtitle").toBool(), false);
        t.subtitle = QStringLiteral("85%");
        const QVariantMap m = ToastContent::from(t).toMap();
        QCOMPARE(m.value("hasSubtitle").toBool(), true);
        QCOMPARE(m.value("subtitle").toString(), QStringLiteral("85%"));
    }

    // Empty strings and -1 stand for absent values, as the column notes say, and genericRow turns
    // them back into optional checks. Every battery row shares 80 percent, so only charging and
    // the estimate vary between rows.
    void genericRow_data()
    {
        QTest::addColumn<ActivityPayload>("payload");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");   // empty: no second line
        QTest::addColumn<QString>("trailing");   // empty: nothing at the trailing edge
        QTest::addColumn<double>("progress");    // negative: no bar
        // The title depends on charging alone; the estimate's wording switches between to full and
        // remaining on the same flag.
        const auto battery = [](bool charging, std::optional<double> left) {
            return ActivityPayload(BatteryInfo{80, charging, left});
        };
        // An estimate of 1590 seconds is 26.5 minutes and is expected as 26 min, so minutes are
        // truncated rather than rounded.
        QTest::newRow("charging with time to full")
            << battery(true, 1590) << "battery" << "Charging \u2014 80%" << "26 min to full" << "" << -1.0;
        QTest::newRow("on battery with time left")
            << battery(false, 1590) << "battery" << "Battery 80%" << "26 min remaining" << "" << -1.0;
        QTest::newRow("no estimate") << battery(true, std::nullopt) << "battery" << "Charging \u2014 80%" << "" << "" << -1.0;
        // An estimate of 59 seconds is under a minute yet still shows, as 0 min, instead of being
        // dropped.
        QTest::newRow("estimate under a minute") << battery(false, 59) << "battery" << "Battery 80%" << "0 min remaining" << "" << -1.0;
        // NaN, negative and infinite estimates each drop the subtitle but keep the title.
        QTest::newRow("estimate not a number") << battery(false, std::nan("")) << "battery" << "Battery 80%" << "" << "" << -1.0;
        QTest::newRow("negative estimate") << battery(false, -120) << "battery" << "Battery 80%" << "" << "" << -1.0;
        QTest::newRow("infinite estimate") << battery(false, HUGE_VAL) << "battery" << "Battery 80%" << "" << "" << -1.0;
        QTest::newRow("device without battery")
            << ActivityPayload(BluetoothDeviceInfo{QStringLiteral("Pods"), QStringLiteral("airpods"), std::nullopt})
            << "bluetooth" << "Pods" << "" << "" << -1.0;
        // A device's battery level appears only at the trailing edge, as 7%, never as a subtitle;
        // without a level the trailing edge stays empty.
        QTest::newRow("device with battery 7")
            << ActivityPayload(BluetoothDeviceInfo{QStringLiteral("Pods"), QStringLiteral("airpods"), 7})
            << "bluetooth" << "Pods" << "" << "7%" << -1.0;
        QTest::newRow("generic, title only")
            << ActivityPayload(GenericPayload{QStringLiteral("star"), QStringLiteral("Build"), std::nullopt, std::nullopt})
            << "generic" << "Build" << "" << "" << -1.0;
        QTest::newRow("generic, half done")
            << ActivityPayload(GenericPayload{QStringLiteral("star"), QStringLiteral("Build"), QStringLiteral("step 2"), 0.5})
            << "generic" << "Build" << "step 2" << "" << 0.5;
        // A progress of 1.7 is clamped to 1.0 and keeps its bar, whereas a NaN progress removes
        // the bar.
        QTest::newRow("generic, progress past the end")
            << ActivityPayload(GenericPayload{QStringLiteral("star"), QStringLiteral("Build"), std::nullopt, 1.7})
            << "generic" << "Build" << "" << "" << 1.0;
        QTest::newRow("generic, progress not a number")
            << ActivityPayload(GenericPayload{QStringLiteral("star"), QStringLiteral("Build"), std::nullopt, std::nan("")})
            << "generic" << "Build" << "" << "" << -1.0;
        // Focus and clipboard payloads map to the empty kind with no title, lines or bar.
        QTest::newRow("focus has no row") << ActivityPayload(FocusInfo{}) << "empty" << "" << "" << "" << -1.0;
        QTest::newRow("clipboard has no row") << ActivityPayload(ClipboardInfo{}) << "empty" << "" << "" << "" << -1.0;
    }
    // An empty expected subtitle means the optional must be unset, so presence is checked as well
    // as text. Progress is dereferenced only when a bar is expected, because dereferencing an
    // unset optional is undefined.
    void genericRow()
    {
        QFETCH(ActivityPayload, payload);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, trailing);
        QFETCH(double, progress);
        const GenericRowContent row = GenericRowContent::from(payload);
        QCOMPARE(GenericRowContent::toString(row.kind), kind);
        QCOMPARE(row.title, title);
        QCOMPARE(row.subtitle.value_or(QString()), subtitle);
        QCOMPARE(row.subtitle.has_value(), !subtitle.isEmpty());
        QCOMPARE(row.trailing.value_or(QString()), trailing);
        QCOMPARE(row.progress.has_value(), progress >= 0);
        if (progress >= 0)
            QCOMPARE(*row.progress, progress);
    }

    // The bolt symbol and its green colour do not depend on charging. A Bluetooth device row
    // instead uses its own icon name as the symbol and colours its trailing battery text green.
    void batteryBoltIsGreenEitherWay()
    {
        for (bool charging : {true, false}) {
            const auto row = GenericRowContent::from(BatteryInfo{50, charging, std::nullopt});
            QCOMPARE(row.symbol, QStringLiteral("bolt.fill"));
            QCOMPARE(row.symbolColor, StandardColors::green());
        }
        const auto device = GenericRowContent::from(
            BluetoothDeviceInfo{QStringLiteral("Pods"), QStringLiteral("airpods"), 7});
        QCOMPARE(device.trailingColor, StandardColors::green());
        QCOMPARE(device.symbol, QStringLiteral("airpods"));
    }

    // QML reads a payload record by its field names; what is missing reads as undefined.
    void payloadRecordsReadByFieldNameAndLeaveOutWhatIsMissing()
    {
        // Reads a property of a gadget value through its meta-object, the way QML reads by field
        // name. A name the type does not declare, or a value with no meta-object, yields the
        // sentinel string. A declared field whose value is absent comes back as an invalid
        // QVariant, so the two cases stay distinct.
        const auto read = [](const QVariant &record, const char *name) {
            const QMetaObject *meta = record.metaType().metaObject();
            const int index = meta ? meta->indexOfProperty(name) : -1;
            return index < 0 ? QVariant(QStringLiteral("<no such field>"))
                             : meta->property(index).readOnGadget(record.constData());
        };
        // Only title, artwork and sourceApp are set; album is left out so the test can see an
        // absent field read as undefined.
        NowPlayingInfo track;
        track.title = QStringLiteral("Song");
        track.artwork = image(2, 2);
        track.sourceApp = MediaSource::spotify;
        const Activity activity{QStringLiteral("a"), ActivityKind::nowPlaying, ActivityPriority::normal,
                                QDateTime(), track};
        // The activity's case and enum fields such as sourceApp read as their names, not as
        // numbers.
        QCOMPARE(read(QVariant::fromValue(activity), "case").toString(), QStringLiteral("nowPlaying"));
        const QVariant playing = read(QVariant::fromValue(activity), "payload");
        QCOMPARE(read(playing, "title").toString(), QStringLiteral("Song"));
        QCOMPARE(read(playing, "sourceApp").toString(), QStringLiteral("spotify"));
        // IslandImage::from turns the artwork variant back into an image, and the 2x2 size shows
        // the image survived the read.
        QCOMPARE(IslandImage::from(read(playing, "artwork")).size(), QSize(2, 2));
        QVERIFY(!read(playing, "album").isValid());
        // MediumRowRules gives a null variant for a now-playing payload, which has no generic row,
        // but gives a battery payload a map whose title matches GenericRowContent's wording.
        QVERIFY(MediumRowRules().genericRowOf(playing).isNull());

        const QVariant battery = QVariant::fromValue(BatteryInfo{80, true, 1590});
        QCOMPARE(MediumRowRules().genericRowOf(battery).toMap().value("title").toString(),
                 QStringLiteral("Charging \u2014 80%"));

        // A default WeatherPayload has no forecast, so hasForecast reads false and place reads as
        // undefined rather than as a field the type lacks.
        const QVariant noForecast = QVariant::fromValue(WeatherPayload{});
        QCOMPARE(read(noForecast, "hasForecast").toBool(), false);
        QVERIFY(!read(noForecast, "place").isValid());
        const QVariant devices = QVariant::fromValue(DevicesPayload{{ConnectedDeviceInfo{
            QStringLiteral("d"), QStringLiteral("Pods"), ConnectedDeviceInfo::Kind::airpods, 50, std::nullopt, true}}});
        // Lists nest: devices reads as a list whose first entry is itself a record that read can
        // open.
        const QVariant pods = read(devices, "devices").toList().value(0);
        QCOMPARE(read(pods, "kind").toString(), QStringLiteral("airpods"));
        QCOMPARE(read(pods, "battery").toInt(), 50);
        // isCharging is declared but unset, so it reads invalid, not as the sentinel.
        QVERIFY(!read(pods, "isCharging").isValid());
    }

    // The reader's rule is loose on purpose; what QML sees must change on every change.
    void viewsSeeChangesTheRecordsCallEqual()
    {
        // The two tracks differ only by half a second of elapsed time. sameTrackAs still treats
        // them as one track, but VariantValues::sameValue reports them as different, also when
        // each sits inside a list, so a bound view refreshes. A value compared with itself stays
        // equal.
        NowPlayingInfo a;
        a.elapsed = 10.2;
        NowPlayingInfo b = a;
        b.elapsed = 10.7;
        QVERIFY(a.sameTrackAs(b));
        QVERIFY(!VariantValues::sameValue(QVariant::fromValue(a), QVariant::fromValue(b)));
        QVERIFY(VariantValues::sameValue(QVariant::fromValue(a), QVariant::fromValue(a)));
        QVERIFY(!VariantValues::sameValue(QVariantList{QVariant::fromValue(a)}, QVariantList{QVariant::fromValue(b)}));
    }

    void engineModelFollowsTheEngine()
    {
        IslandTestRig rig;
        IslandEngineModel model;
        model.setEngine(&rig.engine);
        QSignalSpy focused(&model, &IslandEngineModel::focusedChanged);
        QSignalSpy toasts(&model, &IslandEngineModel::toastChanged);
        QVERIFY(!model.hasFocused());

        // b is posted first but starts at second 20, while a starts at 10; a takes focus and the
        // first row, so order comes from start time, not from arrival.
        rig.post(IslandEvent::started(activityWith(QStringLiteral("b"), GenericPayload{}, 20)));
        rig.post(IslandEvent::started(activityWith(QStringLiteral("a"), BatteryInfo{40, true, std::nullopt}, 10)));
        QCOMPARE(model.focusedId(), QStringLiteral("a"));
        QCOMPARE(model.focusedCase(), QStringLiteral("battery"));
        QCOMPARE(model.focusedPayload().value<BatteryInfo>().percentage, 40);
        QCOMPARE(model.activities()->rowCount(), 2);
        QCOMPARE(model.activityList().rows().first().id, QStringLiteral("a"));

        // The engine announces every assignment; the model only real changes.
        const auto before = focused.size();
        rig.post(IslandEvent::updated(activityWith(QStringLiteral("b"), GenericPayload{}, 20)));
        QCOMPARE(focused.size(), before);

        // The pink swatch makes the toast's mark swatch; firstToast reports it together with the
        // title set by the toast helper.
        TransientNotification t = toast(std::nullopt, StandardColors::pink(), std::nullopt);
        rig.post(IslandEvent::toast(t));
        QVERIFY(model.hasToast());
        QCOMPARE(model.firstToast().value("mark").toString(), QStringLiteral("swatch"));
        QCOMPARE(model.firstToast().value("title").toString(), QStringLiteral("Charging"));
        // Advancing the rig by 3 outlasts the 2.5 given to the toast, so it is dismissed.
        // toastChanged fired twice, once on arrival and once on removal.
        rig.advance(3);
        QVERIFY(!model.hasToast());
        QCOMPARE(toasts.size(), 2);
    }

    // QML's list of activities changes row by row: an update announces only its own row, a
    // start inserts one, an end removes one and a restart moves its row to its new place.
    void activitiesChangeRowByRow()
    {
        IslandTestRig rig;
        IslandEngineModel model;
        model.setEngine(&rig.engine);
        ActivityListModel &rows = *model.activities();
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        // Collects ids in row order through IdRole, the same path a QML delegate uses, so the list
        // reflects the model's rows.
        const auto ids = [&rows] {
            QStringList list;
            for (int i = 0; i < rows.rowCount(); ++i)
                list << rows.data(rows.index(i), ActivityListModel::IdRole).toString();
            return list;
        };

        // Starts at 10, 20 and 30 seconds keep a, b and c in posting order. The third rowsInserted
        // carries first row 2.
        rig.post(IslandEvent::started(activityWith(QStringLiteral("a"), BatteryInfo{40, true, std::nullopt}, 10)));
        rig.post(IslandEvent::started(activityWith(QStringLiteral("b"), GenericPayload{}, 20)));
        rig.post(IslandEvent::started(activityWith(QStringLiteral("c"), GenericPayload{}, 30)));
        QCOMPARE(ids(), (QStringList{"a", "b", "c"}));
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(inserted.last().at(1).toInt(), 2);

        // Raising a's percentage from 40 to 41 must emit a single dataChanged whose top-left and
        // bottom-right are both row 0.
        rig.post(IslandEvent::updated(activityWith(QStringLiteral("a"), BatteryInfo{41, true, std::nullopt}, 10)));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changed.last().at(1).value<QModelIndex>().row(), 0);
        // The roles expose the new payload and its case name, and get returns the whole Activity.
        // get(3) is one past the last of three rows and yields an invalid variant.
        const QVariant payload = rows.data(rows.index(0), ActivityListModel::PayloadRole);
        QCOMPARE(payload.value<BatteryInfo>().percentage, 41);
        QCOMPARE(rows.data(rows.index(0), ActivityListModel::CaseRole).toString(), QStringLiteral("battery"));
        QCOMPARE(rows.get(0).value<Activity>().id, QStringLiteral("a"));
        QVERIFY(!rows.get(3).isValid());

        // The same value again touches nothing.
        rig.post(IslandEvent::updated(activityWith(QStringLiteral("a"), BatteryInfo{41, true, std::nullopt}, 10)));
        // The count stays at 1 because an identical value emits no dataChanged.
        QCOMPARE(changed.size(), 1);

        // Ending b removes exactly row 1, the middle of a, b and c.
        rig.post(IslandEvent::ended(QStringLiteral("b")));
        QCOMPARE(ids(), (QStringList{"a", "c"}));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.last().at(1).toInt(), 1);

        // Started again later, "a" goes to the end of the carousel.
        rig.post(IslandEvent::started(activityWith(QStringLiteral("a"), BatteryInfo{41, true, std::nullopt}, 40)));
        // a's new start of 40 sorts after c at 30. The total of five structural signals leaves
        // exactly one for the restart, and no reset may happen.
        QCOMPARE(ids(), (QStringList{"c", "a"}));
        QCOMPARE(inserted.size() + removed.size() + moved.size(), 3 + 1 + 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(rows.count(), 2);
    }

    // Wires IslandFrameModel to a view model, engine, settings and calendar one by one, and pins
    // the wall clock so meetings can be placed relative to now.
    void frameModelFollowsItsInputs()
    {
        IslandTestRig rig;
        rig.scheduler.setWallClock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));  // local noon
        IslandViewModel vm(rig.engine, rig.settings, rig.scheduler);
        CalendarService calendar;
        IslandFrameModel frame;
        frame.setViewModel(&vm);
        frame.setEngine(&rig.engine);
        frame.setSettings(&rig.settings);
        frame.setCalendar(&calendar);
        QSignalSpy changes(&frame, &IslandFrameModel::frameChanged);
        IslandTestRig::turns();
        // With no activity yet, the frame is the virtual notch's own 180 by 32.
        QCOMPARE(QSizeF(frame.width(), frame.height()), QSizeF(180, 32));

        const QDateTime now = rig.scheduler.now();
        CalendarEventInfo meeting;
        meeting.start = now.addSecs(600);
        meeting.end = now.addSecs(2400);
        rig.post(IslandEvent::started(activityWith(QStringLiteral("calendar.next"), meeting)));
        // The calendar activity brings the compact pill, whose wings of 48 on each side give 180 +
        // 96 = 276.
        QCOMPARE(QSizeF(frame.width(), frame.height()), QSizeF(276, 32));
        // Forcing the expanded state gives the calendar card with one meeting, 32 + 88 = 120 high,
        // under the Calendar header.
        vm.request({IslandState::expanded, StateRequest::Mode::force, std::nullopt});
        QCOMPARE(frame.height(), 32.0 + 88);
        QCOMPARE(frame.headerTitle(), QStringLiteral("Calendar"));

        // Two meetings today: the calendar's publication alone resizes the card.
        CalendarEventInfo later = meeting;
        // The second meeting starts an hour later, still today. The calendar's list alone raises
        // the count to two, and the height becomes 32 + 26 + 2 × 44 = 146.
        later.start = later.start.addSecs(3600);
        later.end = later.end.addSecs(3600);
        calendar.setUpcoming({meeting, later});
        QCOMPARE(frame.height(), 32.0 + 26 + 2 * 44);

        // Nothing that matters changed: no announcement.
        const auto before = changes.size();
        // Republishing the same list and changing the toast duration alter nothing the frame
        // shows, so frameChanged keeps its count.
        calendar.setUpcoming(calendar.upcoming());
        rig.settings.setToastDuration(3);
        QCOMPARE(changes.size(), before);

        rig.settings.setHudCPU(false);  // no effect on a meeting card either
        QCOMPARE(changes.size(), before);
    }
};

// QTEST_GUILESS_MAIN runs the suite under a QCoreApplication, since no check needs a window.
QTEST_GUILESS_MAIN(TestIslandContent)
#include "tst_islandcontent.moc"
