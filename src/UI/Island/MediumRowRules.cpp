#include "UI/Island/MediumRowRules.h"

#include "Core/StandardColors.h"
#include "Core/VariantValues.h"

#include <QVariantList>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

using VariantValues::plain;

QVariantMap mapOf(const QVariant &value)
{
    const QVariant v = plain(value);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QVariantList listOf(const QVariant &value)
{
    const QVariant v = plain(value);
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

std::optional<QString> textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

// Any number, NaN and infinities included: the rules below decide what those mean.
std::optional<double> numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

bool isTrue(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

constexpr std::array<const char *, 8> kRowKindNames{
    "empty", "nowPlaying", "genericRow", "calendar", "clipboard", "weather", "devices", "systemStats"};

constexpr std::array<PayloadCase, 10> kCases{
    PayloadCase::nowPlaying, PayloadCase::battery, PayloadCase::bluetooth, PayloadCase::calendar,
    PayloadCase::clipboard,  PayloadCase::weather, PayloadCase::devices,   PayloadCase::focus,
    PayloadCase::generic,    PayloadCase::systemStats};

} // namespace

MediumRowRules::RowKind MediumRowRules::rowKind(PayloadCase payloadCase)
{
    switch (payloadCase) {
    case PayloadCase::nowPlaying:
        return RowKind::nowPlaying;
    case PayloadCase::battery:
    case PayloadCase::bluetooth:
    case PayloadCase::focus:
    case PayloadCase::generic:
        return RowKind::genericRow;
    case PayloadCase::calendar:
        return RowKind::calendar;
    case PayloadCase::clipboard:
        return RowKind::clipboard;
    case PayloadCase::weather:
        return RowKind::weather;
    case PayloadCase::devices:
        return RowKind::devices;
    case PayloadCase::systemStats:
        return RowKind::systemStats;
    }
    return RowKind::empty;
}

MediumRowRules::RowKind MediumRowRules::rowKind(const QString &payloadCase)
{
    for (PayloadCase c : kCases) {
        if (::toString(c) == payloadCase)
            return rowKind(c);
    }
    return RowKind::empty;
}

QString MediumRowRules::toString(RowKind kind)
{
    return QString::fromLatin1(kRowKindNames[static_cast<std::size_t>(kind)]);
}

QString MediumRowRules::subtitle(const NowPlayingInfo &info)
{
    // An empty label would only leave a dangling separator after the artist.
    const bool labelled = info.sourceLabel && !info.sourceLabel->isEmpty();
    if (labelled && info.sourceApp == MediaSource::browser) {
        if (info.artist.isEmpty())
            return *info.sourceLabel;
        return info.artist + QStringLiteral(" \u00B7 ") + *info.sourceLabel;
    }
    return info.artist;
}

QString MediumRowRules::subtitle(const QVariantMap &nowPlaying)
{
    NowPlayingInfo info;
    info.artist = textOf(nowPlaying.value(QStringLiteral("artist"))).value_or(QString());
    info.sourceApp = mediaSourceFromString(textOf(nowPlaying.value(QStringLiteral("sourceApp"))).value_or(QString()))
                         .value_or(MediaSource::unknown);
    info.sourceLabel = textOf(nowPlaying.value(QStringLiteral("sourceLabel")));
    return subtitle(info);
}

bool MediumRowRules::showsProgress(double duration)
{
    return std::isfinite(duration) && duration > 0;
}

std::optional<double> MediumRowRules::progressFraction(double elapsed, double duration)
{
    if (!showsProgress(duration))
        return std::nullopt;
    if (std::isnan(elapsed))
        return 0.0;
    return std::clamp(elapsed / duration, 0.0, 1.0);
}

QString MediumRowRules::playPauseSymbol(bool isPlaying)
{
    return isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QColor MediumRowRules::systemSymbolColor() { return StandardColors::teal(); }

QColor MediumRowRules::equalizerTint() { return StandardColors::green(); }

QVariantMap MediumRowRules::row(const QVariant &activity)
{
    const QVariantMap map = mapOf(activity);
    const RowKind kind = rowKind(textOf(map.value(QStringLiteral("case"))).value_or(QString()));
    const QVariantMap payload = kind == RowKind::empty ? QVariantMap() : mapOf(map.value(QStringLiteral("payload")));

    QVariantMap out{{QStringLiteral("kind"), toString(kind)},
                    {QStringLiteral("payload"), payload},
                    {QStringLiteral("hasProgress"), false},
                    {QStringLiteral("progress"), 0.0}};

    switch (kind) {
    case RowKind::nowPlaying: {
        const bool playing = isTrue(payload.value(QStringLiteral("isPlaying")));
        out.insert(QStringLiteral("title"), textOf(payload.value(QStringLiteral("title"))).value_or(QString()));
        out.insert(QStringLiteral("subtitle"), subtitle(payload));
        out.insert(QStringLiteral("isPlaying"), playing);
        out.insert(QStringLiteral("playPauseSymbol"), playPauseSymbol(playing));
        const double duration = numberOf(payload.value(QStringLiteral("duration"))).value_or(0);
        const double elapsed = numberOf(payload.value(QStringLiteral("elapsed"))).value_or(0);
        if (const auto fraction = progressFraction(elapsed, duration)) {
            out.insert(QStringLiteral("hasProgress"), true);
            out.insert(QStringLiteral("progress"), *fraction);
        }
        break;
    }
    case RowKind::devices:
        out.insert(QStringLiteral("devices"), listOf(payload.value(QStringLiteral("devices"))));
        break;
    case RowKind::weather:
        if (isTrue(payload.value(QStringLiteral("hasForecast"))))
            out.insert(QStringLiteral("weather"), payload);
        break;
    default:
        break;
    }
    return out;
}
