#pragma once

#include "Settings/SettingsPageModel.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The Appearance page: the background of the island's tiles, rows and cards, the accent of the
// now-playing card, its artwork glow and the carousel's activity dots. Every control writes its
// setting through the store; the island's views read the same settings, so they follow at once.
class AppearanceSettingsModel : public SettingsPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QString islandStyle READ islandStyle WRITE setIslandStyle NOTIFY changed)
    // [{ value, label, top, bottom }]: the three style cards, each with the fill its preview
    // shows (the island's own element background for that style, top to bottom).
    Q_PROPERTY(QVariantList styles READ styles CONSTANT)
    Q_PROPERTY(QString accentMode READ accentMode WRITE setAccentMode NOTIFY changed)
    // [{ title, value }]: the accent picker's items, the adaptive one first.
    Q_PROPERTY(QVariantList accentItems READ accentItems CONSTANT)
    // The picker item of the stored accent; -1 when the stored value names none of them.
    Q_PROPERTY(int accentIndex READ accentIndex NOTIFY changed)
    // [{ name, color }]: one swatch per fixed accent colour.
    Q_PROPERTY(QVariantList swatches READ swatches CONSTANT)
    Q_PROPERTY(bool artworkGlow READ artworkGlow WRITE setArtworkGlow NOTIFY changed)
    Q_PROPERTY(bool showCarouselDots READ showCarouselDots WRITE setShowCarouselDots NOTIFY changed)

public:
    explicit AppearanceSettingsModel(const SettingsPageServices &services, QObject *parent = nullptr);

    QString islandStyle() const;
    void setIslandStyle(const QString &style);
    static QVariantList styles();

    QString accentMode() const;
    void setAccentMode(const QString &mode);
    static QVariantList accentItems();
    int accentIndex() const;
    // Picks the picker's item at index; an index outside the list changes nothing.
    Q_INVOKABLE void chooseAccentItem(int index);
    static QVariantList swatches();

    bool artworkGlow() const;
    void setArtworkGlow(bool on);
    bool showCarouselDots() const;
    void setShowCarouselDots(bool on);

    static QString adaptiveAccent() { return QStringLiteral("adaptive"); }
    // "white" -> "White"; each word of the name starts with a capital.
    static QString accentTitle(const QString &name);
};
