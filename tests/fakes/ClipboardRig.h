/*
 * Wires a ClipboardService to fakes and records every IslandEvent posted on its bus. Members are
 * built top to bottom, so the settings, bus, scheduler and platform all exist before the service
 * that takes them, and the recording connection is made last. A test copies text, then reads
 * toasts() or updates() to see what the service posted, in order.
 */
#pragma once

#include "Core/EventBus.h"
#include "Services/Clipboard/ClipboardService.h"
#include "Settings/SettingsStore.h"
#include "fakes/FakeFileIcons.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSystemLog.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/InMemoryDefaultsBackend.h"
#include "fakes/ManualScheduler.h"

#include <QObject>

// A clipboard service over fakes, with every event it posts recorded in order.
struct ClipboardRig {
    InMemoryDefaultsBackend defaults;
    FakeLoginItem loginItem;
    FakeSystemLog systemLog;
    SettingsStore settings{defaults, loginItem, systemLog};
    EventBus bus;
    ManualScheduler scheduler;
    FakePasteboard pasteboard;
    FakeFileIcons icons;
    FakeWorkspace workspace;
    QString downloads = QStringLiteral("/nonexistent/Downloads");
    ClipboardPlatform platform{pasteboard, icons, workspace, QStringLiteral("/home/al"), downloads};
    ClipboardService service{bus, settings, scheduler, platform};
    QList<IslandEvent> events;
    QMetaObject::Connection recording =
        QObject::connect(&bus, &EventBus::events, [this](const IslandEvent &e) { events.append(e); });

    // Disconnecting in the destructor body runs before any member is destroyed. The events list is
    // destroyed before the service, so without this an event posted during teardown would append
    // to a destroyed list.
    ~ClipboardRig() { QObject::disconnect(recording); }

    QList<TransientNotification> toasts() const
    {
        QList<TransientNotification> out;
        for (const IslandEvent &e : events) {
            if (const auto *n = std::get_if<IslandEvent::Notification>(&e.value))
                out.append(n->toast);
        }
        return out;
    }
    QList<ClipboardInfo> updates() const
    {
        QList<ClipboardInfo> out;
        for (const IslandEvent &e : events) {
            if (const auto *u = std::get_if<IslandEvent::ActivityUpdated>(&e.value))
                out.append(std::get<ClipboardInfo>(u->activity.payload));
        }
        return out;
    }
    // Copies text and lets the watch look.
    void copy(const QString &text)
    {
        pasteboard.setText(text);
        service.poll();
    }
};
