#pragma once

#include "Platform/FileIcons.h"

// File-type icons from the MIME database (by name, never by content) and the icon theme.
class ThemeFileIcons final : public FileIcons {
public:
    QImage iconFor(const QString &path, int side) const override;
};
