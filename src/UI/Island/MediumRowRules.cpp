/*
 * Decides which row the medium island's card shows for an activity, and builds the variant map the
 * card lays out. row() unwraps the QVariant and takes the row kind from the payload case. It then
 * fills the keys every row has and adds the extras for now-playing, devices or weather.
 * rowKind(QString) matches a name against the names the global toString(PayloadCase) writes and
 * then maps that case. genericRowOf() turns a payload record into GenericRowContent's map, or into
 * null.
 */
#include "UI/Island/MediumRowRules.h"

#include "Activities/Activity.h"
#include "Core/StandardColors.h"
#include "Core/VariantValues.h"
#include "UI/Island/GenericRowContent.h"

#include <QVariantList>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

using VariantValues::plain;

// Indexed by RowKind's underlying value, so this list must keep the enum's nine values in the same
// order.
constexpr std::array<const char *, 9> kRowKindNames{
    "empty", "nowPlaying", "genericRow", "calendar", "clipboard", "weather", "devices", "systemStats", "focus"};

// The cases that rowKind(QString) tries, in order; a name whose case is not listed here maps to
// the empty row.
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
    case PayloadCase::generic:
        return RowKind::genericRow;
    case PayloadCase::focus:
        return RowKind::focus;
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
    // Reached only for a value outside the enum's named cases, such as an integer cast to
    // PayloadCase.
    return RowKind::empty;
}

MediumRowRules::RowKind MediumRowRules::rowKind(const QString &payloadCase)
{
    for (PayloadCase c : kCases) {
        // The leading :: selects the global toString(PayloadCase), not this class's
        // toString(RowKind).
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
    // For example, a browser track with artist "A" and label "Tab" gives "A · Tab". With no artist
    // it gives "Tab".
    if (labelled && info.sourceApp == MediaSource::browser) {
        if (info.artist.isEmpty())
            return *info.sourceLabel;
        return info.artist + QStringLiteral(" \u00B7 ") + *info.sourceLabel;
    }
    return info.artist;
}

bool MediumRowRules::showsProgress(double duration)
{
    // A NaN or infinite duration fails isfinite, and a duration of 0 fails the positive test, so
    // neither gets a line.
    return std::isfinite(duration) && duration > 0;
}

std::optional<double> MediumRowRules::progressFraction(double elapsed, double duration)
{
    if (!showsProgress(duration))
        return std::nullopt;
    // A NaN position fills nothing. Otherwise the share is clamped: 30 of 120 gives 0.25, -5 gives
    // 0, and 90 of 60 gives 1.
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
    const QVariant value = plain(activity);
    // Only an Activity held by value, after plain() unwraps it, is read; any other type leaves a
    // null and the empty row.
    const Activity *a = value.metaType() == QMetaType::fromType<Activity>()
        ? static_cast<const Activity *>(value.constData()) : nullptr;
    const RowKind kind = a ? rowKind(payloadCase(a->payload)) : RowKind::empty;
    // The shared keys go in first, so even the empty row has kind, payload, hasProgress and
    // progress.
    QVariantMap out{{QStringLiteral("kind"), toString(kind)},
                    {QStringLiteral("payload"), kind == RowKind::empty ? QVariant(QVariantMap()) : a->payloadValue()},
                    {QStringLiteral("hasProgress"), false},
                    {QStringLiteral("progress"), 0.0}};
    if (!a)
        return out;
    if (const auto *track = std::get_if<NowPlayingInfo>(&a->payload)) {
        out.insert(QStringLiteral("title"), track->title);
        out.insert(QStringLiteral("subtitle"), subtitle(*track));
        out.insert(QStringLiteral("isPlaying"), track->isPlaying);
        out.insert(QStringLiteral("playPauseSymbol"), playPauseSymbol(track->isPlaying));
        // hasProgress and progress are overwritten only for a finite, positive duration; otherwise
        // they keep false and 0.
        if (const auto fraction = progressFraction(track->elapsed, track->duration)) {
            out.insert(QStringLiteral("hasProgress"), true);
            out.insert(QStringLiteral("progress"), *fraction);
        }
    } else if (const auto *devices = std::get_if<DevicesPayload>(&a->payload)) {
        out.insert(QStringLiteral("devices"), devices->deviceValues());
    } else if (const auto *weather = std::get_if<WeatherPayload>(&a->payload)) {
        // The weather key carries the same value as payload, and only when a forecast is present.
        if (weather->info)
            out.insert(QStringLiteral("weather"), a->payloadValue());
    }
    return out;
}

QVariant MediumRowRules::genericRowOf(const QVariant &payload) const
{
    // An unreadable payload gives a default GenericRowContent. An empty kind returns a QML null
    // rather than an empty map.
    const auto p = payloadFromVariant(plain(payload));
    const GenericRowContent row = p ? GenericRowContent::from(*p) : GenericRowContent{};
    if (row.kind == GenericRowContent::Kind::empty)
        return QVariant::fromValue(nullptr);
    return row.toMap();
}
