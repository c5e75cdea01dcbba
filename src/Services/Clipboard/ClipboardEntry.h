#pragma once

#include "Services/Clipboard/ClipboardKind.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

// One record of the in-memory clipboard history. A plain value: copies share the image data
// and thumbnail, which nothing changes after the entry is made.
struct ClipboardEntry {
    QUuid id = QUuid::createUuid();  // fresh per entry, even for equal content
    ClipboardKind kind = ClipboardKind::text;
    // What is written back as text and what repeats are detected by: the trimmed copied
    // string, the files' full paths one per line, or an image's "W × H".
    QString text;
    QString title;
    std::optional<QString> subtitle;
    QDateTime date;  // when the change was seen

    std::optional<QColor> color;       // colours only
    std::optional<QImage> thumbnail;   // images: at most 96 px; files: the type icon at 32 px
    std::optional<QByteArray> imageData;  // images: PNG
    QList<QUrl> fileURLs;              // files, in pasteboard order

    // "<kind>|<text>": entries with equal keys are the same copy.
    QString dedupeKey() const;
    // Bytes of image data this entry holds (0 without any).
    qsizetype imageBytes() const { return imageData ? imageData->size() : 0; }
};
