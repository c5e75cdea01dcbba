#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading a small file from the user's own folders, where anything may sit under a name: the
// file is opened without blocking (a FIFO planted there must not hang the caller for good) and
// read only when it is a regular file no larger than maxBytes. Links are followed: dotfiles
// are often links into a repository.
namespace RegularFile {

std::optional<QByteArray> read(const QString &path, qint64 maxBytes);

} // namespace RegularFile
