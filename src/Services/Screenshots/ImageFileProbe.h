#pragma once

#include <QString>

// Whether a file is a picture, judged by its first bytes (the shared MIME database's magic), not
// its name. Reads at most a few hundred bytes of a regular file and opens nothing else: a link,
// a folder, a pipe or a device is refused without being read, so a name can never make it block
// or follow a link elsewhere.
namespace ImageFileProbe {

bool isImage(const QString &path);

} // namespace ImageFileProbe
