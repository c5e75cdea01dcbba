#pragma once

// The island's collaborators wired over fakes: a bus, a manual clock, a started engine and a
// settings store in memory, with helpers to post events and read the debug trace back.

#include "Core/ActivityEngine.h"
#include "Core/DebugTrace.h"
#include "Core/EventBus.h"
#include "Core/IslandEvent.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

struct IslandTestRig {
    QTemporaryDir dir;
    EventBus bus;
    ManualScheduler scheduler;
    ActivityEngine engine{bus, scheduler};
    InMemoryDefaultsBackend backend;
    FakeLoginItem login;
    FakeSystemLog log;
    SettingsStore settings{backend, login, log, QLocale(QLocale::English, QLocale::UnitedStates)};

    IslandTestRig()
    {
        DebugTrace::setPath(dir.filePath(QStringLiteral("trace.log")));
        engine.start();
    }
    ~IslandTestRig() { DebugTrace::setPath(DebugTrace::defaultPath()); }

    // Lets queued work run: the bus hands events to the engine one turn later, and the engine
    // hands its changes to the view model one turn after that.
    static void turns()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    void post(const IslandEvent &event)
    {
        bus.post(event);
        turns();
    }

    static Activity activity(const QString &id, int startSecond,
                             ActivityPriority priority = ActivityPriority::normal)
    {
        return Activity{id, ActivityKind::custom, priority,
                        QDateTime(QDate(2026, 1, 1), QTime(0, 0, startSecond), QTimeZone::utc()),
                        GenericPayload{QStringLiteral("star"), id, std::nullopt, std::nullopt}};
    }

    void start(const QString &id, int startSecond,
               ActivityPriority priority = ActivityPriority::normal)
    {
        post(IslandEvent::started(activity(id, startSecond, priority)));
    }

    void toast(const QString &title, double duration,
               ActivityPriority priority = ActivityPriority::normal,
               const QString &icon = QStringLiteral("bell"))
    {
        post(IslandEvent::toast(TransientNotification::make(icon, title, std::nullopt, duration,
                                                            priority)));
    }

    // "Screenshot saved", shown 3.5 s at high priority, with an action that counts its runs in
    // `ran`.
    static TransientNotification screenshotToast(int &ran)
    {
        TransientNotification shot = TransientNotification::make(
            QStringLiteral("camera.viewfinder"), QStringLiteral("Screenshot saved"),
            QStringLiteral("Screenshot.png"), 3.5, ActivityPriority::high);
        shot.action = [&ran] { ++ran; };
        return shot;
    }

    // Advances the clock and lets whatever the fired tasks queued run too.
    void advance(double seconds)
    {
        scheduler.advance(seconds);
        turns();
    }

    // The trace's messages that start with prefix, without their dates.
    QStringList traceLines(const QString &prefix = QString()) const
    {
        QFile file(DebugTrace::path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            if (raw.isEmpty())
                continue;
            const QString message = QString::fromUtf8(raw).mid(26);  // after the date
            if (message.startsWith(prefix))
                lines.append(message);
        }
        return lines;
    }

    void clearTrace() const { QFile::remove(DebugTrace::path()); }
};
