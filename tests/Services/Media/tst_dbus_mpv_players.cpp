#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaService.h"
#include "Services/Media/NowPlayingActivityProvider.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/MediaFakeArtworkLoader.h"
#include "fakes/MpvPlayer.h"
#include "fakes/SilentWav.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The island's media side as the application runs it: the MPRIS host, the media service on
// the system's clock and the activity engine, with the toasts written down by title.
struct LiveIsland {
    InMemoryDefaultsBackend defaults;
    FakeLoginItem loginItem;
    FakeSystemLog systemLog;
    SettingsStore settings{defaults, loginItem, systemLog};
    EventBus bus;
    ActivityEngine engine{bus, Scheduler::system()};
    MprisScriptHost host{QDBusConnection::sessionBus()};
    MprisMediaKeyPoster keys{QDBusConnection::sessionBus()};
    MediaFakeArtworkLoader artwork;
    MediaService service{host, keys, artwork, settings, Scheduler::system(), bus};
    QStringList toasts;

    LiveIsland()
    {
        QObject::connect(&bus, &EventBus::events, &bus, [this](const IslandEvent &event) {
            if (const auto *toast = std::get_if<IslandEvent::Notification>(&event.value))
                toasts.append(toast->toast.title);
        });
        engine.start();
        engine.activate(std::make_shared<NowPlayingActivityProvider>(service));
    }

    // "title playing|paused", or "none".
    QString showing() const
    {
        for (const Activity &activity : engine.activities()) {
            if (activity.id == ActivityIds::nowPlaying) {
                const auto &track = std::get<NowPlayingInfo>(activity.payload);
                return track.title + (track.isPlaying ? QStringLiteral(" playing") : QStringLiteral(" paused"));
            }
        }
        return QStringLiteral("none");
    }
};

// mpv can take many seconds to start and answer on a busy machine.
constexpr int kPlayerWaitMs = 60000;

} // namespace

// Real mpv players with the mpv-mpris plugin on a private session bus, commanded from the
// island's card as a user would.
class TestDbusMpvPlayers : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_files;

    QString file(const QString &name) const { return m_files.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString missing = MpvPlayer::missingProgram(); !missing.isEmpty())
            QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(m_files.isValid());
        QVERIFY(writeSilentWav(file(QStringLiteral("older.wav")), 300));
        QVERIFY(writeSilentWav(file(QStringLiteral("recent.wav")), 300));
        QVERIFY(writeSilentWav(file(QStringLiteral("first.wav")), 300));
        QVERIFY(writeSilentWav(file(QStringLiteral("one.wav")), 300, QStringLiteral("Morning Song"), QStringLiteral("Band")));
        QVERIFY(writeSilentWav(file(QStringLiteral("two.wav")), 300, QStringLiteral("Evening Song"), QStringLiteral("Band")));
    }

    // One mpv paused, a later one playing: paused from the card, the later one stays on the
    // card (not the older one, whose name sorts first), and Play there resumes it.
    void pauseThenPlayFromTheCardResumesTheSamePlayer()
    {
        MpvPlayer older(file(QStringLiteral("older.wav")), true);
        QVERIFY(older.waitForBus(kPlayerWaitMs));
        MpvPlayer recent(file(QStringLiteral("recent.wav")), false);
        QVERIFY(recent.waitForBus(kPlayerWaitMs));
        QVERIFY2(older.busName() < recent.busName(), qPrintable(older.busName() + u' ' + recent.busName()));

        LiveIsland island;
        QTRY_COMPARE_WITH_TIMEOUT(island.showing(), QStringLiteral("recent.wav playing"), kPlayerWaitMs);
        island.service.togglePlayPause();
        QTRY_COMPARE_WITH_TIMEOUT(recent.playbackStatus(), QStringLiteral("Paused"), kPlayerWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(island.showing(), QStringLiteral("recent.wav paused"), kPlayerWaitMs);

        island.service.togglePlayPause();
        QTRY_COMPARE_WITH_TIMEOUT(recent.playbackStatus(), QStringLiteral("Playing"), kPlayerWaitMs);
        QCOMPARE(older.playbackStatus(), QStringLiteral("Paused"));
        QTRY_COMPARE_WITH_TIMEOUT(island.showing(), QStringLiteral("recent.wav playing"), kPlayerWaitMs);
    }

    // mpv names a file it opens by the file's name, and by its tags a moment later: each file
    // is toasted once, also when the next one has the same place in mpv's playlist.
    void eachFileOpenedInMpvIsToastedOnce()
    {
        MpvPlayer mpv(file(QStringLiteral("first.wav")), false, false);
        QVERIFY(mpv.waitForBus(kPlayerWaitMs));
        LiveIsland island;
        QTRY_COMPARE_WITH_TIMEOUT(island.showing(), QStringLiteral("first.wav playing"), kPlayerWaitMs);

        for (const QString &name : {QStringLiteral("one.wav"), QStringLiteral("two.wav")}) {
            const QString title = name == QLatin1String("one.wav") ? QStringLiteral("Morning Song")
                                                                   : QStringLiteral("Evening Song");
            const qsizetype before = island.toasts.size();
            QVERIFY(mpv.openUri(QUrl::fromLocalFile(file(name)).toString()));
            QTRY_COMPARE_WITH_TIMEOUT(island.showing(), title + QStringLiteral(" playing"), kPlayerWaitMs);
            // A toast that waits for the end of the toasts' gap has come by then.
            QTRY_VERIFY_WITH_TIMEOUT(!island.service.isTrackToastDue(), kPlayerWaitMs);
            const QStringList told = island.toasts.mid(before);
            QVERIFY2(told.size() == 1 && (told.first() == name || told.first() == title),
                     qPrintable(told.join(QStringLiteral(", "))));
        }
    }
};

QTEST_GUILESS_MAIN(TestDbusMpvPlayers)
#include "tst_dbus_mpv_players.moc"
