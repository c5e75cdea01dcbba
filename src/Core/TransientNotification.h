#pragma once

#include "Activities/ActivityEnums.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

// One toast: a short message the island shows for a few seconds.
struct TransientNotification {
    QUuid id = QUuid::createUuid();  // fresh per toast; the engine expires it by this id
    QString icon;                    // symbol name
    QString title;
    std::optional<QString> subtitle;
    // Seconds it stays queued, from the moment it is queued; a held toast and the toasts
    // waiting behind it stay longer (ToastQueue).
    double duration = 2.5;
    ActivityPriority priority = ActivityPriority::normal;
    std::optional<QColor> tint;      // colour of the icon symbol
    std::optional<QColor> swatch;    // colour sample shown in place of the icon
    std::optional<QImage> thumbnail; // image shown in place of the icon
    std::function<void()> action;    // only the screenshot toast sets it

    static TransientNotification make(QString icon, QString title,
                                      std::optional<QString> subtitle, double duration,
                                      ActivityPriority priority)
    {
        TransientNotification t;
        t.icon = std::move(icon);
        t.title = std::move(title);
        t.subtitle = std::move(subtitle);
        t.duration = duration;
        t.priority = priority;
        return t;
    }
};
