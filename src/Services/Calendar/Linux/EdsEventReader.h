#pragma once

#include "Services/Calendar/CalendarStoreEvent.h"

#include <QList>
#include <QtGlobal>
#include <optional>

typedef struct _ECalClient ECalClient;
typedef struct _GCancellable GCancellable;

// Reads the occurrences of one calendar between two instants, recurring events expanded (rules,
// exceptions, moved occurrences and time zones). The occurrences of one event share its texts,
// which are bounded. Blocking: runs on a worker thread, never on the main one.
namespace EdsEventReader {

// More occurrences than this in one calendar's window are left out, so a runaway recurrence
// cannot hold the worker.
inline constexpr int kMaxOccurrences = 20000;
// One event recurring without pause (every minute) keeps its earliest occurrences, still more
// than a day of them from the window's start, and leaves room for the other events.
inline constexpr int kMaxOccurrencesPerEvent = 2000;
// Texts past these lengths are cut: a title and a place are short, and a meeting's link sits
// near the top of its notes.
inline constexpr qsizetype kMaxTitleLength = 1000;
inline constexpr qsizetype kMaxLocationLength = 4000;
inline constexpr qsizetype kMaxLinkLength = 4000;
inline constexpr qsizetype kMaxNotesLength = 32 * 1024;

QList<CalendarStoreEvent> read(ECalClient *client, qint64 fromSecs, qint64 toSecs,
                               GCancellable *cancellable, std::optional<QColor> color);

} // namespace EdsEventReader
