#include "UI/Clipboard/ClipboardViewRules.h"

#include "Core/SafeNumber.h"
#include "UI/IslandImage.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <limits>

namespace {

QString textField(const QVariantMap &item, const char *key)
{
    const QVariant value = item.value(QLatin1String(key));
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
}

} // namespace

ClipboardKind ClipboardViewRules::kindOf(const QVariantMap &item)
{
    return ClipboardKinds::fromRawValue(textField(item, "kind")).value_or(ClipboardKind::text);
}

QColor ClipboardViewRules::swatchOf(const QVariantMap &item)
{
    const QVariant value = item.value(QStringLiteral("color"));
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    return {};
}

bool ClipboardViewRules::hasThumbnail(const QVariantMap &item)
{
    return !IslandImage::from(item.value(QStringLiteral("thumbnail"))).isNull();
}

ClipboardViewRules::Badge ClipboardViewRules::badge(ClipboardKind kind, bool hasColor,
                                                    bool hasThumbnail)
{
    if (kind == ClipboardKind::image && hasThumbnail)
        return Badge::image;
    if (kind == ClipboardKind::color && hasColor)
        return Badge::color;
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

QString ClipboardViewRules::rowSubtitle(const QVariantMap &info)
{
    const QString detail = textField(info, "detail");
    return detail.isEmpty() ? ClipboardKinds::label(kindOf(info)) : detail;
}

QString ClipboardViewRules::countText(int count)
{
    const int n = std::max(count, 0);
    return QString::number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString ClipboardViewRules::badgeName(Badge badge)
{
    switch (badge) {
    case Badge::image: return QStringLiteral("image");
    case Badge::color: return QStringLiteral("color");
    case Badge::symbol: break;
    }
    return QStringLiteral("symbol");
}

QString ClipboardViewRules::badgeOf(const QVariantMap &item) const
{
    return badgeName(badge(kindOf(item), swatchOf(item).isValid(), hasThumbnail(item)));
}

QString ClipboardViewRules::titleOf(const QVariantMap &item) const
{
    // The payload names it `latest`, a history entry `title`.
    const QString latest = textField(item, "latest");
    return latest.isEmpty() ? textField(item, "title") : latest;
}

QString ClipboardViewRules::fontFamilyOf(const QVariantMap &item) const
{
    return monospaced(kindOf(item)) ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                                    : QGuiApplication::font().family();
}

QString ClipboardViewRules::entrySubtitleOf(const QVariantMap &entry) const
{
    const QString subtitle = textField(entry, "subtitle");
    return subtitle.isEmpty() ? ClipboardKinds::label(kindOf(entry)) : subtitle;
}

QString ClipboardViewRules::countTextOf(const QVariantMap &info) const
{
    // QML hands numbers over as doubles: convert with a check, never with a plain cast.
    const QVariant count = info.value(QStringLiteral("count"));
    const QMetaType type = count.metaType();
    if (type != QMetaType::fromType<int>() && type != QMetaType::fromType<double>()
        && type != QMetaType::fromType<qlonglong>())
        return countText(0);
    return countText(SafeNumber::clampedInt(count.toDouble(), 0,
                                            std::numeric_limits<int>::max(), 0));
}
