#pragma once

#include <QJSValue>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <optional>

// Reading loosely typed values: payload maps handed over by views, replies decoded from
// outside. A number is only a value of a numeric type (a string "12" is not one), so a
// malformed field reads as absent instead of as a guess.
namespace VariantValues {

// Views hand over JavaScript values as well as C++ ones; this gives the plain variant.
inline QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

inline bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A list as QML hands it over (a JS array or a list property); anything else, a string or a
// map included, is no list.
inline QVariantList plainList(const QVariant &value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>() || type == QMetaType::fromType<QVariantMap>()
        || !value.canConvert<QVariantList>())
        return {};
    return value.toList();
}

// The value as a finite double, or none (not a number, NaN or infinite).
inline std::optional<double> finiteNumber(const QVariant &value)
{
    if (!isNumber(value))
        return std::nullopt;
    const double d = value.toDouble();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

} // namespace VariantValues
