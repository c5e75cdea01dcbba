#pragma once

#include "Activities/ClipboardKind.h"
#include "Activities/PayloadValue.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

// One record of the in-memory clipboard history. A plain value: copies share the image data
// and thumbnail, which nothing changes after the entry is made. Views read it as a typed value
// (`entry.title`, `entry.kind`); absent optionals read as undefined, the thumbnail as an
// IslandImage. The image data and the file list stay on the C++ side.
struct ClipboardEntry {
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant subtitle READ subtitleValue)
    Q_PROPERTY(QDateTime date MEMBER date)
    Q_PROPERTY(QVariant color READ colorValue)
    Q_PROPERTY(QVariant thumbnail READ thumbnailValue)

public:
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

    bool operator==(const ClipboardEntry &) const = default;

    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    QString kindName() const { return ClipboardKinds::rawValue(kind); }
    QVariant subtitleValue() const { return PayloadValue::orUndefined(subtitle); }
    QVariant colorValue() const { return PayloadValue::orUndefined(color); }
    QVariant thumbnailValue() const { return PayloadValue::image(thumbnail); }
};

Q_DECLARE_METATYPE(ClipboardEntry)
