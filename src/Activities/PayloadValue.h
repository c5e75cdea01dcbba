#pragma once

#include "Activities/IslandImage.h"

#include <QImage>
#include <QVariant>
#include <optional>

// How the payload records show their optional fields to QML: an absent value is an invalid
// variant, which QML reads as undefined, so a view can test `payload.album !== undefined`
// (or the record's has<Name> flag where it has one). Images travel as IslandImage.
namespace PayloadValue {

template <typename T>
QVariant orUndefined(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

inline QVariant image(const std::optional<QImage> &value)
{
    return value && !value->isNull() ? IslandImage::wrap(*value) : QVariant();
}

// The record of type T a value from QML holds; a default record for anything else (undefined,
// null, a plain JS object), so a view that has no payload yet draws its empty state.
template <typename T>
T recordOf(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<T>() ? value.value<T>() : T{};
}

} // namespace PayloadValue
