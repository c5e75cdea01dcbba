#include "Services/Media/Linux/MprisPropertyFilter.h"

#include "Services/Media/Linux/MprisPlayerState.h"
#include "Services/Media/Linux/MprisValues.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QStringList>

namespace MprisPropertyFilter {

namespace {

// Addresses and track ids longer than this are no addresses: they are dropped, not cut.
constexpr qsizetype kMaxFilterAddressLength = 16 * 1024;

const QString kFilterMetadata = QStringLiteral("Metadata");

bool isFilterContainer(const QVariant &value)
{
    return value.userType() == qMetaTypeId<QDBusArgument>();
}

QVariant unwrappedValue(const QVariant &raw)
{
    if (raw.userType() == qMetaTypeId<QDBusVariant>())
        return raw.value<QDBusVariant>().variant();
    return raw;
}

// The characters of a value read with the properties though no reading uses it: a text, a
// list of texts or bytes (others stay unread D-Bus containers).
qsizetype unusedTextSize(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().size();
    case QMetaType::QByteArray: return value.toByteArray().size();
    case QMetaType::QStringList: {
        qsizetype size = 0;
        for (const QString &text : value.toStringList())
            size += text.size();
        return size;
    }
    default: return 0;
    }
}

// A text shown in a reading, cut as the reading cuts it.
QVariant keptText(const QVariant &value, qsizetype &size)
{
    if (value.typeId() != QMetaType::QString)
        return isFilterContainer(value) ? QVariant() : value;
    const QString text = value.toString();
    size += text.size();
    return MprisPlayerState::cutText(text);
}

QVariant keptAddress(const QVariant &value, qsizetype &size)
{
    if (value.typeId() != QMetaType::QString)
        return isFilterContainer(value) ? QVariant() : value;
    const qsizetype length = value.toString().size();
    size += length;
    return length <= kMaxFilterAddressLength ? value : QVariant();
}

// The artists as far as a reading joins them: the list stops once the joined text is past the
// reading's cut.
QVariant keptArtists(const QVariant &value, qsizetype &size)
{
    const QStringList all = MprisValues::strings(value);
    QStringList out;
    qsizetype joined = 0;
    for (const QString &artist : all) {
        size += artist.size();
        if (joined <= MprisPlayerState::kMaxTextLength) {
            out.append(MprisPlayerState::cutText(artist));
            joined += out.last().size() + 2;
        }
    }
    return out;
}

QVariantMap keptMetadata(const QVariant &raw, qsizetype &size)
{
    const QVariantMap all = MprisValues::map(raw);
    QVariantMap out;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const QString &key = it.key();
        const QVariant value = unwrappedValue(it.value());
        QVariant kept;
        if (key == QLatin1String("xesam:title") || key == QLatin1String("xesam:album"))
            kept = keptText(value, size);
        else if (key == QLatin1String("xesam:artist"))
            kept = keptArtists(value, size);
        else if (key == QLatin1String("mpris:artUrl") || key == QLatin1String("xesam:url")
                 || key == QLatin1String("mpris:trackid"))
            kept = keptAddress(value, size);
        else if (key == QLatin1String("mpris:length"))
            kept = isFilterContainer(value) ? QVariant() : value;
        else
            size += unusedTextSize(value);  // read with the map anyway; counted, not kept
        if (kept.isValid())
            out.insert(key, kept);
    }
    return out;
}

} // namespace

Kept kept(const QVariantMap &raw)
{
    Kept result;
    for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
        const QString &key = it.key();
        const QVariant value = unwrappedValue(it.value());
        if (key == kFilterMetadata) {
            result.properties.insert(key, keptMetadata(value, result.textSize));
        } else if (key == QLatin1String("PlaybackStatus")) {
            const QVariant kept = keptText(value, result.textSize);
            if (kept.isValid())
                result.properties.insert(key, kept);
        } else if (key == QLatin1String("Position") || key == QLatin1String("Rate")
                   || key == QLatin1String("Volume") || key == QLatin1String("CanGoNext")
                   || key == QLatin1String("CanGoPrevious")) {
            if (!isFilterContainer(value))
                result.properties.insert(key, value);
        } else {
            result.textSize += unusedTextSize(value);
        }
    }
    return result;
}

} // namespace MprisPropertyFilter
