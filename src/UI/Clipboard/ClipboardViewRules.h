#pragma once

#include "Services/Clipboard/ClipboardKind.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// How a copied item looks in the clipboard row and the browser's cards: its badge (picture,
// colour swatch or the kind's symbol on a tint), its lines and the history count. QML passes
// the clipboard payload map ({ latest, detail?, count, kind, color?, thumbnail? }) or a history
// entry map ({ kind, title, subtitle?, color?, thumbnail? }); fields of the wrong type read as
// absent, and an unknown kind reads as text.
class ClipboardViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Badge { symbol, color, image };

    explicit ClipboardViewRules(QObject *parent = nullptr) : QObject(parent) {}

    static ClipboardKind kindOf(const QVariantMap &item);
    static QColor swatchOf(const QVariantMap &item);  // invalid when the item has none
    static bool hasThumbnail(const QVariantMap &item);

    // A picture only for an image with its thumbnail and a swatch only for a colour with its
    // colour; everything else shows the kind's symbol.
    static Badge badge(ClipboardKind kind, bool hasColor, bool hasThumbnail);
    static QColor badgeFill(ClipboardKind kind);
    // A faint hairline round pictures and swatches, which may be as dark as the island.
    static QColor badgeBorder(ClipboardKind kind);
    static bool monospaced(ClipboardKind kind);
    // The payload's detail, or the kind's label when it has none.
    static QString rowSubtitle(const QVariantMap &info);
    // "1 item", "3 items"; a count below zero reads as 0.
    static QString countText(int count);
    static QString badgeName(Badge badge);

    Q_INVOKABLE QString symbolOf(const QVariantMap &item) const { return ClipboardKinds::icon(kindOf(item)); }
    Q_INVOKABLE QColor tintOf(const QVariantMap &item) const { return ClipboardKinds::tint(kindOf(item)); }
    Q_INVOKABLE QColor badgeFillOf(const QVariantMap &item) const { return badgeFill(kindOf(item)); }
    Q_INVOKABLE QColor badgeBorderOf(const QVariantMap &item) const { return badgeBorder(kindOf(item)); }
    Q_INVOKABLE QColor swatchColorOf(const QVariantMap &item) const { return swatchOf(item); }
    // "symbol", "color" or "image".
    Q_INVOKABLE QString badgeOf(const QVariantMap &item) const;
    Q_INVOKABLE bool monospacedOf(const QVariantMap &item) const { return monospaced(kindOf(item)); }
    // The fixed-pitch family for code and colour values, the default family otherwise.
    Q_INVOKABLE QString fontFamilyOf(const QVariantMap &item) const;
    Q_INVOKABLE QString titleOf(const QVariantMap &item) const;
    Q_INVOKABLE QString rowSubtitleOf(const QVariantMap &info) const { return rowSubtitle(info); }
    Q_INVOKABLE QString entrySubtitleOf(const QVariantMap &entry) const;
    Q_INVOKABLE QString countTextOf(const QVariantMap &info) const;
};
