#include "CoverPng.h"
#include "MediaServiceRig.h"

#include "Services/Media/ArtworkCache.h"
#include "Services/Media/NowPlayingActivityProvider.h"

#include <QSemaphore>
#include <atomic>

namespace {

using Action = MediaIntent::Action;

const QString kSpotifyTrack = QStringLiteral("Song||Artist||Album||200||10||true||||50");
// A player's track as its host tells it: the player, its track id and the file.
const QString kEarlierTrack = QStringLiteral("p\n/0\nfile:///earlier.ogg");

} // namespace

class TestMediaService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sourcesAreAskedInOrder_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("spotifyReply");
        QTest::addColumn<bool>("browserMedia");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("activeBrowser");

        const QString spotify = MediaApps::spotify().bundleID;
        const QString music = MediaApps::music().bundleID;
        const QString chrome = MediaApps::browsers().at(0).bundleID;
        const QString brave = MediaApps::browsers().at(1).bundleID;
        const QString safari = MediaApps::browsers().at(3).bundleID;
        const QString paused = QStringLiteral("Sp||A||Al||200||10||false||||50");

        QTest::newRow("paused Spotify hides playing Music") << QStringList{spotify, music} << paused << true
                                                            << QStringList{"started Sp low"} << "";
        QTest::newRow("Music when Spotify does not run") << QStringList{music} << paused << true
                                                         << QStringList{"started Mu normal"} << "";
        QTest::newRow("malformed Spotify reply falls through") << QStringList{spotify, music} << "Sp||A" << true
                                                               << QStringList{"started Mu normal"} << "";
        QTest::newRow("first browser with a tab wins") << QStringList{safari, chrome} << paused << true
                                                       << QStringList{"started Ch normal"} << "Google Chrome";
        QTest::newRow("browser without a media tab is passed") << QStringList{brave, safari} << paused << true
                                                               << QStringList{"started Sa normal"} << "Safari";
        QTest::newRow("browser media off") << QStringList{chrome} << paused << false << QStringList{} << "";
        QTest::newRow("nothing runs") << QStringList{} << paused << true << QStringList{} << "";
    }

    void sourcesAreAskedInOrder()
    {
        QFETCH(QStringList, running);
        QFETCH(QString, spotifyReply);
        QFETCH(bool, browserMedia);
        QFETCH(QStringList, events);
        QFETCH(QString, activeBrowser);
        MediaServiceRig rig;
        rig.host.setReply(MediaApps::spotify().bundleID, Action::read, spotifyReply);
        rig.host.setReply(MediaApps::music().bundleID, Action::read, QStringLiteral("Mu||A||Al||200||10||true||40"));
        rig.host.setReply(MediaApps::browsers().at(0).bundleID, Action::read,
                          QStringLiteral("Ch - YouTube~|~TAB~|~https://www.youtube.com/watch?v=a"));
        rig.host.setReply(MediaApps::browsers().at(1).bundleID, Action::read, QString());
        rig.host.setReply(MediaApps::browsers().at(3).bundleID, Action::read,
                          QStringLiteral("Sa~|~TAB~|~https://soundcloud.com/x"));
        for (const QString &bundle : running)
            rig.host.setRunning(bundle, true);
        rig.settings.setBrowserMedia(browserMedia);

        rig.start();
        QCOMPARE(rig.events, events);
        QCOMPARE(rig.service.activeBrowser() ? rig.service.activeBrowser()->appName : QString(), activeBrowser);
        // Applications that do not run are never addressed.
        for (const MediaIntent &intent : rig.host.intents())
            QVERIFY2(running.contains(intent.bundleID), qPrintable(intent.bundleID));
    }

    void readingsArePublishedByChange()
    {
        MediaServiceRig rig;
        rig.playSpotify(kSpotifyTrack);
        rig.start();
        QCOMPARE(rig.takeEvents(), QStringList{"started Song normal"});

        const QList<std::pair<QString, QStringList>> steps{
            {"Song||Artist||Album||200||10.9||true||||50", {}},  // same whole second
            {"Song||Artist||Album||200||11.2||true||||50", {"updated Song normal"}},
            {"Song||Artist||Album||200||11||false||||50", {"updated Song low"}},
            {"Other||Artist||Album||200||11||false||||50", {"updated Other low"}},  // paused: no toast
            {"Third||Band||Album||200||0||true||||50", {"toast Third/Band", "updated Third normal"}},
            // A player's next toast waits until a few seconds after its last.
            {"Fourth||Band||Album||200||0||true||||50", {"updated Fourth normal"}},
            {"Fourth||Band||Album||200||0||true||||50", {}},
            {"Fourth||Band||Album||200||0||true||||50", {"toast Fourth/Band"}},
            {"Fifth||||Album||200||0||true||||50", {"updated Fifth normal"}},
        };
        for (const auto &[reply, expected] : steps) {
            rig.playSpotify(reply);
            rig.tick();
            QCOMPARE(rig.takeEvents(), expected);
        }
        // Fields outside the equality post nothing but are kept fresh.
        rig.playSpotify(QStringLiteral("Fifth||||Other album||321||0||true||||20"));
        rig.tick();
        QCOMPARE(rig.takeEvents(), QStringList{});
        QCOMPARE(rig.service.lastInfo()->album, std::optional<QString>(QStringLiteral("Other album")));
        QCOMPARE(rig.service.lastInfo()->volume, std::optional<double>(0.2));

        rig.settings.setTrackChangeToast(false);
        for (qint64 waited = 0; waited < MediaService::kTrackToastGapMs; waited += 1000)
            rig.tick();  // past the toast's gap: only the setting keeps Fifth's away
        QCOMPARE(rig.takeEvents(), QStringList{});
        rig.playSpotify(QStringLiteral("Sixth||B||Album||200||0||true||||50"));
        rig.tick();
        QCOMPARE(rig.takeEvents(), QStringList{"updated Sixth normal"});
    }

    // A player that changes tracks every 2 s, faster than its toasts' gap: a change inside
    // the gap shows at the gap's end if its track still plays, and of two changes inside one
    // gap only the latter does. The last track's toast comes at the end of its gap.
    void trackChangesInsideTheGapShowAtItsEnd()
    {
        MediaServiceRig rig(true);
        QStringList toasts;  // "title@ms"
        QObject::connect(&rig.bus, &EventBus::events, &rig.bus, [&](const IslandEvent &event) {
            if (const auto *toast = std::get_if<IslandEvent::Notification>(&event.value))
                toasts.append(QStringLiteral("%1@%2").arg(toast->toast.title).arg(rig.scheduler.monotonicMs()));
        });
        const auto play = [&](int track) {
            rig.playSpotify(QStringLiteral("T%1||A||Al||200||0||true||||50").arg(track));
            rig.host.announceChange();
            QCoreApplication::processEvents();
        };
        play(0);
        rig.service.start();
        for (int track = 1; track <= 10; ++track) {
            if (track > 1)
                rig.scheduler.advance(2.0);
            play(track);
            QCOMPARE(rig.service.lastInfo()->title, QStringLiteral("T%1").arg(track));
        }
        rig.scheduler.advance(MediaService::kTrackToastGapMs / 1000.0);
        // T4 and T7 were gone when their gaps ended; T3, T6 and T9 still showed, as the
        // next track came at the very end of their gaps.
        QCOMPARE(toasts, (QStringList{"T1@0", "T2@3000", "T3@6000", "T5@9000", "T6@12000", "T8@15000",
                                      "T9@18000", "T10@21000"}));
        QVERIFY(!rig.service.isTrackToastDue());
    }

    // A change that waits for its gap is dropped, and its clock stopped, as soon as its track
    // no longer plays: paused, its player gone, or another player's track on show (whose own
    // toast shows at once).
    void aLateToastNeedsItsTrackStillPlaying_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("paused") << "pause" << QStringList{"T1"};
        QTest::newRow("player gone") << "leave" << QStringList{"T1"};
        QTest::newRow("another player") << "music" << QStringList{"T1", "M"};
    }

    void aLateToastNeedsItsTrackStillPlaying()
    {
        QFETCH(QString, then);
        QFETCH(QStringList, toasts);
        MediaServiceRig rig(true);
        QStringList shown;
        QObject::connect(&rig.bus, &EventBus::events, &rig.bus, [&](const IslandEvent &event) {
            if (const auto *toast = std::get_if<IslandEvent::Notification>(&event.value))
                shown.append(toast->toast.title);
        });
        const auto announce = [&] {
            rig.host.announceChange();
            QCoreApplication::processEvents();
        };
        rig.playSpotify(QStringLiteral("T0||A||Al||200||0||true||||50"));
        rig.service.start();
        rig.playSpotify(QStringLiteral("T1||A||Al||200||0||true||||50"));
        announce();
        rig.scheduler.advance(1.0);
        rig.playSpotify(QStringLiteral("T2||A||Al||200||0||true||||50"));
        announce();
        QVERIFY(rig.service.isTrackToastDue());

        rig.scheduler.advance(1.0);
        if (then == QLatin1String("pause")) {
            rig.playSpotify(QStringLiteral("T2||A||Al||200||0||false||||50"));
        } else {
            rig.host.setRunning(MediaApps::spotify().bundleID, false);
            if (then == QLatin1String("music")) {
                rig.host.setRunning(MediaApps::music().bundleID, true);
                rig.host.setReply(MediaApps::music().bundleID, Action::read, QStringLiteral("M||A||Al||200||0||true||40"));
            }
        }
        announce();
        QVERIFY(!rig.service.isTrackToastDue());
        rig.scheduler.advance(2 * MediaService::kTrackToastGapMs / 1000.0);
        QCOMPARE(shown, toasts);
    }

    // A player that names a new file before it has read its tags retitles that track a moment
    // later: the card takes the new title, but the track is toasted once, and a toast that
    // waits for its gap tells the new title. Only the same track (as its player tells tracks
    // apart) retitled soon after it came is a correction; another track, a player that cannot
    // tell, or a stream's next song much later is toasted as a change.
    void aRetitledTrackIsToastedOnce_data()
    {
        QTest::addColumn<QString>("firstTrack");
        QTest::addColumn<QString>("secondTrack");
        QTest::addColumn<double>("after");    // seconds between the two titles
        QTest::addColumn<bool>("insideGap");  // the first title came inside the last toast's gap
        QTest::addColumn<QStringList>("toasts");
        const QString a = QStringLiteral("p\n/0\nfile:///a.ogg");
        const QString radio = QStringLiteral("p\n/0\nhttp://radio");
        QTest::newRow("tags after the file name") << a << a << 0.1 << false << QStringList{"a.ogg@3000"};
        QTest::newRow("tags of a change that waits") << a << a << 0.1 << true << QStringList{"Before@1000", "Song@4000"};
        QTest::newRow("the same file again") << kEarlierTrack << kEarlierTrack << 0.1 << false
                                             << QStringList{"a.ogg@3000"};
        QTest::newRow("another track at once") << a << QStringLiteral("p\n/0\nfile:///b.ogg") << 0.1 << false
                                               << QStringList{"a.ogg@3000", "Song@6000"};
        QTest::newRow("a player that cannot tell") << "" << "" << 0.1 << false << QStringList{"a.ogg@3000", "Song@6000"};
        QTest::newRow("a stream's next song") << radio << radio << 10.0 << false
                                              << QStringList{"a.ogg@3000", "Song@13000"};
    }

    void aRetitledTrackIsToastedOnce()
    {
        QFETCH(QString, firstTrack);
        QFETCH(QString, secondTrack);
        QFETCH(double, after);
        QFETCH(bool, insideGap);
        QFETCH(QStringList, toasts);
        MediaServiceRig rig(true);
        QStringList shown;  // "title@ms"
        QObject::connect(&rig.bus, &EventBus::events, &rig.bus, [&](const IslandEvent &event) {
            if (const auto *toast = std::get_if<IslandEvent::Notification>(&event.value))
                shown.append(QStringLiteral("%1@%2").arg(toast->toast.title).arg(rig.scheduler.monotonicMs()));
        });
        const auto play = [&](const QString &title, const QString &track) {
            rig.playSpotify(title + QStringLiteral("||A||Al||200||0||true||||50"));
            rig.host.setTrackIdentity(MediaApps::spotify().bundleID, track);
            rig.host.announceChange();
            QCoreApplication::processEvents();
        };
        play(QStringLiteral("Earlier"), kEarlierTrack);
        rig.service.start();
        rig.scheduler.advance(1.0);
        if (insideGap)
            play(QStringLiteral("Before"), QStringLiteral("p\n/0\nfile:///before.ogg"));
        rig.scheduler.advance(2.0);
        play(QStringLiteral("a.ogg"), firstTrack);
        rig.scheduler.advance(after);
        play(QStringLiteral("Song"), secondTrack);
        rig.scheduler.advance(2 * MediaService::kTrackToastGapMs / 1000.0);
        QCOMPARE(rig.service.lastInfo()->title, QStringLiteral("Song"));
        QCOMPARE(shown, toasts);
    }

    void absenceGrace_data()
    {
        QTest::addColumn<QString>("polls");  // T: a track, E: nothing, B: a blank title
        QTest::addColumn<QStringList>("events");
        QTest::newRow("three empty polls keep the card") << "TEEE" << QStringList{"started Song normal"};
        QTest::newRow("the fourth ends it") << "TEEEE" << QStringList{"started Song normal", "ended"};
        QTest::newRow("a reading resets the grace") << "TEETEEE" << QStringList{"started Song normal"};
        QTest::newRow("and the grace starts over") << "TEETEEEE" << QStringList{"started Song normal", "ended"};
        QTest::newRow("a blank title does not reset it") << "TEBEE" << QStringList{"started Song normal", "ended"};
        QTest::newRow("a blank title shows nothing") << "BB" << QStringList{};
        QTest::newRow("a new track after the end") << "TEEEET"
                                                   << QStringList{"started Song normal", "ended", "started Song normal"};
    }

    void absenceGrace()
    {
        QFETCH(QString, polls);
        QFETCH(QStringList, events);
        MediaServiceRig rig;
        rig.host.setRunning(MediaApps::spotify().bundleID, true);
        for (qsizetype i = 0; i < polls.size(); ++i) {
            const QChar step = polls.at(i);
            rig.host.setReply(MediaApps::spotify().bundleID, Action::read,
                              step == u'T'   ? kSpotifyTrack
                              : step == u'B' ? QStringLiteral(" \t\u00a0||Artist||Album||200||10||true")
                                             : QString());
            if (i == 0)
                rig.start();
            else
                rig.tick();
        }
        QCOMPARE(rig.events, events);
    }

    // With no player on the bus and nothing on show, the service stops reading and wakes when
    // the host tells of a player; a card on show keeps reading until its grace ends.
    void readingWaitsWhileNoPlayerIsThere()
    {
        MediaServiceRig rig;
        const QString spotify = MediaApps::spotify().bundleID;
        rig.host.setPlayersPresent(false);
        rig.start();
        QVERIFY(rig.service.isWaitingForPlayers());
        QVERIFY(rig.service.isRunning());
        rig.scheduler.advance(10 * MediaService::kPollInterval);
        QTest::qWait(30);
        QCOMPARE(rig.handled.count(), 1);

        // A player comes: a reading at once, and the ticks again.
        rig.host.setRunning(spotify, true);
        rig.host.setReply(spotify, Action::read, kSpotifyTrack);
        rig.host.setPlayersPresent(true);
        QTRY_COMPARE(rig.handled.count(), 2);
        QCOMPARE(rig.takeEvents(), QStringList{"started Song normal"});
        QVERIFY(!rig.service.isWaitingForPlayers());

        // It goes: the card stays through its grace, then ends, and reading waits again.
        rig.host.setRunning(spotify, false);
        rig.host.setPlayersPresent(false);
        QVERIFY(!rig.service.isWaitingForPlayers());
        for (int i = 0; i < 4 && rig.events.isEmpty(); ++i)
            rig.tick();
        QCOMPARE(rig.takeEvents(), QStringList{"ended"});
        QVERIFY(rig.service.isWaitingForPlayers());

        // Stopped while waiting, a player coming starts nothing.
        rig.service.stop();
        QCOMPARE(rig.takeEvents(), QStringList{"ended"});
        const auto handled = rig.handled.count();
        rig.host.setPlayersPresent(true);
        QTest::qWait(30);
        QCOMPARE(rig.handled.count(), handled);
        QVERIFY(!rig.service.isRunning());
    }

    // Over a host that announces its players' changes, a change is read when announced (a
    // burst of them once); the clock reads only for a playing track's time while it can be
    // seen, just past each whole second of it, and for the end of an absence. Nothing else
    // runs on it: the host asks its quiet players itself.
    void announcedChangesAreReadWithoutAClock()
    {
        MediaServiceRig rig(true);
        QVERIFY(rig.service.readsOnChanges());
        const auto reply = [](const char *title, double elapsed, bool playing) {
            return QStringLiteral("%1||Artist||Album||200||%2||%3||||50")
                .arg(QLatin1String(title)).arg(elapsed).arg(playing ? "true" : "false");
        };
        rig.playSpotify(reply("Song", 10.4, true));
        rig.service.start();
        QCOMPARE(rig.takeEvents(), QStringList{"started Song normal"});

        // Its time on show: the next read falls just past 11 s, not a second after this one.
        rig.playSpotify(reply("Song", 11.02, true));
        auto reads = rig.handled.count();
        rig.scheduler.advance(0.6 + MediaService::kPositionTickMargin - 0.005);
        QCOMPARE(rig.handled.count(), reads);
        rig.scheduler.advance(0.005);
        QCOMPARE(rig.handled.count(), reads + 1);
        QCOMPARE(rig.takeEvents(), QStringList{"updated Song normal"});

        // Out of sight, nothing is on the clock at all.
        rig.service.setPositionShown(false);
        QVERIFY(!rig.service.isTickingPosition());
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        reads = rig.handled.count();
        rig.scheduler.advance(60);
        QCOMPARE(rig.handled.count(), reads);

        // An announced change is read at once; five in a burst are read once.
        rig.playSpotify(reply("Song", 71.5, false));
        for (int i = 0; i < 5; ++i)
            rig.host.announceChange();
        QTRY_COMPARE(rig.handled.count(), reads + 1);
        QTest::qWait(20);
        QCOMPARE(rig.handled.count(), reads + 1);
        QCOMPARE(rig.takeEvents(), QStringList{"updated Song low"});

        // In sight again: read at once; paused, its time does not move, and nothing ticks.
        rig.service.setPositionShown(true);
        QCOMPARE(rig.handled.count(), reads + 2);
        QVERIFY(!rig.service.isTickingPosition());
        rig.scheduler.advance(60);
        QCOMPARE(rig.handled.count(), reads + 2);

        // The player goes: the card stays through its grace and ends at its end, with no
        // announcement; then, with no player left, nothing is left to wake for.
        rig.host.setRunning(MediaApps::spotify().bundleID, false);
        rig.host.setPlayersPresent(false);
        QTRY_COMPARE(rig.handled.count(), reads + 3);
        rig.scheduler.advance(MediaService::kAbsenceGraceMs / 1000.0 - 0.1);
        QCOMPARE(rig.takeEvents(), QStringList{});
        rig.scheduler.advance(0.1);
        QCOMPARE(rig.takeEvents(), QStringList{"ended"});
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QVERIFY(rig.service.isWaitingForPlayers());

        // A setting that changes what is read is read at once.
        rig.host.setPlayersPresent(true);
        QTRY_VERIFY(!rig.service.isWaitingForPlayers());
        rig.host.setRunning(MediaApps::browsers().at(0).bundleID, true);
        rig.host.setReply(MediaApps::browsers().at(0).bundleID, Action::read,
                          QStringLiteral("Clip - YouTube~|~TAB~|~https://www.youtube.com/watch?v=a"));
        rig.settings.setBrowserMedia(false);
        rig.settings.setBrowserMedia(true);
        QCOMPARE(rig.takeEvents(), QStringList{"started Clip normal"});

        rig.service.stop();
        QCOMPARE(rig.takeEvents(), QStringList{"ended"});
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    // Announcements that come thick and fast are read at a bounded rate: at once, then at
    // most once in the change gap. A change of the position alone waits for its own longer
    // gap, and is not read at all while the time cannot be seen: it is read when it comes
    // into sight.
    void announcementsAreReadAtABoundedRate()
    {
        using Change = MediaScriptHost::Change;
        MediaServiceRig rig(true);
        rig.playSpotify(QStringLiteral("Song||Artist||Album||200||10||false||||50"));  // paused: no ticks
        rig.service.start();
        rig.service.setPositionShown(false);
        qsizetype reads = rig.handled.count();
        const auto announce = [&](Change change) {
            for (int i = 0; i < 1000; ++i)
                rig.host.announceChange(change);
            QCoreApplication::processEvents();
        };
        const auto advanceMs = [&](qint64 ms) { rig.scheduler.advance(ms / 1000.0); };

        announce(Change::any);
        QCOMPARE(rig.handled.count(), ++reads);
        announce(Change::any);
        QCOMPARE(rig.handled.count(), reads);
        advanceMs(MediaService::kChangeReadGapMs - 1);
        QCOMPARE(rig.handled.count(), reads);
        advanceMs(1);
        QCOMPARE(rig.handled.count(), ++reads);

        announce(Change::position);
        advanceMs(10'000);
        QCOMPARE(rig.handled.count(), reads);
        rig.service.setPositionShown(true);
        QCOMPARE(rig.handled.count(), ++reads);

        announce(Change::position);
        QCOMPARE(rig.handled.count(), ++reads);  // long after the last read for a change
        announce(Change::position);
        advanceMs(MediaService::kPositionReadGapMs - 1);
        QCOMPARE(rig.handled.count(), reads);
        advanceMs(1);
        QCOMPARE(rig.handled.count(), ++reads);

        // Any other change while a jump waits brings the read forward.
        announce(Change::position);
        announce(Change::any);
        advanceMs(MediaService::kChangeReadGapMs);
        QCOMPARE(rig.handled.count(), ++reads);
        advanceMs(MediaService::kPositionReadGapMs);
        QCOMPARE(rig.handled.count(), reads);
    }

    void aReadNeverBlocksAndAStaleOneIsDropped()
    {
        MediaServiceRig rig;
        rig.host.setRunning(MediaApps::spotify().bundleID, true);
        QSemaphore firstHeld;
        std::atomic<int> reads{0};
        rig.host.setHandler([&](const MediaScript &) -> std::optional<QString> {
            if (reads.fetch_add(1) == 0) {
                firstHeld.acquire();
                return QStringLiteral("Old||A||Al||200||1||true");
            }
            return QStringLiteral("New||A||Al||200||1||true");
        });

        rig.service.start();  // returns while its read is held
        QTRY_COMPARE(reads.load(), 1);
        rig.tick();
        QCOMPARE(rig.takeEvents(), QStringList{"started New normal"});

        firstHeld.release();
        QTRY_COMPARE(rig.handled.count(), 2);
        QCOMPARE(rig.takeEvents(), QStringList{});
        QCOMPARE(rig.service.lastInfo()->title, QStringLiteral("New"));
    }

    void slowPlayersDoNotPileUpReads()
    {
        MediaServiceRig rig;
        rig.host.setRunning(MediaApps::spotify().bundleID, true);
        QSemaphore gate;
        rig.host.setHandler([&](const MediaScript &) -> std::optional<QString> {
            gate.acquire();
            return QString();
        });
        rig.service.start();
        rig.scheduler.advance(6 * MediaService::kPollInterval);
        QTRY_COMPARE(rig.host.scripts().size(), MediaService::kMaxReadsInFlight);
        gate.release(100);
        QTRY_COMPARE(rig.handled.count(), MediaService::kMaxReadsInFlight);
        QTest::qWait(50);
        QCOMPARE(rig.host.scripts().size(), MediaService::kMaxReadsInFlight);
    }

    void stopEndsAtOnceAndDropsReadsInFlight()
    {
        MediaServiceRig rig;
        NowPlayingActivityProvider provider(rig.service);
        QCOMPARE(provider.name(), QStringLiteral("Now Playing"));
        rig.playSpotify(kSpotifyTrack);
        provider.start();
        QTRY_COMPARE(rig.events, QStringList{"started Song normal"});
        rig.events.clear();

        QSemaphore held;
        rig.host.setHandler([&](const MediaScript &) -> std::optional<QString> {
            held.acquire();
            return QStringLiteral("Late||A||Al||200||1||true");
        });
        rig.scheduler.advance(MediaService::kPollInterval);
        QTRY_COMPARE(rig.host.scripts().size(), 2);
        provider.stop();
        QCOMPARE(rig.takeEvents(), QStringList{"ended"});
        QVERIFY(!rig.service.isRunning());

        held.release();
        QTRY_COMPARE(rig.handled.count(), 2);
        QCOMPARE(rig.takeEvents(), QStringList{});

        rig.host.setHandler({});
        rig.start();
        QCOMPARE(rig.takeEvents(), QStringList{"started Song normal"});
    }

    void artworkIsFetchedOncePerKey()
    {
        MediaServiceRig rig;
        rig.playSpotify(QStringLiteral("S||A||Al||200||10||true||https://img.example/1.jpg||50"));
        rig.start();
        QCOMPARE(rig.artwork.loads, 0);  // not before the track has stayed a moment
        rig.tick();
        QCOMPARE(rig.artwork.urls(), QList<QUrl>{QUrl(QStringLiteral("https://img.example/1.jpg"))});
        rig.tick();
        QCOMPARE(rig.artwork.loads, 1);  // still in flight

        QImage cover(4, 4, QImage::Format_RGB32);
        rig.artwork.completeNext(cover);
        rig.tick();
        QCOMPARE(rig.takeEvents(), (QStringList{"started S normal", "updated S normal +art"}));
        QCOMPARE(rig.artwork.loads, 1);  // from the cache now

        // A failed address is not asked for again at every poll, only after a while.
        rig.playSpotify(QStringLiteral("T||A||Al||200||10||true||https://img.example/2.jpg||50"));
        rig.tick();
        rig.tick();
        QCOMPARE(rig.artwork.loads, 2);
        rig.artwork.completeNext(std::nullopt);
        rig.tick();
        QCOMPARE(rig.artwork.loads, 2);
        rig.tick();
        QCOMPARE(rig.artwork.loads, 3);

        // An address that does not parse is not fetched at all.
        rig.playSpotify(QStringLiteral("U||A||Al||200||10||true||not a url||50"));
        rig.tick();
        QCOMPARE(rig.artwork.loads, 3);
    }

    // A shown track's artwork that failed is tried again on a clock of its own, after a wait
    // that doubles, a bounded number of times: a quiet player's track, in the compact
    // island, is not read again. Later, a reading of the track tries again.
    void failedArtworkIsTriedAgainWithABackOff()
    {
        MediaServiceRig rig(true);
        rig.service.setPositionShown(false);
        rig.playSpotify(QStringLiteral("S||A||Al||200||10||true||https://img.example/1.jpg||50"));
        rig.service.start();
        rig.scheduler.advance(MediaService::kArtworkSettleMs / 1000.0);
        QCOMPARE(rig.artwork.loads, 1);
        const auto reads = rig.handled.count();

        qint64 wait = ArtworkCache::kFirstRetryMs;
        for (int retry = 1; retry <= MediaService::kArtworkRetries; ++retry) {
            rig.artwork.completeNext(std::nullopt);
            QVERIFY(rig.service.isArtworkDue());
            rig.scheduler.advance((wait - 1) / 1000.0);
            QCOMPARE(rig.artwork.loads, retry);
            rig.scheduler.advance(0.001);
            QCOMPARE(rig.artwork.loads, retry + 1);
            wait = std::min(2 * wait, ArtworkCache::kLongestRetryMs);
        }
        rig.artwork.completeNext(std::nullopt);
        QVERIFY(!rig.service.isArtworkDue());
        rig.scheduler.advance(3600);
        QCOMPARE(rig.artwork.loads, MediaService::kArtworkRetries + 1);
        QCOMPARE(rig.handled.count(), reads);  // none of that read the player

        // A reading of the track tries again, and the image shows.
        rig.host.announceChange();
        QTRY_COMPARE(rig.artwork.loads, MediaService::kArtworkRetries + 2);
        rig.artwork.completeNext(QImage(4, 4, QImage::Format_RGB32));
        QCOMPARE(rig.events.last(), QStringLiteral("updated S normal +art"));
    }

    // Artwork is fetched only for a track that has stayed a moment, and fetches start at
    // most once in their gap however fast tracks come; the track that stays gets its own.
    // The same holds for a player standing for Music whose cover is on the web.
    void artworkIsFetchedOnlyForTracksThatStay_data()
    {
        QTest::addColumn<bool>("music");
        QTest::newRow("Spotify") << false;
        QTest::newRow("Music") << true;
    }

    void artworkIsFetchedOnlyForTracksThatStay()
    {
        QFETCH(bool, music);
        MediaServiceRig rig(true);
        rig.host.setRunning(MediaApps::music().bundleID, music);
        const auto play = [&](int track) {
            const QString cover = QStringLiteral("https://img.example/%1.jpg").arg(track);
            if (music) {
                rig.host.setReply(MediaApps::music().bundleID, Action::read,
                                  QStringLiteral("T%1||A||Al||200||0||true||40").arg(track));
                rig.host.setRemoteArtworkAddress(cover);
            } else {
                rig.playSpotify(QStringLiteral("T%1||A||Al||200||0||true||%2||50").arg(track).arg(cover));
            }
            rig.host.announceChange();
            QCoreApplication::processEvents();
        };
        play(0);
        rig.service.start();
        for (int track = 1; track <= 20; ++track) {
            play(track);
            rig.scheduler.advance(MediaService::kArtworkSettleMs / 2000.0);
        }
        QCOMPARE(rig.artwork.loads, 0);

        const double stay = (MediaService::kArtworkSettleMs + 100) / 1000.0;
        for (int track = 21; track <= 40; ++track) {
            play(track);
            rig.scheduler.advance(stay);
        }
        QVERIFY2(rig.artwork.loads >= 1 && rig.artwork.loads <= 20 * stay * 1000 / MediaService::kArtworkGapMs + 1,
                 qPrintable(QString::number(rig.artwork.loads)));
        rig.scheduler.advance(MediaService::kArtworkGapMs / 1000.0);
        QCOMPARE(rig.artwork.urls().last(), QUrl(QStringLiteral("https://img.example/40.jpg")));
        QCOMPARE(rig.host.runCount(MediaApps::music().bundleID, Action::artwork), 0);
    }

    void musicArtworkComesFromItsScript()
    {
        MediaServiceRig rig;
        rig.host.setRunning(MediaApps::music().bundleID, true);
        rig.host.setReply(MediaApps::music().bundleID, Action::read, QStringLiteral("M||A||Al||200||10||true||40"));
        rig.start();
        rig.tick();
        QTRY_COMPARE(rig.host.runCount(MediaApps::music().bundleID, Action::artwork), 1);
        QTRY_VERIFY(rig.service.isArtworkDue());  // none came: asked again after a while
        rig.tick();
        QCOMPARE(rig.host.runCount(MediaApps::music().bundleID, Action::artwork), 1);

        rig.host.setArtworkData(coverPng());
        rig.tick();
        QTRY_COMPARE(rig.host.runCount(MediaApps::music().bundleID, Action::artwork), 2);
        QTRY_COMPARE(rig.events.size(), 2);
        QCOMPARE(rig.events.last(), QStringLiteral("updated M normal +art"));
        QCOMPARE(rig.service.artworkCacheSize(), 1);
    }

    void artworkCacheEmptiesWhenFull()
    {
        ArtworkCache cache;
        const QImage image(1, 1, QImage::Format_RGB32);
        for (int i = 0; i < ArtworkCache::kClearAt; ++i)
            cache.store(QString::number(i), image);
        QCOMPARE(cache.size(), 61);
        cache.store(QStringLiteral("new"), image);
        QCOMPARE(cache.size(), 1);
        QVERIFY(cache.image(QStringLiteral("new")));
        QVERIFY(!cache.image(QStringLiteral("0")));

        // Also full by bytes: eight covers of 4 MiB fill it, the ninth empties it first.
        ArtworkCache large;
        const QImage cover(1024, 1024, QImage::Format_RGB32);
        for (int i = 0; i < 8; ++i)
            large.store(QString::number(i), cover);
        QCOMPARE(large.size(), 8);
        QCOMPARE(large.bytes(), ArtworkCache::kMaxBytes);
        large.store(QString::number(3), cover);  // the same key again takes no more room
        QCOMPARE(large.size(), 8);
        large.store(QStringLiteral("new"), cover);
        QCOMPARE(large.size(), 1);
        QCOMPARE(large.bytes(), cover.sizeInBytes());
    }

    void artworkKeys()
    {
        NowPlayingInfo info;
        info.title = QStringLiteral("T");
        info.artist = QStringLiteral("A");
        info.sourceApp = MediaSource::appleMusic;
        QCOMPARE(MediaService::artworkKey(info), QStringLiteral("appleMusic|T|A|"));
        info.album = QStringLiteral("Al");
        QCOMPARE(MediaService::artworkKey(info), QStringLiteral("appleMusic|T|A|Al"));
        info.artworkURL = QStringLiteral("https://x/y.png");
        QCOMPARE(MediaService::artworkKey(info), QStringLiteral("https://x/y.png"));
    }
};

QTEST_GUILESS_MAIN(TestMediaService)
#include "tst_media_service.moc"
