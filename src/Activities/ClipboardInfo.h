#pragma once

#include "Services/Clipboard/ClipboardKind.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

struct ClipboardInfo {
    QString latest;                  // title of the newest history entry
    std::optional<QString> detail;   // its subtitle
    int count = 0;                   // entries in the history
    ClipboardKind kind = ClipboardKind::text;
    std::optional<QColor> color;
    std::optional<QImage> thumbnail;

    bool operator==(const ClipboardInfo &) const = default;
};
