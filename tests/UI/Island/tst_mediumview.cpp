/*
 * Tests the medium island's activity view and the MediumRowRules it reads. The rule tests call
 * MediumRowRules directly, then feed the same input through row(), which turns an activity
 * QVariant into a QVariantMap carrying kind, payload, hasProgress, progress and per-kind fields.
 * The view tests load MediumActivityView at 380 by 40 into a harness window that init() creates
 * for every test function and data row and cleanup() destroys. They find items by objectName,
 * click their centres and compare geometry. Other tests fail on any warning, or on Qt Quick
 * Layouts classes and library, so the order of tests in this class matters.
 */
#include "Activities/Activity.h"
#include "Activities/Activity.h"
#include "UI/Island/MediumRowRules.h"
#include "fakes/FakeMediaCommands.h"
#include "fakes/QmlViewHarness.h"

#include <QFile>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

// Registers ActivityPayload with the meta-type system so it can be a QTest data column and be read
// back with QFETCH in rowKinds.
Q_DECLARE_METATYPE(ActivityPayload)

namespace {

// A pointer to the static harness lookup, so calls read named(item, name); call sites pass plain
// string literals that convert to QString at the call.
constexpr auto named = &QmlViewHarness::findItem;

// Non-finite values for the progress rows: they check that a bad duration hides the line and that
// a bad position still lands inside 0 to 1.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A nowPlaying payload with a fixed artist and source app; only the title, the play state and the
// two timings vary between tests.
NowPlayingInfo track(const QString &title, bool playing, double elapsed, double duration)
{
    NowPlayingInfo i;
    i.title = title;
    i.artist = QStringLiteral("The Examples");
    i.isPlaying = playing;
    i.elapsed = elapsed;
    i.duration = duration;
    i.sourceApp = MediaSource::spotify;
    return i;
}

// Wraps any payload in an Activity with kind custom and a null timestamp; rowKinds still expects
// nowPlaying, calendar and so on, so the row kind follows the payload's alternative, not
// ActivityKind.
QVariant activityValue(ActivityPayload payload)
{
    return QVariant::fromValue(Activity{QStringLiteral("a"), ActivityKind::custom, ActivityPriority::normal,
                                        QDateTime(), std::move(payload)});
}

// Returns an empty string for a null object, so assertion messages can print the row's type when
// no row was loaded.
QString typeName(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

} // namespace

class TestMediumView : public QObject {
    Q_OBJECT

    std::unique_ptr<QmlViewHarness> m_view;

    // The view as the medium island's content area holds it: 380 wide, 40 high.
    QQuickItem *load(const QVariant &activity, QObject *media = nullptr)
    {
        // The activity and the media commands go in as initial properties; a null media pointer
        // becomes a null QObject property, which pausedTrackWithoutLengthOrMedia uses to check
        // that a click without commands is silent. Returns null when loading fails, so callers
        // QVERIFY the result.
        return m_view->load("import Vorel\nMediumActivityView { width: 380; height: 40 }\n",
                            {{QStringLiteral("activity"), activity},
                             {QStringLiteral("media"), QVariant::fromValue(media)}},
                            QStringLiteral("medium"));
    }

    // Reads the item that rowContent currently holds through its item property; this is null when
    // the activity gives no row, which everyPayloadLoadsWithoutWarnings expects for malformed
    // activities.
    static QQuickItem *rowItem(QQuickItem *view)
    {
        return named(view, QStringLiteral("rowContent"))->property("item").value<QQuickItem *>();
    }

    // Maps the item's centre to scene coordinates and clicks the window there, so the press goes
    // through normal hit testing; an item that is covered or hidden does not get it.
    void click(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_view->window(), Qt::LeftButton, {}, centre.toPoint());
    }

private Q_SLOTS:
    // Waiting for exposure before any test runs lets the window take clicks and lay out its items;
    // the 420 by 80 window leaves room around the 380 by 40 view.
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QSize(420, 80));
        QVERIFY(QTest::qWaitForWindowExposed(m_view->window()));
    }

    // Destroying the harness here removes each row's items and its collected warnings before the
    // next data row builds a new window.
    void cleanup()
    {
        m_view.reset();
    }

    // The label column is a QVariant so that an absent label (invalid) and an empty one
    // (QVariant("")) are separate cases; both give the artist alone.
    void subtitle_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QVariant>("label");  // invalid: no label
        QTest::addColumn<QString>("subtitle");
        // With both parts present the subtitle joins artist and label with a middle dot, as in
        // "Lo-Fi Girl · YouTube".
        QTest::newRow("browser tab with artist and label")
            << "browser" << "Lo-Fi Girl" << QVariant("YouTube") << QStringLiteral("Lo-Fi Girl \u00B7 YouTube");
        QTest::newRow("browser tab without artist") << "browser" << "" << QVariant("YouTube") << "YouTube";
        QTest::newRow("browser tab without label") << "browser" << "Lo-Fi Girl" << QVariant() << "Lo-Fi Girl";
        QTest::newRow("browser tab with an empty label") << "browser" << "Lo-Fi Girl" << QVariant("") << "Lo-Fi Girl";
        QTest::newRow("spotify hides its label") << "spotify" << "Daft Punk" << QVariant("Spotify") << "Daft Punk";
        QTest::newRow("music hides its label") << "appleMusic" << "Björk" << QVariant("Music") << "Björk";
        QTest::newRow("no label, no artist: an empty line") << "unknown" << "" << QVariant() << "";
    }

    void subtitle()
    {
        QFETCH(QString, source);
        QFETCH(QString, artist);
        QFETCH(QVariant, label);
        QFETCH(QString, subtitle);

        NowPlayingInfo info;
        info.artist = artist;
        // value() throws std::bad_optional_access on a string that is not a known source, so every
        // row's source must be a name the parser accepts.
        info.sourceApp = mediaSourceFromString(source).value();
        // Only a valid label is assigned, so the invalid column leaves sourceLabel unset instead
        // of setting it to an empty string.
        if (label.isValid())
            info.sourceLabel = label.toString();
        QCOMPARE(MediumRowRules::subtitle(info), subtitle);
        // The same rule through the row QML asks for.
        QCOMPARE(MediumRowRules::row(activityValue(info)).value("subtitle").toString(), subtitle);
    }

    // The line shows only for a finite duration above zero; the fraction is elapsed over duration
    // clamped to 0..1. For example 100 over 200 gives 0.5, 500 over 200 clamps to 1.0, and -30
    // over 200 clamps to 0.0. A NaN position gives 0 and an infinite one gives 1.
    void progress_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("fraction");
        QTest::newRow("zero duration: no line") << 10.0 << 0.0 << false << 0.0;
        QTest::newRow("negative duration: no line") << 10.0 << -5.0 << false << 0.0;
        QTest::newRow("NaN duration: no line") << 10.0 << kNaN << false << 0.0;
        QTest::newRow("infinite duration: no line") << 10.0 << kInf << false << 0.0;
        QTest::newRow("start") << 0.0 << 200.0 << true << 0.0;
        QTest::newRow("half") << 100.0 << 200.0 << true << 0.5;
        QTest::newRow("at the end") << 200.0 << 200.0 << true << 1.0;
        QTest::newRow("beyond the end") << 500.0 << 200.0 << true << 1.0;
        QTest::newRow("infinite position") << kInf << 200.0 << true << 1.0;
        QTest::newRow("negative position") << -30.0 << 200.0 << true << 0.0;
        QTest::newRow("NaN position") << kNaN << 200.0 << true << 0.0;
    }

    void progress()
    {
        QFETCH(double, elapsed);
        QFETCH(double, duration);
        QFETCH(bool, shown);
        QFETCH(double, fraction);
        // Three views of one rule must agree: showsProgress, the optional fraction that is empty
        // exactly when the line is hidden, and the row map given to QML.
        QCOMPARE(MediumRowRules::showsProgress(duration), shown);
        const auto f = MediumRowRules::progressFraction(elapsed, duration);
        QCOMPARE(f.has_value(), shown);
        if (f)
            QCOMPARE(*f, fraction);

        const QVariantMap row = MediumRowRules::row(activityValue(track("T", true, elapsed, duration)));
        QCOMPARE(row.value("hasProgress").toBool(), shown);
        QCOMPARE(row.value("progress").toDouble(), fraction);
    }

    // Battery, bluetooth and generic payloads share one generic row kind; the others each have
    // their own.
    void rowKinds_data()
    {
        QTest::addColumn<ActivityPayload>("payload");
        QTest::addColumn<QString>("kind");
        QTest::newRow("nowPlaying") << ActivityPayload(track("T", false, 0, 0)) << "nowPlaying";
        QTest::newRow("battery") << ActivityPayload(BatteryInfo{80, true, 1590.0}) << "genericRow";
        QTest::newRow("bluetooth") << ActivityPayload(BluetoothDeviceInfo{"Pods", "airpods", 7}) << "genericRow";
        QTest::newRow("focus") << ActivityPayload(FocusInfo{}) << "focus";
        QTest::newRow("generic") << ActivityPayload(GenericPayload{"arrow.up", "Up", std::nullopt, 0.5}) << "genericRow";
        QTest::newRow("calendar") << ActivityPayload(CalendarEventInfo{"Standup", {}, {}, {}, {}, {}}) << "calendar";
        QTest::newRow("clipboard") << ActivityPayload(ClipboardInfo{"hello", {}, 3}) << "clipboard";
        QTest::newRow("weather") << ActivityPayload(WeatherPayload{}) << "weather";
        QTest::newRow("devices") << ActivityPayload(DevicesPayload{}) << "devices";
        QTest::newRow("systemStats") << ActivityPayload(SystemStatsPayload{}) << "systemStats";
    }

    void rowKinds()
    {
        QFETCH(ActivityPayload, payload);
        QFETCH(QString, kind);
        const QVariantMap row = MediumRowRules::row(activityValue(payload));
        QCOMPARE(row.value("kind").toString(), kind);
        // The row hands the view the payload's own record.
        const auto given = payloadFromVariant(row.value("payload"));
        QVERIFY(given);
        QCOMPARE(given->index(), payload.index());
        // Every kind in this table reports no progress, including the nowPlaying track whose
        // duration is 0.
        QCOMPARE(row.value("hasProgress").toBool(), false);
    }

    // Only a real Activity yields a row: a map with the same keys, a bare payload record, a number
    // or null all give the empty kind.
    void rowOfMalformedActivities_data()
    {
        QTest::addColumn<QVariant>("activity");
        QTest::addColumn<QString>("kind");
        QTest::newRow("no activity") << QVariant() << "empty";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "empty";
        QTest::newRow("a number") << QVariant(5) << "empty";
        QTest::newRow("empty map") << QVariant(QVariantMap()) << "empty";
        QTest::newRow("a map shaped like an activity")
            << QVariant(QVariantMap{{"case", "nowPlaying"}, {"payload", QVariantMap{{"title", "T"}}}}) << "empty";
        QTest::newRow("a payload record alone") << QVariant::fromValue(track("T", true, 0, 0)) << "empty";
    }

    void rowOfMalformedActivities()
    {
        QFETCH(QVariant, activity);
        QFETCH(QString, kind);
        const QVariantMap row = MediumRowRules::row(activity);
        QCOMPARE(row.value("kind").toString(), kind);
        // Even an empty row carries a QVariantMap payload, so the QML can read fields from it
        // without checking for undefined first.
        QCOMPARE(row.value("payload").typeId(), QMetaType::QVariantMap);
        QCOMPARE(row.value("hasProgress").toBool(), false);
        if (kind == QLatin1String("nowPlaying")) {
            QCOMPARE(row.value("title").toString(), QString());
            QCOMPARE(row.value("playPauseSymbol").toString(), QStringLiteral("play.fill"));
        }
        if (kind == QLatin1String("devices"))
            QCOMPARE(row.value("devices").typeId(), QMetaType::QVariantList);
    }

    void weatherRowGetsTheForecastOnlyWhenThereIsOne()
    {
        // The weather key is added only when the payload holds a forecast; WeatherPayload{info}
        // fills the optional one that the default leaves empty.
        QVERIFY(!MediumRowRules::row(activityValue(WeatherPayload{})).contains("weather"));
        WeatherInfo info;
        info.place = QStringLiteral("Lyon");
        const QVariantMap row = MediumRowRules::row(activityValue(WeatherPayload{info}));
        QCOMPARE(row.value("weather").value<WeatherPayload>().info->place, QStringLiteral("Lyon"));
    }

    // The two buttons reach the media commands; the view itself changes nothing.
    void playingTrackButtons()
    {
        // FakeMediaCommands records each command name in calls, so the test can check which
        // commands the clicks reached and in what order.
        FakeMediaCommands media;
        QQuickItem *view = load(activityValue(track("Night Drive", true, 50, 200)), &media);
        QVERIFY(view);
        QQuickItem *playPause = named(view, "playPauseButton");
        QQuickItem *next = named(view, "nextButton");
        QVERIFY(playPause && next);
        QCOMPARE(playPause->property("symbol").toString(), QStringLiteral("pause.fill"));
        QVERIFY(named(view, "equalizer")->isVisible());
        // The bars come after the next-track button.
        QVERIFY(named(view, "equalizer")->x() > next->x());

        click(playPause);
        click(next);
        QCOMPARE(media.calls, QStringList({"togglePlayPause", "next"}));
        // The symbol is still pause.fill after the toggle, because the view draws only from the
        // activity, and the test did not change it.
        QCOMPARE(playPause->property("symbol").toString(), QStringLiteral("pause.fill"));

        QQuickItem *line = named(view, "progressLine");
        QVERIFY(line->isVisible());
        // The line is inset 16 on each side, 380 - 32 = 348 wide, and its bottom sits 10 above the
        // view's bottom edge: 40 - 10 = 30.
        QCOMPARE(line->width(), 380.0 - 32);
        QCOMPARE(line->height(), 2.5);
        QCOMPARE(line->y() + line->height(), 40.0 - 10);
        // Elapsed 50 of 200 is a quarter, so the fill is 348 / 4 = 87 wide.
        QCOMPARE(named(view, "progressFill")->width(), line->width() / 4);
        // The row takes what the line leaves.
        QCOMPARE(named(view, "rowContent")->height(), 40.0 - 12.5);
    }

    void pausedTrackWithoutLengthOrMedia()
    {
        // Paused, with duration 0: no equalizer and no line, so the row keeps the full 40.
        QQuickItem *view = load(activityValue(track("Night Drive", false, 50, 0)));
        QVERIFY(view);
        QCOMPARE(named(view, "playPauseButton")->property("symbol").toString(), QStringLiteral("play.fill"));
        QVERIFY(!named(view, "equalizer")->isVisible());
        QVERIFY(!named(view, "progressLine")->isVisible());
        QCOMPARE(named(view, "rowContent")->height(), 40.0);

        // From here on any warning fails the test, so clicking with no media object must neither
        // act nor log.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        click(named(view, "playPauseButton"));  // no media: nothing happens, and nothing is logged
    }

    void longTitleElidesAndKeepsTheButtons()
    {
        // Five hundred W's are far wider than 380, so the title must elide on one line and still
        // leave room for the buttons and the bars.
        QQuickItem *view = load(activityValue(track(QString(500, QLatin1Char('W')), true, 0, 200)));
        QVERIFY(view);
        QQuickItem *title = named(view, "trackTitle");
        QVERIFY(title->property("truncated").toBool());
        QCOMPARE(title->property("lineCount").toInt(), 1);
        QQuickItem *bars = named(view, "equalizer");
        const QPointF barsEnd = bars->mapToItem(view, QPointF(bars->width(), 0));
        // The bars end inside the 16 right inset; the 0.5 covers sub-pixel rounding of mapped
        // coordinates.
        QVERIFY2(barsEnd.x() <= 380 - 16 + 0.5, qPrintable(QString::number(barsEnd.x())));
        const QPointF nextStart = named(view, "nextButton")->mapToItem(view, QPointF(0, 0));
        const QPointF titleEnd = title->mapToItem(view, QPointF(title->width(), 0));
        // The title must stop at least 8 before the next-track button starts.
        QVERIFY(titleEnd.x() + 8 <= nextStart.x());

        // A short title hugs the artwork, and the spacer takes the free room.
        view->setProperty("activity", activityValue(track("Hi", true, 0, 200)));
        // QTRY because the new title is laid out after the property change, not during it.
        QTRY_VERIFY(!title->property("truncated").toBool());
        // A short title leaves more than 100 between its end and the play button, which shows the
        // spacer takes the free room instead of stretching the title.
        QTRY_VERIFY(named(view, "playPauseButton")->mapToItem(view, QPointF(0, 0)).x()
                        - title->mapToItem(view, QPointF(title->width(), 0)).x()
                    > 100);
    }

    // Every medium row is placed without Qt Quick Layouts, so showing one never loads that module.
    // A long text gives way (it elides) while the item after it keeps its full width inside.
    void rowsElideWithoutLayouts_data()
    {
        // An empty text or trailing column skips the checks that follow; rows without text in
        // their data stop after the type and library checks.
        QTest::addColumn<QVariant>("activity");
        QTest::addColumn<QString>("text");      // the text that must give way; empty: none
        QTest::addColumn<QString>("trailing");  // the item kept whole at the end; empty: none
        const QString longText(300, QLatin1Char('W'));
        // The meeting carries a link, and the calendar row in this table expects a joinButton at
        // its end.
        CalendarEventInfo meeting{longText, {}, {}, QUrl(QStringLiteral("https://meet.example.org/a")), {}, {}};
        WeatherInfo forecast;
        forecast.place = longText;
        const ConnectedDeviceInfo pods{"p", longText, ConnectedDeviceInfo::Kind::airpods, 40, std::nullopt, true};
        QTest::newRow("nowPlaying") << QVariant(activityValue(track(longText, true, 1, 2))) << "trackTitle" << "equalizer";
        QTest::newRow("generic with a level")
            << QVariant(activityValue(BluetoothDeviceInfo{longText, "airpods", 64})) << "genericTitle" << "genericTrailing";
        QTest::newRow("generic with progress")
            << QVariant(activityValue(GenericPayload{"arrow.up", longText, std::nullopt, 0.5})) << "genericTitle" << "";
        QTest::newRow("calendar") << QVariant(activityValue(meeting)) << "title" << "joinButton";
        QTest::newRow("clipboard") << QVariant(activityValue(ClipboardInfo{longText, {}, 3})) << "latest" << "tag";
        QTest::newRow("weather") << QVariant(activityValue(WeatherPayload{forecast})) << "subtitle" << "highLow";
        QTest::newRow("weather, no forecast") << QVariant(activityValue(WeatherPayload{})) << "" << "";
        QTest::newRow("devices") << QVariant(activityValue(DevicesPayload{{pods}})) << "names" << "headlineLevel";
        QTest::newRow("systemStats") << QVariant(activityValue(SystemStatsPayload{})) << "" << "";
    }

    void rowsElideWithoutLayouts()
    {
        QFETCH(QVariant, activity);
        QFETCH(QString, text);
        QFETCH(QString, trailing);
        QQuickItem *view = load(activity);
        QVERIFY(view);
        QQuickItem *row = rowItem(view);
        QVERIFY(row && row->isVisible());
        // Rows fill the content area less a 16 inset on each side: 380 - 32 = 348.
        QCOMPARE(row->width(), 380.0 - 32);

        // Walks every descendant breadth first: children are appended to the list it is scanning,
        // so the index loop goes on until the whole tree has been seen.
        QList<QQuickItem *> items{view};
        for (qsizetype i = 0; i < items.size(); ++i) {
            QVERIFY2(!typeName(items.at(i)).contains(QLatin1String("Layout")), qPrintable(typeName(items.at(i))));
            items += items.at(i)->childItems();
        }
        // Once loaded, the library stays: this holds while no earlier test here shows a view that
        // imports the module.
        QFile maps(QStringLiteral("/proc/self/maps"));
        // If the maps file cannot be opened the library check is skipped; the text is lowercased
        // so the match does not depend on the file name's case.
        if (maps.open(QIODevice::ReadOnly))
            QVERIFY2(!maps.readAll().toLower().contains("quicklayouts"), "the Qt Quick Layouts library is loaded");

        if (text.isEmpty())
            return;
        QQuickItem *label = named(row, text);
        QVERIFY(label);
        // Elision can settle after a frame, hence QTRY before reading the text's right edge in row
        // coordinates.
        QTRY_VERIFY(label->property("truncated").toBool());
        const double textEnd = label->mapToItem(row, QPointF(label->width(), 0)).x();
        QVERIFY2(textEnd <= row->width(), qPrintable(QString::number(textEnd)));
        if (trailing.isEmpty())
            return;
        QQuickItem *end = named(row, trailing);
        QVERIFY(end && end->isVisible());
        // The trailing item is never squeezed below its implicit width; it must start at least 8
        // past the text and end inside the row, with 0.5 for rounding.
        QVERIFY(end->width() >= end->implicitWidth());
        const QRectF box = end->mapRectToItem(row, QRectF(0, 0, end->width(), end->height()));
        QVERIFY2(box.left() >= textEnd + 8 && box.right() <= row->width() + 0.5,
                 qPrintable(QStringLiteral("%1 to %2 after a text ending at %3").arg(box.left()).arg(box.right()).arg(textEnd)));
    }

    // Long device names give way; the battery level at the end always shows in full.
    void devicesRowFitsTheMediumWidth()
    {
        using K = ConnectedDeviceInfo::Kind;
        // Two long names without a level and a mouse at 18; the headline level shows 18% while the
        // names text elides before it.
        const DevicesPayload list{{
            {"phone", "Samantha's iPhone 15 Pro Max with a very long name indeed", K::iphone, std::nullopt,
             std::nullopt, false},
            {"buds", "Studio Buds Plus (Left and Right) of the same owner", K::airpodsPro, std::nullopt,
             std::nullopt, true},
            {"mouse", "MX Master 3S", K::mouse, 18, false, true},
        }};
        QQuickItem *view = load(activityValue(list));
        QVERIFY(view);
        QQuickItem *level = named(view, "headlineLevel");
        QQuickItem *names = named(view, "names");
        QVERIFY(level && names);
        QTRY_VERIFY(level->isVisible());
        QCOMPARE(level->property("text").toString(), QStringLiteral("18%"));
        // One pixel of slack for rounding between the level's width and its implicit width.
        QVERIFY(level->width() >= level->implicitWidth() - 1);
        const double levelEnd = level->mapToItem(view, QPointF(level->width(), 0)).x();
        QVERIFY2(levelEnd <= 380 - 16 + 0.5, qPrintable(QString::number(levelEnd)));
        QVERIFY(names->property("truncated").toBool());
        QVERIFY(names->mapToItem(view, QPointF(names->width(), 0)).x() <= level->mapToItem(view, QPointF()).x());
    }

    // A Loader sizes its item, then the item's own anchors size it again: the row must end up
    // laid out for the final width, with the level inside it.
    void devicesRowFollowsTheWidthItEndsUpWith()
    {
        // Builds its own host so the Loader first sizes the row to 380, then the row's anchors
        // with 18 margins resize it to 344, which is the width the layout must end up following.
        QQmlComponent component(m_view->engine());
        component.setData(R"(
import QtQuick
import Vorel
Item {
    width: 380; height: 40
    property var devices: []
    Loader {
        objectName: "host"
        anchors.fill: parent
        sourceComponent: DevicesMediumRow {
            anchors.fill: parent; anchors.leftMargin: 18; anchors.rightMargin: 18
            devices: parent ? parent.parent.devices : []
        }
    }
})", QUrl(QStringLiteral("qrc:/test/host.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        const ConnectedDeviceInfo buds{QStringLiteral("b"), QStringLiteral("Studio Buds"),
                                       ConnectedDeviceInfo::Kind::airpodsPro, 14, std::nullopt, true};
        // createWithInitialProperties sets devices before bindings first run; the row's binding
        // reaches them through parent.parent, the Loader and then the root.
        auto *root = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("devices"), QVariantList{QVariant::fromValue(buds)}}}));
        QVERIFY(root);
        // Making the window the QObject parent ties the root's lifetime to the harness;
        // setParentItem puts it into the scene so it is laid out and polished.
        root->setParent(m_view->window());
        root->setParentItem(m_view->window()->contentItem());
        auto *row = named(root, "host")->property("item").value<QQuickItem *>();
        QVERIFY(row);
        // 380 less the two 18 margins: 344.
        QCOMPARE(row->width(), 380.0 - 36);
        QQuickItem *level = named(root, "headlineLevel");
        QTRY_VERIFY(level->isVisible());
        // levelEnd is taken once only for the failure message; the QTRY condition maps the level
        // again on each retry, since the row can relayout after the resize.
        const double levelEnd = level->mapToItem(row, QPointF(level->width(), 0)).x();
        QTRY_VERIFY2(level->mapToItem(row, QPointF(level->width(), 0)).x() <= row->width() + 0.5,
                     qPrintable(QString::number(levelEnd)));
    }

    // A toast as long as a classical track's title stays inside the medium island (380 x 72)
    // and clear of the carousel dots at its bottom: two lines of title and one of subtitle at
    // most, each cut short with an ellipsis. A short toast keeps its one line.
    void longToastStaysInsideTheIsland()
    {
        // Long enough to need more than two lines at the island's width, so both elision limits
        // are reached.
        const QString longTitle = QStringLiteral(
            "Symphony No. 9 in D minor, Op. 125 \"Choral\": IV. Presto - Allegro assai - Alla "
            "marcia - Andante maestoso - Allegro energico, sempre ben marcato");
        const QString longSubtitle = QStringLiteral(
            "Berliner Philharmoniker, Herbert von Karajan - Beethoven: The Nine Symphonies");
        QQuickItem *root = m_view->load(
            "import QtQuick\nimport Vorel\nItem { property var toast\n"
            "  Item { objectName: \"island\"; width: 380; height: 72\n"
            "    ToastView { anchors.fill: parent; toast: parent.parent.toast } } }\n",
            {{QStringLiteral("toast"),
              QVariantMap{{QStringLiteral("title"), longTitle},
                          {QStringLiteral("subtitle"), longSubtitle},
                          {QStringLiteral("hasSubtitle"), true},
                          {QStringLiteral("mark"), QStringLiteral("symbol")},
                          {QStringLiteral("symbol"), QStringLiteral("music.note")}}}},
            QStringLiteral("toast"));
        QVERIFY(root);
        QQuickItem *island = named(root, "island");
        QQuickItem *title = named(island, "toastTitle");
        QQuickItem *subtitle = named(island, "toastSubtitle");
        QVERIFY(title && subtitle);
        // The title wraps to two lines and is then cut short; the subtitle is held to one line and
        // also cut.
        QTRY_COMPARE(title->property("lineCount").toInt(), 2);
        QVERIFY(title->property("truncated").toBool());
        QCOMPARE(subtitle->property("lineCount").toInt(), 1);
        QVERIFY(subtitle->property("truncated").toBool());
        // The capsules are 4 high and sit 4 above the bottom, so they start at 72 - 8 = 64; text
        // must end 4 above that, at 60, and 14 short of the right edge, at 366.
        const double dotsTop = 72 - 8;  // the dots' capsules: 4 high, 4 above the bottom
        auto box = [island](QQuickItem *text) {
            return text->mapRectToItem(island, QRectF(0, 0, text->width(), text->height()));
        };
        // Checked once the row and the column have placed their children (on the next frame).
        for (QQuickItem *text : {title, subtitle}) {
            QTRY_VERIFY2(box(text).top() >= 0 && box(text).bottom() <= dotsTop - 4
                             && box(text).right() <= 380 - 14,
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(text->objectName())
                                        .arg(box(text).x()).arg(box(text).y())
                                        .arg(box(text).width()).arg(box(text).height())));
        }

        // A short toast with hasSubtitle false must fall back to one untruncated title line and
        // hide the subtitle.
        root->setProperty("toast", QVariantMap{{QStringLiteral("title"), QStringLiteral("Copied")},
                                                 {QStringLiteral("hasSubtitle"), false}});
        QTRY_COMPARE(title->property("lineCount").toInt(), 1);
        QVERIFY(!title->property("truncated").toBool());
        QVERIFY(!subtitle->isVisible());
        // The wrapping title's width does not feed back into itself (a binding loop).
        QVERIFY2(m_view->warnings().isEmpty(), qPrintable(m_view->warnings().join(u'\n')));
    }

    void everyPayloadLoadsWithoutWarnings_data()
    {
        QTest::addColumn<QVariant>("activity");
        // QML types report class names that begin with the type name, so a prefix match works for
        // named row types; rows given by objectName, such as nowPlayingRow and systemRow, match on
        // the name instead.
        QTest::addColumn<QString>("rowType");  // class name prefix or object name of the row's item; empty: none
        WeatherInfo forecast;
        forecast.place = QStringLiteral("Lyon");
        const ConnectedDeviceInfo pods{"p", "Pods", ConnectedDeviceInfo::Kind::airpods, 40, std::nullopt, true};
        QTest::newRow("nowPlaying") << QVariant(activityValue(track("T", true, 1, 2))) << "nowPlayingRow";
        QTest::newRow("battery") << QVariant(activityValue(BatteryInfo{80, true, 1590.0})) << "GenericRow";
        QTest::newRow("bluetooth") << QVariant(activityValue(BluetoothDeviceInfo{"Pods", "airpods", 7})) << "GenericRow";
        QTest::newRow("focus")
            << QVariant(activityValue(FocusInfo{FocusPhase::work, 750, 1500, true, 0})) << "FocusMediumRow";
        QTest::newRow("generic")
            << QVariant(activityValue(GenericPayload{"arrow.up", "Up", std::nullopt, 0.5})) << "GenericRow";
        QTest::newRow("calendar")
            << QVariant(activityValue(CalendarEventInfo{"Standup", {}, {}, {}, {}, {}})) << "CalendarMediumRow";
        QTest::newRow("clipboard") << QVariant(activityValue(ClipboardInfo{"hello", {}, 3})) << "ClipboardMediumRow";
        QTest::newRow("weather, no forecast") << QVariant(activityValue(WeatherPayload{})) << "WeatherMediumRow";
        QTest::newRow("weather") << QVariant(activityValue(WeatherPayload{forecast})) << "WeatherMediumRow";
        QTest::newRow("devices") << QVariant(activityValue(DevicesPayload{{pods}})) << "DevicesMediumRow";
        QTest::newRow("systemStats") << QVariant(activityValue(SystemStatsPayload{})) << "systemRow";
        QTest::newRow("no activity") << QVariant() << "";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
        QTest::newRow("empty map") << QVariant(QVariantMap()) << "";
        QTest::newRow("a map shaped like an activity") << QVariant(QVariantMap{{"case", "nowPlaying"}}) << "";
    }

    void everyPayloadLoadsWithoutWarnings()
    {
        QFETCH(QVariant, activity);
        QFETCH(QString, rowType);
        // Set before loading, so any warning during creation, payload binding or the later
        // switching fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        FakeMediaCommands media;
        QQuickItem *view = load(activity, &media);
        QVERIFY(view);
        // A short wait lets deferred loading and bindings run, so their warnings surface inside
        // this test and the row item exists before it is read.
        QTest::qWait(20);
        QQuickItem *row = rowItem(view);
        if (rowType.isEmpty())
            QVERIFY(!row);
        else
            QVERIFY2(typeName(row).startsWith(rowType) || row->objectName() == rowType, qPrintable(typeName(row)));

        // The feature rows receive the payload; the weather row nothing without a forecast.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The data tag picks extra checks that the feature rows got their payload through the info
        // or devices property.
        if (tag == QLatin1String("calendar"))
            QCOMPARE(row->property("info").value<CalendarEventInfo>().title, QStringLiteral("Standup"));
        if (tag == QLatin1String("weather"))
            QCOMPARE(row->property("info").value<WeatherPayload>().info->place, QStringLiteral("Lyon"));
        // Without a forecast the weather row's info is null or undefined, depending on how the
        // binding leaves it.
        if (tag == QLatin1String("weather, no forecast"))
            QVERIFY(row->property("info").isNull() || !row->property("info").isValid());
        if (tag == QLatin1String("devices"))
            QCOMPARE(row->property("devices").toList().size(), 1);
        if (tag == QLatin1String("focus")) {
            // The timer's own row, never an empty bar.
            QVERIFY(row->isVisible());
            QVERIFY(row->implicitHeight() > 0);
            QCOMPARE(named(row, "genericTitle")->property("text").toString(), QStringLiteral("Focus"));
            // With 750 as its second value, the focus row's trailing text reads 12:30, that is 12
            // minutes and 30 seconds.
            QCOMPARE(named(row, "genericTrailing")->property("text").toString(), QStringLiteral("12:30"));
        }

        // Switching to another activity and back to none is as quiet.
        view->setProperty("activity", activityValue(track("T", false, 0, 0)));
        // After a track and then an invalid activity, the row item is gone and the progress line
        // is hidden, with no warning along the way.
        view->setProperty("activity", QVariant());
        QVERIFY(!rowItem(view));
        QVERIFY(!named(view, "progressLine")->isVisible());
    }
};

QTEST_MAIN(TestMediumView)
#include "tst_mediumview.moc"
