#pragma once

#include <QImage>
#include <QString>

// The desktop's icon for a file's type.
class FileIcons {
public:
    virtual ~FileIcons() = default;
    // A square icon of the given side; null when the desktop has none. Never reads the
    // file's content, so a pipe or a slow mount cannot hold it up.
    virtual QImage iconFor(const QString &path, int side) const = 0;
};
