/*
 * Answers QML's questions about the newest copy from either a ClipboardInfo record or a loose map.
 * Each Q_INVOKABLE first resolves the item with kindOf, swatchOf or hasThumbnail. Those take the
 * record's fields directly when clipOf finds a record, and otherwise read the map by key. The
 * result then goes to a static rule that depends on the kind alone, or on the kind and what the
 * item carries.
 */
#include "UI/Clipboard/ClipboardViewRules.h"

#include "Activities/ClipboardInfo.h"
#include "Activities/IslandImage.h"
#include "Core/VariantValues.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

namespace {

QString textField(const QVariant &item, const char *key)
{
    // A field of any type other than QString reads as the empty string, the same as a missing one.
    const QVariant value = VariantValues::plain(item).toMap().value(QLatin1String(key));
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}

// The payload record, when the item is one; anything else is read as a map.
const ClipboardInfo *clipOf(const QVariant &item)
{
    // The pointer refers to the variant's own storage, so it is only used while item is alive and
    // unchanged.
    return item.metaType() == QMetaType::fromType<ClipboardInfo>()
        ? static_cast<const ClipboardInfo *>(item.constData()) : nullptr;
}

} // namespace

ClipboardKind ClipboardViewRules::kindOf(const QVariant &item)
{
    if (const ClipboardInfo *clip = clipOf(item))
        return clip->kind;
    // A missing or unrecognised kind string falls back to text.
    return ClipboardKinds::fromRawValue(textField(item, "kind")).value_or(ClipboardKind::text);
}

QColor ClipboardViewRules::swatchOf(const QVariant &item)
{
    if (const ClipboardInfo *clip = clipOf(item))
        return clip->color.value_or(QColor());
    const QVariant value = VariantValues::plain(item).toMap().value(QStringLiteral("color"));
    // Only a QColor value counts, so a colour given as a string reads as no swatch.
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    return {};
}

bool ClipboardViewRules::hasThumbnail(const QVariant &item)
{
    if (const ClipboardInfo *clip = clipOf(item))
        return clip->thumbnail && !clip->thumbnail->isNull();
    return !IslandImage::from(VariantValues::plain(item).toMap().value(QStringLiteral("thumbnail"))).isNull();
}

ClipboardViewRules::Badge ClipboardViewRules::badge(ClipboardKind kind, bool hasColor,
                                                    bool hasThumbnail)
{
    // Checked in this order, so an image without a thumbnail, or a colour without its colour
    // value, shows the symbol.
    if (kind == ClipboardKind::image && hasThumbnail)
        return Badge::image;
    if (kind == ClipboardKind::color && hasColor)
        return Badge::color;
    if (kind == ClipboardKind::file && hasThumbnail)
        return Badge::file;
    return Badge::symbol;
}

QColor ClipboardViewRules::badgeFill(ClipboardKind kind)
{
    QColor fill = ClipboardKinds::tint(kind);
    fill.setAlphaF(0.18f);
    return fill;
}

QColor ClipboardViewRules::badgeBorder(ClipboardKind kind)
{
    if (kind == ClipboardKind::image || kind == ClipboardKind::color)
        return QColor::fromRgbF(1, 1, 1, 0.22f);
    return Qt::transparent;
}

bool ClipboardViewRules::monospaced(ClipboardKind kind)
{
    return kind == ClipboardKind::code || kind == ClipboardKind::color;
}

QString ClipboardViewRules::detailLine(const std::optional<QString> &detail, int count)
{
    return detail ? *detail : countLine(count);
}

QString ClipboardViewRules::countLine(int count)
{
    // A count of -2 reads as 0, giving "Clipboard · 0 items"; only exactly 1 takes the singular.
    const int n = std::max(count, 0);
    return QStringLiteral("Clipboard \u00b7 ") + QString::number(n)
        + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString ClipboardViewRules::tagText(ClipboardKind kind)
{
    return ClipboardKinds::label(kind).toUpper();
}

QString ClipboardViewRules::badgeName(Badge badge)
{
    switch (badge) {
    case Badge::image: return QStringLiteral("image");
    case Badge::color: return QStringLiteral("color");
    case Badge::file: return QStringLiteral("file");
    // Breaks out to the shared return, so any value the switch does not name also reads as symbol.
    case Badge::symbol: break;
    }
    return QStringLiteral("symbol");
}

QString ClipboardViewRules::badgeOf(const QVariant &item) const
{
    return badgeName(badge(kindOf(item), swatchOf(item).isValid(), hasThumbnail(item)));
}

QString ClipboardViewRules::titleOf(const QVariant &item) const
{
    if (const ClipboardInfo *clip = clipOf(item))
        return clip->latest;
    // The payload names it `latest`; a loose map may call it `title`.
    const QString latest = textField(item, "latest");
    // An empty latest counts as missing, and the title field is used instead.
    return latest.isEmpty() ? textField(item, "title") : latest;
}

QString ClipboardViewRules::fontFamilyOf(const QVariant &item) const
{
    return monospaced(kindOf(item)) ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                                    : QGuiApplication::font().family();
}

QString ClipboardViewRules::detailLineOf(const QVariant &info) const
{
    // Unlike the other readers this one has no map fallback of its own; it reads the record
    // through PayloadValue::recordOf and prefers its detail over the count line.
    const ClipboardInfo clip = PayloadValue::recordOf<ClipboardInfo>(info);
    return detailLine(clip.detail, clip.count);
}
