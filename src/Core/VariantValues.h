#pragma once

#include <QJSValue>
#include <QMetaProperty>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <optional>

// Reading loosely typed values: maps handed over by views, replies decoded from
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

// Exact equality of the values the island hands to QML, field by field: a payload record (a
// gadget) equals another of its type when every property reads the same, lists and maps
// element by element. A record's own operator== may be looser on purpose (FocusInfo's
// compares the clock in whole seconds), but a view must see every change.
inline bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType())
        return false;
    const QMetaType type = a.metaType();
    if (type == QMetaType::fromType<QVariantList>()) {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameValue(x[i], y[i]))
                return false;
        }
        return true;
    }
    if (type == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.size() != y.size())
            return false;
        for (auto it = x.cbegin(), jt = y.cbegin(); it != x.cend(); ++it, ++jt) {
            if (it.key() != jt.key() || !sameValue(it.value(), jt.value()))
                return false;
        }
        return true;
    }
    if (type.flags().testFlag(QMetaType::IsGadget) && type.metaObject()) {
        const QMetaObject *meta = type.metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!sameValue(p.readOnGadget(a.constData()), p.readOnGadget(b.constData())))
                return false;
        }
        return true;
    }
    return a == b;
}

} // namespace VariantValues
