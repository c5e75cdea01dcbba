#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Platform/Scheduler.h"
#include "Services/Media/Linux/MprisMediaKeyPoster.h"
#include "Services/Media/Linux/MprisScriptHost.h"
#include "Services/Media/MediaService.h"
#include "Services/Media/NowPlayingActivityProvider.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/MediaFakeArtworkLoader.h"
#include "fakes/MprisFakePlayer.h"
#include "fakes/ThreadCpuTime.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QTest>
#include <functional>

namespace {

constexpr int kSignalsPerSecond = 10'000;
constexpr int kFloodMs = 2'000;

QVariantMap floodTrack(int i)
{
    return {
        {QStringLiteral("xesam:title"), QStringLiteral("Flood %1").arg(i)},
        {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Band")}},
        {QStringLiteral("mpris:length"), qlonglong(200'000'000)},
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/flood/%1").arg(i)))},
        {QStringLiteral("mpris:artUrl"), QStringLiteral("https://img.example/%1.jpg").arg(i)},
    };
}

} // namespace

// A program on the session bus that calls itself a player and floods signals costs the
// island little: the main thread stays mostly idle, and the flood brings few toasts and
// artwork downloads. The service runs on the real clock, as in the application; the bounds
// leave room for a loaded machine and a sanitizer build.
class TestDbusMediaFlood : public QObject {
    Q_OBJECT

private:
    QThread m_playerThread;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_playerThread.start();
    }

    void cleanupTestCase()
    {
        m_playerThread.quit();
        m_playerThread.wait();
    }

    void aFloodingPlayerCostsLittle_data()
    {
        QTest::addColumn<int>("kind");  // 0: a new track and artwork each time, 1: positions, 2: jumps
        QTest::addColumn<QString>("name");
        QTest::newRow("new tracks") << 0 << "spotify";
        QTest::newRow("new tracks of another player") << 0 << "vlc";
        QTest::newRow("positions") << 1 << "spotify";
        QTest::newRow("jumps") << 2 << "spotify";
    }

    void aFloodingPlayerCostsLittle()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        auto *player = MprisFakePlayer::startOn(m_playerThread, name, name);
        const auto leave = qScopeGuard([player] { MprisFakePlayer::stop(player); });
        player->setTrack(QStringLiteral("Start"), {QStringLiteral("Band")}, 200, QStringLiteral("/start"));

        InMemoryDefaultsBackend defaults;
        FakeLoginItem loginItem;
        FakeSystemLog systemLog;
        SettingsStore settings(defaults, loginItem, systemLog);
        Scheduler &scheduler = Scheduler::system();
        EventBus bus;
        ActivityEngine engine(bus, scheduler);
        MprisScriptHost host(QDBusConnection::sessionBus());
        MprisMediaKeyPoster keys(QDBusConnection::sessionBus());
        MediaFakeArtworkLoader artwork;
        MediaService service(host, keys, artwork, settings, scheduler, bus);
        int toasts = 0;
        QString lastToast;
        connect(&bus, &EventBus::events, &bus, [&toasts, &lastToast](const IslandEvent &event) {
            if (const auto *toast = std::get_if<IslandEvent::Notification>(&event.value)) {
                ++toasts;
                lastToast = toast->toast.title;
            }
        });
        engine.start();
        engine.activate(std::make_shared<NowPlayingActivityProvider>(service));
        QTRY_VERIFY(service.lastInfo() && service.lastInfo()->title == QLatin1String("Start"));
        QTest::qWait(100);
        toasts = 0;
        const int loadsBefore = artwork.loads;
        QSignalSpy reads(&service, &MediaService::readingHandled);

        int sent = 0;
        QThread *flood = QThread::create([player, kind, &sent] {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < kFloodMs) {
                const qint64 due = clock.elapsed() * kSignalsPerSecond / 1000;
                for (; sent < due; ++sent) {
                    if (kind == 0)
                        player->setPlayerProperty(QStringLiteral("Metadata"), floodTrack(sent));
                    else if (kind == 1)
                        player->emitPropertiesChanged({{QStringLiteral("Position"), qlonglong(sent) * 1000}});
                    else
                        player->emitSeeked(qlonglong(sent) * 1000);
                }
                QThread::usleep(200);
            }
        });
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = threadCpuSeconds();
        flood->start();
        QTRY_VERIFY_WITH_TIMEOUT(flood->isFinished(), 60'000);
        const double cpu = threadCpuSeconds() - cpuBefore;
        const double span = double(wall.elapsed()) / 1000.0;
        delete flood;

        const double share = cpu / span;
        qInfo("%d signals in %.2f s; main thread %.1f %% of a core; %d reads; %d toasts; %d artwork loads", sent,
              span, 100 * share, int(reads.count()), toasts, artwork.loads - loadsBefore);
        QVERIFY2(share < 0.25, qPrintable(QString::number(share)));
        // Each bound on a count is the service's own pace over the time the flood really took,
        // which a loaded machine stretches well past kFloodMs.
        const qint64 spanMs = wall.elapsed();
        const auto over = [](qint64 counted, qint64 allowed) {
            return QStringLiteral("%1 > %2").arg(counted).arg(allowed);
        };
        // A read a change gap and one a second for the position, with room for as many again.
        const qint64 readsAllowed = 2 * (1 + spanMs / MediaService::kChangeReadGapMs + spanMs / 1000);
        QVERIFY2(reads.count() <= readsAllowed, qPrintable(over(reads.count(), readsAllowed)));
        // A toast at once, and one at the end of each toast gap the flood began.
        const qint64 toastsAllowed = 1 + (spanMs + MediaService::kTrackToastGapMs - 1) / MediaService::kTrackToastGapMs;
        QVERIFY2(toasts <= toastsAllowed, qPrintable(over(toasts, toastsAllowed)));
        // At most one download a second.
        const qint64 loadsAllowed = 1 + spanMs / MediaService::kArtworkGapMs;
        QVERIFY2(artwork.loads - loadsBefore <= loadsAllowed,
                 qPrintable(over(artwork.loads - loadsBefore, loadsAllowed)));
        if (kind == 0) {
            // The flood's last track shows once it has stopped, and its toast at the end of
            // the gap: still about one toast in the gap.
            const QString last = QStringLiteral("Flood %1").arg(sent - 1);
            QTRY_COMPARE(service.lastInfo()->title, last);
            QTRY_COMPARE_WITH_TIMEOUT(lastToast, last, 2 * MediaService::kTrackToastGapMs);
            const qint64 allowed = 1 + wall.elapsed() / MediaService::kTrackToastGapMs;
            QVERIFY2(toasts <= allowed, qPrintable(over(toasts, allowed)));
            // The track that stayed gets its artwork, whichever player it is.
            const QUrl cover(floodTrack(sent - 1).value(QStringLiteral("mpris:artUrl")).toString());
            QTRY_VERIFY(!artwork.urls().isEmpty() && artwork.urls().last() == cover);
            // Still at most one download a second: a flooding player that is no longer listened
            // to shows the track it had reached until it is asked again, which may stay long
            // enough for its artwork.
            const qint64 loadsLater = 1 + wall.elapsed() / MediaService::kArtworkGapMs;
            QVERIFY2(artwork.loads - loadsBefore <= loadsLater, qPrintable(over(artwork.loads - loadsBefore, loadsLater)));
        }
        engine.deactivate(QStringLiteral("Now Playing"));
    }
};

QTEST_GUILESS_MAIN(TestDbusMediaFlood)
#include "tst_dbus_media_flood.moc"
