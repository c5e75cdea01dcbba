/*
 * Makes the application's default font unhinted, and calls setFont only when the hinting actually
 * changes.
 */
#include "UI/TextHinting.h"

#include <QFont>
#include <QGuiApplication>

namespace TextHinting {

void installOnApplication()
{
    QFont font = QGuiApplication::font();
    if (font.hintingPreference() == QFont::PreferNoHinting)
        return;
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

} // namespace TextHinting
