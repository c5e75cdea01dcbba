#pragma once

#include "Activities/ClipboardKind.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How the newest copy looks in the clipboard row: its badge (picture, colour swatch, file icon
// or the kind's symbol on a tint), its lines and its kind's tag. QML passes the clipboard
// payload (a ClipboardInfo record); a loose map is read by field name, its fields of the wrong
// type read as absent, and an unknown kind reads as text. The browser's cards have their own
// rules (ClipboardCardRules).
class ClipboardViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Badge { symbol, color, image, file };

    explicit ClipboardViewRules(QObject *parent = nullptr) : QObject(parent) {}

    static ClipboardKind kindOf(const QVariant &item);
    static QColor swatchOf(const QVariant &item);  // invalid when the item has none
    static bool hasThumbnail(const QVariant &item);

    // A picture only for an image with its thumbnail, a swatch only for a colour with its
    // colour, the type icon only for a file with one; everything else shows the kind's symbol.
    static Badge badge(ClipboardKind kind, bool hasColor, bool hasThumbnail);
    static QColor badgeFill(ClipboardKind kind);
    // A faint hairline round pictures and swatches, which may be as dark as the island.
    static QColor badgeBorder(ClipboardKind kind);
    static bool monospaced(ClipboardKind kind);
    // The payload's detail, or "Clipboard · 3 items" when it has none.
    static QString detailLine(const std::optional<QString> &detail, int count);
    // "Clipboard · 1 item", "Clipboard · 3 items"; a count below zero reads as 0.
    static QString countLine(int count);
    // The kind's tag: its label in capitals, drawn in its tint on a capsule of the tint at 18 %.
    static QString tagText(ClipboardKind kind);
    static QColor tagFill(ClipboardKind kind) { return badgeFill(kind); }
    static QString badgeName(Badge badge);

    Q_INVOKABLE QString symbolOf(const QVariant &item) const { return ClipboardKinds::icon(kindOf(item)); }
    Q_INVOKABLE QColor tintOf(const QVariant &item) const { return ClipboardKinds::tint(kindOf(item)); }
    Q_INVOKABLE QColor badgeFillOf(const QVariant &item) const { return badgeFill(kindOf(item)); }
    Q_INVOKABLE QColor badgeBorderOf(const QVariant &item) const { return badgeBorder(kindOf(item)); }
    Q_INVOKABLE QColor swatchColorOf(const QVariant &item) const { return swatchOf(item); }
    // "symbol", "color", "image" or "file".
    Q_INVOKABLE QString badgeOf(const QVariant &item) const;
    Q_INVOKABLE bool monospacedOf(const QVariant &item) const { return monospaced(kindOf(item)); }
    // The fixed-pitch family for code and colour values, the default family otherwise.
    Q_INVOKABLE QString fontFamilyOf(const QVariant &item) const;
    Q_INVOKABLE QString titleOf(const QVariant &item) const;
    // The row's second line, from a ClipboardInfo.
    Q_INVOKABLE QString detailLineOf(const QVariant &info) const;
    Q_INVOKABLE QString tagTextOf(const QVariant &item) const { return tagText(kindOf(item)); }
    Q_INVOKABLE QColor tagFillOf(const QVariant &item) const { return tagFill(kindOf(item)); }
};
