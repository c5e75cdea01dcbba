#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The user's Pictures, Desktop and Downloads folders as ~/.config/user-dirs.dirs names them.
// Read here rather than through QStandardPaths, which opens that file with a blocking read: a
// FIFO planted under the name hung start-up for good. The file is read only when it is a
// regular file of reasonable size; otherwise, and for a folder it does not name, the usual
// folder under the home folder stands.
namespace XdgUserDirs {

enum class Folder { pictures, desktop, downloads };

// The folder's absolute path, read from the file now.
QString location(Folder folder);
// The same, given the home folder and the configuration folder (tests, and a fixed root).
QString location(Folder folder, const QString &home, const QString &configHome);

// The entries of a user-dirs.dirs text: "XDG_<NAME>_DIR" names (e.g. "PICTURES") to absolute,
// clean paths. Only the file's two forms count, "$HOME/…" and an absolute path, quoted;
// anything else on a line leaves that line out.
QHash<QString, QString> parse(const QByteArray &content, const QString &home);

// The largest file read; a longer one is no user-dirs file.
inline constexpr qint64 kMaxFileBytes = 64 * 1024;

} // namespace XdgUserDirs
