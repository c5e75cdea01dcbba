/*
 * Turns a TransientNotification into what the toast row draws, then into the map QML reads. from()
 * copies the texts and picks the leading mark in priority order. toMap() flattens the result and
 * reports the optional subtitle as a string plus a hasSubtitle flag.
 */
#include "UI/Island/ToastContent.h"

#include "Activities/IslandImage.h"

ToastContent ToastContent::from(const TransientNotification &toast)
{
    ToastContent c;
    c.title = toast.title;
    c.subtitle = toast.subtitle;
    c.symbol = toast.icon;
    // A missing or invalid tint falls back to white.
    c.symbolColor = toast.tint && toast.tint->isValid() ? *toast.tint : QColor(Qt::white);
    // An empty image or an invalid colour would draw a blank mark: the next mark stands in.
    if (toast.thumbnail && !toast.thumbnail->isNull()) {
        c.mark = Mark::thumbnail;
        c.thumbnail = *toast.thumbnail;
    } else if (toast.swatch && toast.swatch->isValid()) {
        c.mark = Mark::swatch;
        c.swatch = *toast.swatch;
    }
    // With neither a usable thumbnail nor a valid swatch, the mark stays the default, symbol.
    return c;
}

QString ToastContent::toString(Mark mark)
{
    switch (mark) {
    case Mark::thumbnail: return QStringLiteral("thumbnail");
    case Mark::swatch: return QStringLiteral("swatch");
    case Mark::symbol: return QStringLiteral("symbol");
    }
    // Only a value outside the enum's named cases gets here, and it reads as a symbol.
    return QStringLiteral("symbol");
}

QVariantMap ToastContent::toMap() const
{
    // A missing subtitle is sent as an empty string, and hasSubtitle tells it apart from an empty
    // one.
    return {{QStringLiteral("mark"), toString(mark)},
            {QStringLiteral("markWidth"), markWidth()},
            {QStringLiteral("thumbnail"), IslandImage::wrap(thumbnail)},
            {QStringLiteral("swatch"), swatch},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("symbolColor"), symbolColor},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle.value_or(QString())},
            {QStringLiteral("hasSubtitle"), subtitle.has_value()}};
}
