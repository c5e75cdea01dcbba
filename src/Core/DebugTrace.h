#pragma once

#include <QDateTime>
#include <QString>

// The always-on debug trace: one dated line per call, appended to a fixed file. The line is
// formatted at once and written by a background writer, so a slow disk never stalls the caller.
void vorelDbg(const QString &message);

namespace DebugTrace {

QString defaultPath();  // "/tmp/vorelharbor-debug.log"

// The file the trace writes to; tests point it elsewhere. Reading it waits until every line
// handed to vorelDbg so far is in the file, so whoever opens the path next sees them.
QString path();
void setPath(const QString &path);

// Messages longer than this many characters are cut (a player's megabyte title must not
// bloat the file or the queue).
inline constexpr qsizetype kMaxMessageLength = 2000;
// A file that reaches this size is moved aside to "<path>.1" (or emptied when it cannot be),
// so the trace never holds more than about twice this.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;

// "2026-12-14 17:51:12 +0000 <message>\n", the message cut to kMaxMessageLength.
QString formatLine(const QDateTime &when, const QString &message);

// Appends one line to file, synchronously. The file lives in a shared folder, so it is opened
// without blocking (a FIFO planted at the path cannot hang us) and without following links,
// created owner-only, made owner-only when it exists, and only appended to when it is a
// regular file of ours with a single link. Returns false when the line could not be written
// (the trace itself ignores that).
bool appendLine(const QString &file, const QString &line);

// Waits until every line handed to vorelDbg so far has been written (tests read the file).
void flush();

} // namespace DebugTrace
