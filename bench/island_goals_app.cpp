// Vorel as it starts and runs (src/App/main.cpp is built into this binary unchanged) with the
// launch probe attached, for bench/island_goals.sh. Between the probe's spans it posts 1,000
// mixed events from a background thread, as the services post them, and then switches media
// on beside the MPRIS player the script has put on the bus. The application itself carries no
// such hook: this binary is built only with the benchmarks.

#include "Activities/Activity.h"
#include "Core/ActivityEngine.h"
#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Services/Focus/FocusService.h"
#include "Settings/SettingsStore.h"
#include "launch_probe.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

// Six activities of different kinds and views, each started, updated and ended in turn, and a
// short toast now and then.
IslandEvent mixedEvent(int i)
{
    const int slot = i % 6;
    const QDateTime now = QDateTime::currentDateTime();
    if (i % 50 == 49)
        return IslandEvent::toast(TransientNotification::make(
            QStringLiteral("bell"), QStringLiteral("Reminder %1").arg(i), std::nullopt, 0.3,
            ActivityPriority::normal));
    const QString id = QStringLiteral("bench.mixed.%1").arg(slot);
    if ((i / 6) % 3 == 2)
        return IslandEvent::ended(id);
    Activity a;
    a.id = id;
    a.startedAt = now;
    a.priority = ActivityPriority::normal;
    switch (slot) {
    case 0: {
        NowPlayingInfo track;
        track.title = QStringLiteral("Track %1").arg(i);
        track.artist = QStringLiteral("Bench Artist");
        track.isPlaying = true;
        track.duration = 240;
        track.elapsed = i % 240;
        track.sourceApp = MediaSource::spotify;
        a.kind = ActivityKind::nowPlaying;
        a.payload = track;
        break;
    }
    case 1: {
        BatteryInfo battery;
        battery.percentage = 5 + i % 90;
        battery.isCharging = i % 2;
        a.kind = ActivityKind::battery;
        a.priority = ActivityPriority::high;
        a.payload = battery;
        break;
    }
    case 2: {
        BluetoothDeviceInfo device;
        device.name = QStringLiteral("Headphones %1").arg(i % 4);
        device.icon = QStringLiteral("headphones");
        device.batteryLevel = 20 + i % 80;
        a.kind = ActivityKind::bluetooth;
        a.payload = device;
        break;
    }
    case 3: {
        CalendarEventInfo meeting;
        meeting.title = QStringLiteral("Review %1").arg(i);
        meeting.start = now.addSecs(120);
        meeting.end = now.addSecs(1920);
        a.kind = ActivityKind::meeting;
        a.payload = meeting;
        break;
    }
    case 4:
        a.kind = ActivityKind::download;
        a.payload = GenericPayload{QStringLiteral("arrow.down.circle"), QStringLiteral("file%1.iso").arg(i),
                                   QStringLiteral("Downloads"), (i % 100) / 100.0};
        break;
    default:
        a.kind = ActivityKind::build;
        a.priority = ActivityPriority::low;
        a.payload = GenericPayload{QStringLiteral("hammer"), QStringLiteral("Build %1").arg(i), std::nullopt,
                                   std::nullopt};
        break;
    }
    return (i / 6) % 3 == 0 ? IslandEvent::started(a) : IslandEvent::updated(a);
}

void postMixedEvents(std::function<void()> done)
{
    const int count = qEnvironmentVariableIntValue("VOREL_BENCH_EVENTS") > 0
        ? qEnvironmentVariableIntValue("VOREL_BENCH_EVENTS") : 1000;
    const int pauseUs = qEnvironmentVariableIsSet("VOREL_BENCH_EVENT_PAUSE_US")
        ? qEnvironmentVariableIntValue("VOREL_BENCH_EVENT_PAUSE_US") : 5000;
    EventBus &bus = EventBus::shared();
    QThread *poster = QThread::create([&bus, count, pauseUs] {
        for (int i = 0; i < count; ++i) {
            bus.post(mixedEvent(i));
            if (pauseUs > 0)
                QThread::usleep(static_cast<unsigned long>(pauseUs));
        }
        // Nothing the burst started stays on the island.
        for (int slot = 0; slot < 6; ++slot)
            bus.post(IslandEvent::ended(QStringLiteral("bench.mixed.%1").arg(slot)));
    });
    QObject::connect(poster, &QThread::finished, QCoreApplication::instance(), [poster, done] {
        poster->deleteLater();
        done();
    });
    poster->start();
}

// The focus timer on screen: running with the island compact (the pointer away), then the
// card expanded under the pointer, as a user hovering the island sees it, in a work phase and
// then in a running short break (the steam).
void showScene(const char *scene)
{
    const QString name = QString::fromLatin1(scene);
    SettingsStore &settings = SettingsStore::shared();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    if (name == QLatin1String("focus_compact")) {
        settings.setMediaEnabled(false);
        QCursor::setPos(area.left() + 10, area.bottom() - 10);
        // The settings' reactions run a turn after the write, and switching the focus card on
        // starts the timer afresh, idle: the phase is started only after that.
        if (!settings.focusCardEnabled())
            settings.setFocusCardEnabled(true);
        else
            FocusService::shared().start();
        QTimer::singleShot(300, [] {
            FocusService &focus = FocusService::shared();
            if (!focus.info().isRunning)
                focus.toggle();
            // In front of whatever else the run left on the island, as a user who switched to it.
            ActivityEngine::shared().focus(ActivityIds::focus);
        });
    } else if (name == QLatin1String("focus_work")) {
        QCursor::setPos(area.center().x(), area.top() + 12);
    } else if (name == QLatin1String("focus_break")) {
        FocusService &focus = FocusService::shared();
        focus.toggle();
        focus.select(false);
        focus.toggle();
    }
}

void attachProbe()
{
    LaunchProbe::install({postMixedEvents, [] { SettingsStore::shared().setMediaEnabled(true); },
                          showScene});
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(attachProbe)
