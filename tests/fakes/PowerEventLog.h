#pragma once

#include "Core/EventBus.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Records what a service posts to a bus, and writes each event as one short line so tests
// compare whole sequences:
//   toast:<icon>|<title>|<subtitle or ->|<duration>|<priority>
//   updated:<id>   started:<id>   ended:<id>
class PowerEventLog : public QObject {
public:
    explicit PowerEventLog(EventBus &bus)
    {
        QObject::connect(&bus, &EventBus::events, this,
                         [this](const IslandEvent &e) { events.append(e); });
    }

    static QString describe(const IslandEvent &e)
    {
        return std::visit(
            [](const auto &v) -> QString {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, IslandEvent::Notification>) {
                    const auto &t = v.toast;
                    return QStringLiteral("toast:%1|%2|%3|%4|%5")
                        .arg(t.icon, t.title, t.subtitle.value_or(QStringLiteral("-")),
                             QString::number(t.duration), QString::number(rawValue(t.priority)));
                } else if constexpr (std::is_same_v<T, IslandEvent::ActivityUpdated>) {
                    return QStringLiteral("updated:") + v.activity.id;
                } else if constexpr (std::is_same_v<T, IslandEvent::ActivityStarted>) {
                    return QStringLiteral("started:") + v.activity.id;
                } else {
                    return QStringLiteral("ended:") + v.id;
                }
            },
            e.value);
    }

    QStringList lines() const
    {
        QStringList out;
        for (const auto &e : events)
            out.append(describe(e));
        return out;
    }

    // The lines since the last take(), clearing the log.
    QStringList take()
    {
        const QStringList out = lines();
        events.clear();
        return out;
    }

    QStringList toasts() const { return lines().filter(QStringLiteral("toast:")); }

    QList<IslandEvent> events;
};
