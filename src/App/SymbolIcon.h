#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// A menu image drawn from the icon font's glyph for a symbol name.
class SymbolIcon {
public:
    // A null icon when the symbol is unknown or the icon font cannot be loaded, so the item
    // shows no image. A color that is not valid means the palette's text colour.
    static QIcon make(const QString &symbol, int pixelSize = 16, QColor color = QColor());
};
