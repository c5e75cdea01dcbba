/*
 * Backs the Appearance page by passing each control's reads and writes straight to the settings
 * store, and builds the fixed lists its pickers show. The style cards take their preview colours
 * from ElementBackground::forStyle. The accent picker puts an adaptive item before the store's
 * accent choices, and accentIndex and chooseAccentItem translate between positions in that list
 * and the stored accent string. Nothing is cached: every property read goes to the store or
 * rebuilds its list.
 */
#include "Settings/Pages/AppearanceSettingsModel.h"

#include "Core/ElementBackground.h"
#include "Settings/SettingsStore.h"

#include <QColor>
#include <QStringList>
#include <QVariantMap>

namespace {

// One style card: the value stored as the island style and the label shown under it.
struct StyleCard {
    const char *value;
    const char *label;
};

// "black" is the subtle one: the island itself stays black whatever the style.
constexpr StyleCard kStyles[] = {
    {"black", "Subtle"},
    {"graphite", "Graphite"},
    {"gradient", "Gradient"},
};

} // namespace

AppearanceSettingsModel::AppearanceSettingsModel(const SettingsPageServices &services,
                                                 QObject *parent)
    : SettingsPageModel(services, parent)
{
}

QString AppearanceSettingsModel::islandStyle() const { return settings().islandStyle(); }

void AppearanceSettingsModel::setIslandStyle(const QString &style)
{
    settings().setIslandStyle(style);
}

QVariantList AppearanceSettingsModel::styles()
{
    QVariantList list;
    for (const StyleCard &card : kStyles) {
        const QString value = QString::fromLatin1(card.value);
        // The card's top and bottom preview colours come from the same ElementBackground lookup,
        // keyed by the stored value.
        const ElementBackground fill = ElementBackground::forStyle(value);
        list.append(QVariantMap{{QStringLiteral("value"), value},
                                {QStringLiteral("label"), QString::fromLatin1(card.label)},
                                {QStringLiteral("top"), fill.color},
                                {QStringLiteral("bottom"), fill.bottom}});
    }
    return list;
}

QString AppearanceSettingsModel::accentMode() const { return settings().accentMode(); }

void AppearanceSettingsModel::setAccentMode(const QString &mode) { settings().setAccentMode(mode); }

QString AppearanceSettingsModel::accentTitle(const QString &name)
{
    // Splits on single spaces only, so a run of spaces gives empty words, which are skipped and
    // rejoined unchanged: "deep  blue" becomes "Deep  Blue".
    QStringList words = name.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QVariantList AppearanceSettingsModel::accentItems()
{
    // The adaptive item is always at index 0, so the accent choice at position k sits at k + 1.
    QVariantList list{QVariantMap{{QStringLiteral("title"), QStringLiteral("Adaptive — album art")},
                                  {QStringLiteral("value"), adaptiveAccent()}}};
    for (const SettingsStore::AccentChoice &choice : SettingsStore::accentChoices())
        list.append(QVariantMap{{QStringLiteral("title"), accentTitle(choice.name)},
                                {QStringLiteral("value"), choice.name}});
    return list;
}

int AppearanceSettingsModel::accentIndex() const
{
    const QString mode = accentMode();
    // Rebuilds the list on every read and matches by exact string, so a stored value that differs
    // in case, or one no longer offered, gives -1.
    const QVariantList items = accentItems();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).toMap().value(QStringLiteral("value")).toString() == mode)
            return i;
    }
    return -1;
}

void AppearanceSettingsModel::chooseAccentItem(int index)
{
    const QVariantList items = accentItems();
    if (index < 0 || index >= items.size())
        return;
    // Writes the item's value, not its title, so the store receives "adaptive" or a choice name.
    setAccentMode(items.at(index).toMap().value(QStringLiteral("value")).toString());
}

QVariantList AppearanceSettingsModel::swatches()
{
    QVariantList list;
    // Keeps the order of accentChoices without the adaptive item, so swatch i matches picker item
    // i + 1.
    for (const SettingsStore::AccentChoice &choice : SettingsStore::accentChoices())
        list.append(QVariantMap{{QStringLiteral("name"), choice.name},
                                {QStringLiteral("color"), choice.color}});
    return list;
}

bool AppearanceSettingsModel::artworkGlow() const { return settings().artworkGlow(); }

void AppearanceSettingsModel::setArtworkGlow(bool on) { settings().setArtworkGlow(on); }

bool AppearanceSettingsModel::showCarouselDots() const { return settings().showCarouselDots(); }

void AppearanceSettingsModel::setShowCarouselDots(bool on) { settings().setShowCarouselDots(on); }
