#pragma once

#include "Services/Calendar/CalendarStoreEvent.h"

#include <QList>
#include <QtGlobal>
#include <optional>

typedef struct _ECalClient ECalClient;
typedef struct _GCancellable GCancellable;

// Reads the occurrences of one calendar between two instants, recurring events expanded by the
// client (rules, exceptions, moved occurrences and time zones). Blocking: runs on a worker
// thread, never on the main one.
namespace EdsEventReader {

// More occurrences than this in one calendar's window are left out, so a runaway recurrence
// cannot hold the worker.
inline constexpr int kMaxOccurrences = 20000;

QList<CalendarStoreEvent> read(ECalClient *client, qint64 fromSecs, qint64 toSecs,
                               GCancellable *cancellable, std::optional<QColor> color);

} // namespace EdsEventReader
