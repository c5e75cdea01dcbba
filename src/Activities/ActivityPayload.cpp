/*
 * Bridges ActivityPayload and QVariant: case names for QML, the active record wrapped as a
 * variant, and a reverse lookup that tries each alternative in order.
 */
#include "Activities/ActivityPayload.h"

#include <array>

QString toString(PayloadCase c)
{
    // Indexed by PayloadCase, whose values follow the variant's alternative order, so these names
    // must stay in that same order.
    static constexpr std::array<const char *, 10> kNames{
        "nowPlaying", "battery", "bluetooth", "calendar", "clipboard", "weather",
        "devices", "focus", "generic", "systemStats"};
    return QString::fromLatin1(kNames[static_cast<std::size_t>(c)]);
}

QVariant toVariant(const ActivityPayload &payload)
{
    return std::visit([](const auto &value) { return QVariant::fromValue(value); }, payload);
}

namespace {

template <std::size_t I = 0>
std::optional<ActivityPayload> payloadAt(const QVariant &value)
{
    if constexpr (I == std::variant_size_v<ActivityPayload>) {
        return std::nullopt;
    } else {
        using Case = std::variant_alternative_t<I, ActivityPayload>;
        if (value.metaType() == QMetaType::fromType<Case>())
            return ActivityPayload(std::in_place_index<I>, value.value<Case>());
        return payloadAt<I + 1>(value);
    }
}

} // namespace

std::optional<ActivityPayload> payloadFromVariant(const QVariant &value)
{
    return payloadAt(value);
}
