#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

// One occurrence of an event as the calendar store gives it: a recurring event comes as one
// record per occurrence. Texts are as the invite holds them; empty when absent.
struct CalendarStoreEvent {
    QString title;
    QDateTime start;
    QDateTime end;
    bool isAllDay = false;
    QString url;  // the event's own URL field, as written
    QString location;
    QString notes;
    std::optional<QColor> calendarColor;  // none when the calendar has no usable colour

    bool operator==(const CalendarStoreEvent &) const = default;
};
