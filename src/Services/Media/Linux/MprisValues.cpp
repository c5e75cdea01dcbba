/*
 * Reads typed values out of what players put on the D-Bus. Each public reader first strips one
 * top-level QDBusVariant, then accepts only the metatype it expects, or streams a QDBusArgument
 * whose current signature matches. Anything else gives none or an empty value. The private helpers
 * unwrap, check argument signatures and validate object-path text; the readers share no state and
 * may be called in any order.
 */
#include "Services/Media/Linux/MprisValues.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <cmath>

namespace MprisValues {

namespace {

// Values inside a dictionary come unwrapped; a top-level one may still be a D-Bus variant.
QVariant unwrapped(const QVariant &value)
{
    // Only one layer is removed, so a variant nested inside the inner value stays wrapped and the
    // type checks that follow reject it.
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

bool isArgument(const QVariant &value, const char *signature)
{
    // Comparing the signature, not only the metatype, keeps a QDBusArgument of another shape (say
    // "ai") from being streamed into a QStringList or a map.
    return value.userType() == qMetaTypeId<QDBusArgument>()
        && value.value<QDBusArgument>().currentSignature() == QLatin1String(signature);
}

// A D-Bus object path: "/" or "/"-separated non-empty elements of [A-Za-z0-9_].
bool isObjectPath(const QString &text)
{
    if (!text.startsWith(u'/'))
        return false;
    // The root "/" is the only path allowed to end with a slash, hence this return before the
    // trailing-slash test.
    if (text.size() == 1)
        return true;
    if (text.endsWith(u'/'))
        return false;
    QChar previous;
    for (const QChar c : text) {
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
            || (c >= u'0' && c <= u'9') || c == u'_' || c == u'/';
        // A doubled slash would be an empty element: "/a//b" fails on its second '/' because
        // previous is already '/'. The leading slash passes because previous starts as a null
        // QChar.
        if (!ok || (c == u'/' && previous == u'/'))
            return false;
        previous = c;
    }
    return true;
}

} // namespace

std::optional<QString> string(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QStringList strings(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QString)
        return {value.toString()};
    // A string list still in wire form is streamed out here; a plain string was already taken
    // above as a list of one.
    if (isArgument(value, "as")) {
        QStringList list;
        value.value<QDBusArgument>() >> list;
        return list;
    }
    return {};
}

std::optional<double> number(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Only a Double can be non-finite here, so every integer type passes this check.
        if (!std::isfinite(d))
            return std::nullopt;
        return d;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> boolean(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<QDBusObjectPath> objectPath(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>();
    // Text counts only when it is a valid path: "/org/x" gives a path, while "org/x" or "/org/"
    // gives none.
    if (value.typeId() == QMetaType::QString && isObjectPath(value.toString()))
        return QDBusObjectPath(value.toString());
    return std::nullopt;
}

QVariantMap map(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    if (isArgument(value, "a{sv}")) {
        QVariantMap result;
        value.value<QDBusArgument>() >> result;
        return result;
    }
    return {};
}

} // namespace MprisValues
