#pragma once

#include "Core/TransientNotification.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the toast row draws for one toast: a leading mark (the thumbnail, else the colour
// swatch, else the tinted symbol), the title and the subtitle when there is one.
struct ToastContent {
    enum class Mark { thumbnail, swatch, symbol };

    Mark mark = Mark::symbol;
    QImage thumbnail;
    QColor swatch;
    QString symbol;
    QColor symbolColor;
    QString title;
    std::optional<QString> subtitle;

    // The mark's frame: an image or a swatch is a 26-point square, a symbol 22 points wide.
    double markWidth() const { return mark == Mark::symbol ? 22 : 26; }

    static ToastContent from(const TransientNotification &toast);
    static QString toString(Mark mark);

    // { mark, markWidth, thumbnail, swatch, symbol, symbolColor, title, subtitle, hasSubtitle }
    QVariantMap toMap() const;
};
