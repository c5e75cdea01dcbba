#pragma once

#include "Platform/FileIcons.h"

#include <QStringList>

// One plain square for every file; remembers which paths were asked for.
class FakeFileIcons final : public FileIcons {
public:
    QImage iconFor(const QString &path, int side) const override
    {
        asked.append(path);
        QImage icon(side, side, QImage::Format_ARGB32);
        icon.fill(Qt::darkYellow);
        return icon;
    }
    mutable QStringList asked;
};
