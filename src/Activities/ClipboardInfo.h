/*
 * The clipboard history summary QML reads: the newest entry's title and optional subtitle, the
 * entry count, the recognised kind as a raw name, and an optional colour and thumbnail. Absent
 * optionals read as undefined. The thumbnail reaches QML wrapped as IslandImage, and a null image
 * also reads as undefined.
 */
#pragma once

#include "Activities/PayloadValue.h"
#include "Activities/ClipboardKind.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <optional>

struct ClipboardInfo {
    Q_GADGET
    Q_PROPERTY(QString latest MEMBER latest)
    Q_PROPERTY(QVariant detail READ detailValue)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(QVariant color READ colorValue)
    Q_PROPERTY(QVariant thumbnail READ thumbnailValue)

public:
    QString latest;                  // title of the newest history entry
    std::optional<QString> detail;   // its subtitle
    int count = 0;                   // entries in the history
    ClipboardKind kind = ClipboardKind::text;
    std::optional<QColor> color;
    std::optional<QImage> thumbnail;

    bool operator==(const ClipboardInfo &) const = default;

    QVariant detailValue() const { return PayloadValue::orUndefined(detail); }
    // QML gets the raw name, for example "otp", rather than the enum's integer.
    QString kindName() const { return ClipboardKinds::rawValue(kind); }
    QVariant colorValue() const { return PayloadValue::orUndefined(color); }
    QVariant thumbnailValue() const { return PayloadValue::image(thumbnail); }
};

Q_DECLARE_METATYPE(ClipboardInfo)
