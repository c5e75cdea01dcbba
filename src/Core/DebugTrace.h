#pragma once

#include <QDateTime>
#include <QString>

// The always-on debug trace: one dated line per call, appended to a fixed file.
void vorelDbg(const QString &message);

namespace DebugTrace {

QString defaultPath();  // "/tmp/vorelharbor-debug.log"

// The file the trace writes to; tests point it elsewhere.
QString path();
void setPath(const QString &path);

// "2026-12-14 17:51:12 +0000 <message>\n"
QString formatLine(const QDateTime &when, const QString &message);

// Appends one line to file. The file lives in a shared folder, so it is created owner-only,
// never opened through a symbolic link, and only appended to when it is a regular file of
// ours. Returns false when the line could not be written (the trace itself ignores that).
bool appendLine(const QString &file, const QString &line);

} // namespace DebugTrace
