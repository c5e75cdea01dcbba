#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <span>

// The symbol names the island uses ("bolt.fill", "music.note", ...) and the glyph of the
// Material Design Icons font that draws each. A glyph is text: it takes the colour and size of
// the text it is drawn as.
class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamilyValue CONSTANT)

public:
    struct Entry {
        const char *name;      // the island's symbol name
        const char *iconName;  // the icon's name in the font's own catalogue
        char32_t codepoint;
    };

    explicit Symbols(QObject *parent = nullptr);

    // The glyph for a symbol name; the empty string for a name the table does not know, so an
    // unknown symbol draws nothing.
    static QString glyph(const QString &name);
    static bool contains(const QString &name);
    static std::span<const Entry> entries();

    static QString fontFamily();
    static QString fontPath();
    // Registers the icon font with the application, once; later calls return the first
    // result. Needs a QGuiApplication. False when the font file is missing or unreadable.
    static bool loadFont();

    Q_INVOKABLE QString glyphText(const QString &name) const { return glyph(name); }

private:
    QString fontFamilyValue() const { return fontFamily(); }
};
