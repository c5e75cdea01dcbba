/*
 * Tests the now-playing card at two levels: NowPlayingCardModel on its own, and the
 * NowPlayingExpandedView QML item loaded in a real window. Model tests feed NowPlayingInfo tracks
 * through setInfo and drive gestures such as scrubbing, volume drags and mute. They check the
 * text, symbols and values the model shows and the commands FakeMediaCommands records as strings
 * like "seek 60". Card wires a model to a test-controlled clock, fake media and in-memory settings
 * in a fixed order, ending with appear(). The QML tests load the view through QmlViewHarness with
 * a warning-free log required, then check visibility, labels and mouse-driven seeks.
 */
#include "Core/StandardColors.h"
#include "Settings/SettingsStore.h"
#include "Activities/IslandImage.h"
#include "UI/NowPlaying/NowPlayingCardModel.h"
#include "UI/Symbols.h"
#include "UI/Theme.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeMediaCommands.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/QmlViewHarness.h"

#include <QRegularExpression>
#include <QTest>
#include <limits>
#include <memory>


namespace {

// Used as garbage input in data rows, to check that formatting, slider values and volume never
// show or send a non-finite number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A 4×4 image of one colour, used as artwork so the expected accent can be computed from a known
// image; red and blue give distinct artwork.
QImage solid(QColor color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Defaults give a playing "Song" by "Band" at 10 of 200 seconds from spotify; a source string that
// mediaSourceFromString rejects becomes MediaSource::unknown, which the source-symbol rows rely
// on.
QVariant track(double elapsed = 10, double duration = 200, const QString &source = "spotify")
{
    NowPlayingInfo info;
    info.title = QStringLiteral("Song");
    info.artist = QStringLiteral("Band");
    info.isPlaying = true;
    info.elapsed = elapsed;
    info.duration = duration;
    info.sourceApp = mediaSourceFromString(source).value_or(MediaSource::unknown);
    return QVariant::fromValue(info);
}

// The track with one field set, named as QML names it.
QVariant with(const QVariant &track, const QString &key, const QVariant &value)
{
    // Unpacks the given track, sets one field and repacks it, leaving the argument unchanged so
    // calls can be nested; an unknown key aborts at once instead of silently building the wrong
    // track.
    NowPlayingInfo info = track.value<NowPlayingInfo>();
    if (key == QLatin1String("title"))
        info.title = value.toString();
    else if (key == QLatin1String("artist"))
        info.artist = value.toString();
    else if (key == QLatin1String("volume"))
        info.volume = value.toDouble();
    else if (key == QLatin1String("sourceLabel"))
        info.sourceLabel = value.toString();
    else if (key == QLatin1String("sourceApp"))
        info.sourceApp = mediaSourceFromString(value.toString()).value_or(MediaSource::unknown);
    else if (key == QLatin1String("artwork"))
        info.artwork = IslandImage::from(value);
    else
        qFatal("no such field in the test's tracks: %s", qPrintable(key));
    // For sourceApp the value goes through toString first, so QVariant(3) becomes "3", which is no
    // known source and lands on unknown.
    return QVariant::fromValue(info);
}

// The settings the card reads, over an in-memory store.
struct Settings {
    InMemoryDefaultsBackend backend;
    FakeLoginItem login;
    FakeSystemLog log;
    // Declared last because members are built in declaration order: backend, login and log must
    // already exist when the store is constructed from them.
    SettingsStore store{backend, login, log};
};

// A card on screen with a clock the test moves.
struct Card {
    // Declared before model so the model, destroyed first in reverse order, never outlives the
    // media object and settings store it was given.
    FakeMediaCommands media;
    Settings settings;
    // Milliseconds returned by the model's clock; tests advance it by hand to step through the
    // volume throttle.
    qint64 nowMs = 0;
    NowPlayingCardModel model;

    explicit Card(const QVariant &info)
    {
        // The clock goes in first so every timestamp the model takes, including the first volume
        // send, reads this Card's nowMs through the captured this.
        model.setClock([this] { return nowMs; });
        model.setMedia(&media);
        model.setSettings(&settings.store);
        model.setInfo(info);
        // appear() comes last; the accent test shows a model that was never made to appear stays
        // white whatever its artwork.
        model.appear();
    }
};

// The expanded card at the size the island gives it.
QQuickItem *loadCard(QmlViewHarness &harness, const QVariant &info, FakeMediaCommands *media)
{
    // Loads the expanded view at the 390×120 size, with the track and the fake media passed as the
    // initial info and media properties; media is wrapped as a QObject pointer to fit in a
    // QVariant.
    return harness.load("import Vorel\nNowPlayingExpandedView { width: 390; height: 120 }\n",
                        {{"info", info}, {"media", QVariant::fromValue<QObject *>(media)}},
                        QStringLiteral("nowplaying"));
}

} // namespace

class TestNowPlayingCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The source label is joined to the artist with a middle dot only for browser tracks; spotify
    // ignores it. An empty label leaves the artist alone, and with no artist the label stands
    // alone.
    void subtitle_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QVariant>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("browser joins label") << "Artist" << "browser" << QVariant("YouTube")
                                             << QStringLiteral("Artist \u00B7 YouTube");
        QTest::newRow("spotify ignores label") << "Artist" << "spotify" << QVariant("YouTube") << "Artist";
        QTest::newRow("browser, empty label") << "Artist" << "browser" << QVariant("") << "Artist";
        QTest::newRow("no artist, label") << "" << "browser" << QVariant("YouTube") << "YouTube";
        QTest::newRow("no artist, no label") << "" << "spotify" << QVariant() << "";
    }

    void subtitle()
    {
        QFETCH(QString, artist);
        QFETCH(QString, source);
        QFETCH(QVariant, label);
        QFETCH(QString, expected);
        // An invalid label variant means sourceLabel is never set, which differs from the row that
        // sets it to an empty string.
        QVariant map = with(with(track(), "artist", artist), "sourceApp", source);
        if (label.isValid())
            map = with(map, "sourceLabel", label);
        // A bare model with no settings, media or appear() is enough, since subtitle depends only
        // on the info.
        NowPlayingCardModel model;
        model.setInfo(map);
        QCOMPARE(model.subtitle(), expected);
    }

    // Time is truncated, not rounded: 65.9 gives 65 seconds, "1:05". Minutes are never folded into
    // hours: 3725 gives "62:05". Negative, NaN, infinite and values too large for a 64-bit integer
    // all give "0:00".
    void timeString_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00";
        QTest::newRow("truncates") << 65.9 << "1:05";
        QTest::newRow("just under a minute") << 59.999 << "0:59";
        QTest::newRow("minutes not folded") << 3725.0 << "62:05";
        QTest::newRow("ten hours") << 36000.0 << "600:00";
        QTest::newRow("negative") << -5.0 << "0:00";
        QTest::newRow("NaN") << kNaN << "0:00";
        QTest::newRow("infinite") << kInf << "0:00";
        QTest::newRow("beyond 64 bits") << 1e300 << "0:00";
    }

    void timeString()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        // timeString is static, so no model is needed.
        QCOMPARE(NowPlayingCardModel::timeString(seconds), text);
    }

    // Whether the position row shows and what its labels read, from the reported times.
    void positionRow_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("scrubber");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<double>("sliderValue");
        QTest::newRow("65.9 of 200") << 65.9 << 200.0 << "spotify" << true << "1:05" << "-2:14" << 65.9 / 200;
        QTest::newRow("past the end") << 250.0 << 200.0 << "appleMusic" << true << "4:10" << "-0:00" << 1.25;
        QTest::newRow("negative elapsed") << -30.0 << 200.0 << "spotify" << true << "0:00" << "-3:20" << 0.0;
        QTest::newRow("ten-hour track") << 0.0 << 36000.0 << "spotify" << true << "0:00" << "-600:00" << 0.0;
        QTest::newRow("no duration, spotify") << 5.0 << 0.0 << "spotify" << false << "0:05" << "-0:00" << 5.0;
        // A browser tab without a length has no position row, and nothing in its place.
        QTest::newRow("no duration, browser") << 5.0 << 0.0 << "browser" << false << "0:05" << "-0:00" << 5.0;
        QTest::newRow("NaN duration, browser") << 5.0 << kNaN << "browser" << false << "0:05" << "-0:00" << 5.0;
        QTest::newRow("infinite duration") << 5.0 << kInf << "spotify" << false << "0:05" << "-0:00" << 5.0;
        QTest::newRow("NaN elapsed") << kNaN << 200.0 << "spotify" << true << "0:00" << "-3:20" << 0.0;
    }

    void positionRow()
    {
        QFETCH(double, elapsed);
        QFETCH(double, duration);
        QFETCH(QString, source);
        QFETCH(bool, scrubber);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(double, sliderValue);
        // A full Card is used because the position row depends on the model having appeared with
        // its clock and settings in place.
        Card card(track(elapsed, duration, source));
        QCOMPARE(card.model.hasScrubber(), scrubber);
        QCOMPARE(card.model.elapsedText(), left);
        QCOMPARE(card.model.remainingText(), right);
        QCOMPARE(card.model.positionValue(), sliderValue);
    }

    // scrubTo takes a fraction: 0.3 of 200 is 60 seconds, "1:00", leaving 140, "-2:20". scrubValue
    // reports that target in seconds, and a NaN fraction leaves it at 60.
    void scrubSeeksOnceOnRelease()
    {
        Card card(track(10, 200));
        card.model.scrubEditingChanged(true);
        card.model.scrubTo(0.3);
        QCOMPARE(card.model.elapsedText(), QStringLiteral("1:00"));
        QCOMPARE(card.model.remainingText(), QStringLiteral("-2:20"));
        card.model.scrubTo(kNaN);  // ignored, never sent
        QCOMPARE(card.model.scrubValue(), 60.0);

        // The player's report during the drag does not move the labels.
        card.model.setInfo(track(11, 200));
        // Mid-drag the labels keep the drag target, and nothing reaches the player until release.
        QCOMPARE(card.model.elapsedText(), QStringLiteral("1:00"));
        QVERIFY(card.media.calls.isEmpty());

        // Release sends exactly one seek to the last target. The label then returns to the last
        // report, 11 seconds, until the player reports 60.
        card.model.scrubEditingChanged(false);
        QCOMPARE(card.media.calls, QStringList{"seek 60"});
        QCOMPARE(card.model.elapsedText(), QStringLiteral("0:11"));  // the player's time again
        card.model.setInfo(track(60, 200));
        QCOMPARE(card.model.elapsedText(), QStringLiteral("1:00"));
    }

    // A press and release with no scrubTo in between seeks to the track's current 42 seconds. The
    // second, unmatched release adds nothing, so exactly one call is expected.
    void scrubWithoutMovingOrWithoutStart()
    {
        Card card(track(42, 200));
        // A click at the thumb's own spot sets no new value: it seeks where the track is.
        card.model.scrubEditingChanged(true);
        card.model.scrubEditingChanged(false);
        // An end that no start came before sends nothing.
        card.model.scrubEditingChanged(false);
        QCOMPARE(card.media.calls, QStringList{"seek 42"});
    }

    // A send goes out only when strictly more than 150 ms have passed since the previous send; the
    // first drag's first value goes out at once because nothing was sent before it. The shown
    // volume follows the drag, not the player, and values are clamped to 1.
    void volumeDragIsThrottled()
    {
        Card card(with(track(), "volume", 0.6));
        auto &m = card.model;
        m.volumeEditingChanged(true);
        m.volumeTo(0.5);        // t 0: the first value goes out at once
        card.nowMs = 100;
        m.volumeTo(0.4);        // too soon
        card.nowMs = 150;
        m.volumeTo(0.3);        // exactly 0.15 s: still too soon
        QCOMPARE(m.volume(), 0.3);
        m.setInfo(with(track(), "volume", 0.9));  // the player's report is ignored mid-drag
        QCOMPARE(m.volume(), 0.3);
        card.nowMs = 151;
        m.volumeTo(0.2);        // more than 0.15 s
        card.nowMs = 160;
        m.volumeTo(1.7);        // held to 1, within the throttle
        m.volumeEditingChanged(false);  // the final value always goes out
        // 0.4 at 100 ms and 0.3 at 150 ms are dropped, 0.2 at 151 ms passes, 1.7 is held to 1 and
        // dropped by the throttle, and the release still sends that final 1.
        QCOMPARE(card.media.calls,
                 (QStringList{"setVolume 0.5", "setVolume 0.2", "setVolume 1"}));

        // The release did not count as a throttled send: 0.15 s run from t 151.
        card.media.calls.clear();
        // The release did not restart the 150 ms window: 0.6 at 200 ms is only 49 ms after the
        // send at 151 and is dropped. 0.65 at 302 ms is 151 ms after it and goes out, and NaN
        // sends nothing.
        card.nowMs = 200;
        m.volumeEditingChanged(true);
        m.volumeTo(0.6);
        card.nowMs = 302;
        m.volumeTo(0.65);
        m.volumeTo(kNaN);
        QCOMPARE(card.media.calls, QStringList{"setVolume 0.65"});
    }

    // Player reports set the volume, but a report repeating the last figure does not undo a user
    // mute, and a report with no volume keeps the card's value.
    void playerVolumeReports()
    {
        Card card(with(track(), "volume", 0.45));
        QCOMPARE(card.model.volume(), 0.45);
        card.model.setInfo(with(track(), "volume", 0.8));
        QCOMPARE(card.model.volume(), 0.8);
        card.model.toggleMute();
        // The same figure again is no change: the user's mute stands.
        card.model.setInfo(with(track(), "volume", 0.8));
        QCOMPARE(card.model.volume(), 0.0);
        // A report without a volume leaves the card's.
        card.model.setInfo(track());
        QCOMPARE(card.model.volume(), 0.0);

        // A track without a volume, or with a NaN one, has no volume row; the card then holds 0.7.
        Card silent(track());
        QVERIFY(!silent.model.hasVolume());
        QCOMPARE(silent.model.volume(), 0.7);
        Card garbage(with(track(), "volume", kNaN));
        QVERIFY(!garbage.model.hasVolume());
    }

    // Unmute restores the level saved by the last mute (0.45). Without any earlier mute, unmuting
    // after a drag to 0 restores 0.7.
    void muteAndUnmute_data()
    {
        QTest::addColumn<bool>("mutedBefore");
        QTest::addColumn<QString>("restored");
        QTest::newRow("after a mute at 0.45") << true << "setVolume 0.45";
        QTest::newRow("never muted") << false << "setVolume 0.7";
    }

    void muteAndUnmute()
    {
        QFETCH(bool, mutedBefore);
        QFETCH(QString, restored);
        Card card(with(track(), "volume", 0.45));
        auto &m = card.model;
        if (mutedBefore) {
            m.toggleMute();
            QCOMPARE(m.speakerSymbol(), QStringLiteral("speaker.slash.fill"));
            m.toggleMute();
            QCOMPARE(card.media.calls, (QStringList{"setVolume 0", "setVolume 0.45"}));
            card.media.calls.clear();
        }
        // Dragged down to 0, then the mute button unmutes.
        m.volumeEditingChanged(true);
        // At nowMs 0 the first drag value goes out at once and the release sends it again. The
        // calls are cleared so only the unmute command is compared.
        m.volumeTo(0);
        m.volumeEditingChanged(false);
        card.media.calls.clear();
        m.toggleMute();
        QCOMPARE(card.media.calls, QStringList{restored});
    }

    // The rows pin each icon boundary from both sides: 0.33 against 0.34, and 0.669 against 0.67.
    void speakerSymbols_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("0") << 0.0 << "speaker.slash.fill";
        QTest::newRow("0.01") << 0.01 << "speaker.wave.1.fill";
        QTest::newRow("0.33") << 0.33 << "speaker.wave.1.fill";
        QTest::newRow("0.34") << 0.34 << "speaker.wave.2.fill";
        QTest::newRow("0.669") << 0.669 << "speaker.wave.2.fill";
        QTest::newRow("0.67") << 0.67 << "speaker.wave.3.fill";
        QTest::newRow("1") << 1.0 << "speaker.wave.3.fill";
    }

    void speakerSymbols()
    {
        QFETCH(double, volume);
        QFETCH(QString, symbol);
        QCOMPARE(NowPlayingCardModel::speakerSymbolFor(volume), symbol);
        // Checks the returned name exists among the known symbols, so a typo in the model cannot
        // leave an empty icon.
        QVERIFY(Symbols::contains(symbol));
    }

    // Unknown names and non-text values both fall back to "waveform"; QVariant(3) reaches the
    // model as source "3" through with().
    void sourceSymbols_data()
    {
        QTest::addColumn<QVariant>("source");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("spotify") << QVariant("spotify") << "s.circle.fill";
        QTest::newRow("appleMusic") << QVariant("appleMusic") << "music.note.house.fill";
        QTest::newRow("browser") << QVariant("browser") << "globe";
        QTest::newRow("unknown") << QVariant("unknown") << "waveform";
        QTest::newRow("unheard of") << QVariant("vlc") << "waveform";
        QTest::newRow("not a text") << QVariant(3) << "waveform";
    }

    void sourceSymbols()
    {
        QFETCH(QVariant, source);
        QFETCH(QString, symbol);
        NowPlayingCardModel model;
        model.setInfo(with(track(), "sourceApp", source));
        QCOMPARE(model.sourceSymbol(), symbol);
        QVERIFY(Symbols::contains(symbol));
    }

    // With the default settings and red artwork, the accent is Theme::accent of that image.
    void accent()
    {
        const QImage red = solid(Qt::red);
        const QImage blue = solid(Qt::blue);
        Card card(with(track(), "artwork", IslandImage::wrap(red)));
        QCOMPARE(card.model.accent(), Theme::accent(red));

        // A new image is new artwork; the same image posted again is not.
        card.settings.store.setAccentMode("purple");
        card.model.setInfo(with(track(), "artwork", IslandImage::wrap(red)));
        QCOMPARE(card.model.accent(), Theme::accent(red));
        card.model.setInfo(with(track(), "artwork", IslandImage::wrap(blue)));
        QCOMPARE(card.model.accent(), StandardColors::purple());

        card.settings.store.setAccentMode("adaptive");
        card.model.setInfo(track());  // artwork gone
        // In adaptive mode with no artwork the accent is white.
        QCOMPARE(card.model.accent(), QColor(Qt::white));

        // Mode names are matched case-sensitively: "Purple" is not recognised and gives white.
        QCOMPARE(NowPlayingCardModel::resolvedAccent("Purple", red), QColor(Qt::white));
        QCOMPARE(NowPlayingCardModel::resolvedAccent("purple", red), StandardColors::purple());

        // Until the card is on screen it is white, whatever the artwork.
        NowPlayingCardModel fresh;
        fresh.setInfo(with(track(), "artwork", IslandImage::wrap(red)));
        QCOMPARE(fresh.accent(), QColor(Qt::white));
    }

    // Resting glow is 0.35 and hover raises it to 0.55 with radius 12. Turning the glow setting
    // off drops the opacity to 0 even while hovered, and the hover still scales the artwork to
    // 1.08 and tilts it 4.
    void artworkHoverAndGlow()
    {
        Card card(track());
        QCOMPARE(card.model.glowOpacity(), 0.35);
        card.model.setArtworkHover(true);
        QCOMPARE(card.model.glowOpacity(), 0.55);
        QCOMPARE(card.model.glowRadius(), 12.0);
        card.settings.store.setArtworkGlow(false);
        QCOMPARE(card.model.glowOpacity(), 0.0);
        QCOMPARE(card.model.artworkScale(), 1.08);
        QCOMPARE(card.model.artworkTilt(), 4.0);
    }

    // Transport buttons map one-to-one onto media commands, in call order.
    void transportAndMissingMedia()
    {
        Card card(track());
        card.model.previous();
        card.model.togglePlayPause();
        card.model.next();
        QCOMPARE(card.media.calls, (QStringList{"previous", "togglePlayPause", "next"}));

        // No media object, or one without the commands: nothing happens, nothing is logged.
        QTest::failOnWarning(QRegularExpression(".*"));
        NowPlayingCardModel lonely;
        lonely.setInfo(track());
        lonely.appear();
        lonely.togglePlayPause();
        lonely.toggleMute();
        QObject mute;
        // A plain QObject has none of the media commands; calling through it must neither crash
        // nor warn.
        lonely.setMedia(&mute);
        lonely.next();
        lonely.scrubEditingChanged(true);
        lonely.scrubEditingChanged(false);
    }

    void valuesThatAreNoTrack()
    {
        NowPlayingCardModel model;
        // Every value has the wrong type. The model must reject each one rather than convert it:
        // title 5 gives an empty title, the text "200" gives no length, "yes" is not playing, and
        // a file name is no artwork.
        model.setInfo(QVariantMap{{"title", 5}, {"artist", QVariantList{}}, {"duration", "200"},
                                  {"elapsed", true}, {"isPlaying", "yes"}, {"volume", "0.5"},
                                  {"artwork", "cover.png"}});
        model.appear();
        QCOMPARE(model.title(), QString());
        QVERIFY(!model.hasScrubber());
        QVERIFY(!model.isPlaying());
        QVERIFY(!model.hasVolume());
        QVERIFY(!model.artwork().isValid());
        // An invalid variant clears the card back to "0:00" and the play symbol.
        model.setInfo(QVariant());
        QCOMPARE(model.elapsedText(), QStringLiteral("0:00"));
        QCOMPARE(model.playPauseSymbol(), QStringLiteral("play.fill"));
    }

    // The card in QML: each kind of track loads without a word in the log, and shows the
    // position row when the track has a length, and the right trailing control.
    void cardLoads_data()
    {
        QTest::addColumn<QVariant>("info");
        QTest::addColumn<bool>("scrubber");
        QTest::addColumn<bool>("volumeRow");
        QTest::addColumn<QString>("title");
        const QString longTitle(500, QLatin1Char('W'));
        QTest::newRow("playing with volume")
            << with(with(track(), "volume", 0.6), "artwork", IslandImage::wrap(solid(Qt::red)))
            << true << true << "Song";
        QTest::newRow("no volume") << track() << true << false << "Song";
        QTest::newRow("browser without duration")
            << with(track(3, 0, "browser"), "sourceLabel", "YouTube") << false << false << "Song";
        QTest::newRow("NaN duration, absurd title")
            << with(with(track(-4, kNaN), "title", longTitle), "volume", kInf) << false << false << longTitle;
        QTest::newRow("nothing") << QVariant() << false << false << "";
    }

    void cardLoads()
    {
        QFETCH(QVariant, info);
        QFETCH(bool, scrubber);
        QFETCH(bool, volumeRow);
        QFETCH(QString, title);
        // Any QML warning, such as a failed binding on a missing field, fails the row.
        QTest::failOnWarning(QRegularExpression(".*"));

        FakeMediaCommands media;
        QmlViewHarness harness(QSize(430, 200));
        QQuickItem *view = loadCard(harness, info, &media);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(harness.window()));

        auto find = [&](const char *name) { return view->findChild<QQuickItem *>(QLatin1String(name)); };
        QCOMPARE(find("scrubberRow")->isVisible(), scrubber);
        QCOMPARE(find("volumeRow")->isVisible(), volumeRow);
        // The source symbol and the volume row are expected to be shown exactly opposite to each
        // other.
        QCOMPARE(find("sourceSymbol")->isVisible(), !volumeRow);
        QCOMPARE(find("title")->property("text").toString(), title);
        // Even the 500-character title must stay within the card's width.
        QVERIFY(find("title")->width() <= view->width());
        // A NaN length must never leak into the elapsed label as text.
        QVERIFY(!find("elapsed")->property("text").toString().contains(QLatin1String("nan")));
    }

    // A drag on the position slider in the window: one seek on release, and afterwards the
    // slider follows the player again.
    void sliderDragInTheWindow()
    {
        FakeMediaCommands media;
        QmlViewHarness harness(QSize(430, 200));
        QQuickItem *view = loadCard(harness, with(track(10, 200), "volume", 0.5), &media);
        QVERIFY(view);
        QQuickWindow *window = harness.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        auto *slider = view->findChild<QQuickItem *>(QStringLiteral("positionSlider"));
        QTRY_VERIFY(slider->width() > 0);
        auto at = [&](double fraction) {
            // Maps a fraction of the slider's width, at its vertical middle, to window
            // coordinates; toPoint rounds to whole pixels.
            return slider->mapToScene(QPointF(slider->width() * fraction, slider->height() / 2)).toPoint();
        };
        QTest::mousePress(window, Qt::LeftButton, {}, at(0.3));
        QTest::mouseMove(window, at(0.5));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(0.5));
        QCOMPARE(media.calls.size(), 1);
        QVERIFY(media.calls.first().startsWith(QLatin1String("seek ")));
        // Released at half of 200 seconds, so near 100; the 2-second tolerance absorbs pixel
        // rounding of the thumb position.
        QVERIFY(qAbs(media.calls.first().mid(5).toDouble() - 100) < 2);

        // After the drag a new report at 150 of 200 must move the slider to 0.75, showing it
        // follows the player again.
        view->setProperty("info", with(track(150, 200), "volume", 0.5));
        QCOMPARE(slider->property("value").toDouble(), 0.75);

        auto *play = view->findChild<QQuickItem *>(QStringLiteral("playPauseButton"));
        QTest::mouseClick(window, Qt::LeftButton, {}, play->mapToScene(play->boundingRect().center()).toPoint());
        QCOMPARE(media.calls.last(), QStringLiteral("togglePlayPause"));
    }

    // While the scrubber is dragged the elapsed label shows the time under the thumb at once
    // (no roll, never blank) and the two labels add up to the track's length; the player's
    // next second after the drag rolls in, and the label never goes blank meanwhile.
    void scrubShowsTheTargetTimeAtOnce()
    {
        FakeMediaCommands media;
        QmlViewHarness harness(QSize(430, 200));
        QQuickItem *view = loadCard(harness, with(track(10, 200), "volume", 0.5), &media);
        QVERIFY(view);
        QQuickWindow *window = harness.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto find = [&](const char *name) { return view->findChild<QQuickItem *>(QLatin1String(name)); };
        QQuickItem *elapsed = find("elapsed");
        QQuickItem *remaining = find("remaining");
        QQuickItem *slider = find("positionSlider");
        QTRY_VERIFY(slider->width() > 0);
        // Parses "m:ss", dropping a minus sign. Malformed text gives −1000, so the tolerance and
        // sum checks below then fail.
        auto seconds = [](QString text) {
            text.remove(QLatin1Char('-'));
            const QStringList parts = text.split(QLatin1Char(':'));
            return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1000;
        };
        auto at = [&](double fraction) {
            return slider->mapToScene(QPointF(slider->width() * fraction, slider->height() / 2)).toPoint();
        };

        QTest::mousePress(window, Qt::LeftButton, {}, at(0.3));
        for (double f : {0.3, 0.32, 0.34, 0.5}) {
            QTest::mouseMove(window, at(f));
            const QString shown = elapsed->property("text").toString();
            QVERIFY(!elapsed->property("rolling").toBool());
            // Within 3 seconds of the thumb: at 0.32 of 200 the label should read about 64
            // seconds.
            QVERIFY(qAbs(seconds(shown) - f * 200) <= 3);
            // Both labels drop the fraction of a second: together 199 or 200.
            const int sum = seconds(shown) + seconds(remaining->property("text").toString());
            // Each label truncates its own value. At 63.4 seconds elapsed shows 63 and remaining
            // 136.6 shows 136, summing 199; whole seconds sum to 200.
            QVERIFY2(sum == 199 || sum == 200, qPrintable(QString::number(sum)));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(0.5));

        // The first report after release, at 100, matches the seek target; the second, one second
        // later, is the change that should roll in.
        view->setProperty("info", with(track(100, 200), "volume", 0.5));
        view->setProperty("info", with(track(101, 200), "volume", 0.5));
        QVERIFY(elapsed->property("rolling").toBool());
        QCOMPARE(elapsed->property("text").toString(), QStringLiteral("1:41"));
        QVERIFY(elapsed->findChild<QQuickItem *>(QStringLiteral("numericRoll"))->isVisible());
        // The roll must finish on its own, which QTRY_VERIFY waits for.
        QTRY_VERIFY(!elapsed->property("rolling").toBool());
    }
};

// Generates main() for the test class; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestNowPlayingCard)
#include "tst_nowplayingcard.moc"
