/*
 * Builds a MediaService over a fake script host, key poster and artwork loader, settings on
 * in-memory fakes, a manual scheduler and a bus, declared in the order the service's constructor
 * needs them. A spy on readingHandled lets start() and tick() block until the service has finished
 * the reading that their call set off, so tests compare events at fixed points. Events are
 * recorded as short lines, and takeEvents() hands over and clears the lines gathered since the
 * last call.
 */
#pragma once

#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Services/Media/MediaApps.h"
#include "Services/Media/MediaService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MediaFakeArtworkLoader.h"
#include "fakes/MediaFakeKeyPoster.h"
#include "fakes/MediaFakeScriptHost.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

// A media service over fake players, a manual clock and a bus whose events are written down
// as short lines ("started Song normal", "toast Song/Artist", "ended"). An announcing rig's
// players announce their changes (the test does, with host.announceChange()).
struct MediaServiceRig {
    MediaFakeScriptHost host;
    MediaFakeKeyPoster keys;
    MediaFakeArtworkLoader artwork;
    InMemoryDefaultsBackend defaults;
    FakeLoginItem loginItem;
    FakeSystemLog systemLog;
    SettingsStore settings{defaults, loginItem, systemLog};
    ManualScheduler scheduler;
    EventBus bus;
    MediaService service{host, keys, artwork, settings, scheduler, bus};
    // Counts readingHandled signals; start, tick and waitHandled compare against its count.
    QSignalSpy handled{&service, &MediaService::readingHandled};
    QStringList events;

    explicit MediaServiceRig(bool announcing = false)
        : host(announcing)
    {
        QObject::connect(&bus, &EventBus::events, &bus, [this](const IslandEvent &e) { events.append(describe(e)); });
    }

    static QString describeActivity(const char *what, const Activity &a)
    {
        const auto &info = std::get<NowPlayingInfo>(a.payload);
        return QStringLiteral("%1 %2 %3%4")
            .arg(QLatin1String(what), info.title,
                 a.priority == ActivityPriority::normal ? QStringLiteral("normal") : QStringLiteral("low"),
                 info.artwork ? QStringLiteral(" +art") : QString());
    }

    static QString describe(const IslandEvent &event)
    {
        if (const auto *e = std::get_if<IslandEvent::ActivityStarted>(&event.value))
            return describeActivity("started", e->activity);
        if (const auto *e = std::get_if<IslandEvent::ActivityUpdated>(&event.value))
            return describeActivity("updated", e->activity);
        if (std::holds_alternative<IslandEvent::ActivityEnded>(event.value))
            return QStringLiteral("ended");
        const auto &toast = std::get<IslandEvent::Notification>(event.value).toast;
        // A toast with no subtitle shows "-" in its place.
        return QStringLiteral("toast %1/%2").arg(toast.title, toast.subtitle.value_or(QStringLiteral("-")));
    }

    // Starts the service and waits for its first reading.
    void start()
    {
        const auto before = handled.count();
        service.start();
        waitHandled(before);
    }

    // Moves the clock by one poll and waits for that reading.
    void tick(double seconds = MediaService::kPollInterval)
    {
        const auto before = handled.count();
        scheduler.advance(seconds);
        waitHandled(before);
    }

    void waitHandled(qsizetype before)
    {
        // Waits in 5 s slices until one more reading is handled; a timed-out wait records the
        // failure and returns from this helper.
        while (handled.count() <= before)
            QVERIFY(handled.wait(5000));
    }

    void playSpotify(const QString &reply)
    {
        host.setRunning(MediaApps::spotify().bundleID, true);
        // Marks Spotify as running and sets the reply its read request gets.
        host.setReply(MediaApps::spotify().bundleID, MediaIntent::Action::read, reply);
    }

    QStringList takeEvents()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
};
