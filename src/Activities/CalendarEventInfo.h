#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

struct CalendarEventInfo {
    QString title;
    QDateTime start;
    QDateTime end;
    std::optional<QUrl> joinURL;
    std::optional<QString> provider;  // meeting service of joinURL
    std::optional<QColor> color;      // the calendar's colour

    bool operator==(const CalendarEventInfo &) const = default;

    // True when start <= now <= end. A record whose end precedes its start is never ongoing.
    bool isOngoing(const QDateTime &now) const;
    // "now", "in 5m", "1h 5m left", "ending", relative to now.
    QString countdown(const QDateTime &now) const;

    static QString span(qint64 minutes);
};
