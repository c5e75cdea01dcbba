/*
 * Turns the values QtDBus delivers into plain QVariants and reads typed fields out of them,
 * answering none for the wrong type. plainAt and fromArgument call each other down through nested
 * variants, maps, arrays and structures, and share a depth counter. call sends one blocking method
 * call and passes every reply argument through plain(); getAll builds on call, and the typed
 * readers such as map() check the converted result.
 */
#include "Services/Devices/DbusValues.h"

#include "Core/SafeNumber.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <cmath>
#include <limits>

namespace {

// Deeply nested replies are not something a daemon sends; stop before the stack suffers.
constexpr int kMaxDepth = 32;

// Declared ahead because fromArgument and plainAt call each other.
QVariant plainAt(const QVariant &value, int depth);

// Reads the argument's current element by its D-Bus kind. Every nested value goes back through
// plainAt one level deeper, so the kMaxDepth limit covers both functions.
QVariant fromArgument(const QDBusArgument &arg, int depth)
{
    switch (arg.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        // A variant element comes out of asVariant as a QDBusVariant, which plainAt then unwraps.
        return plainAt(arg.asVariant(), depth + 1);
    case QDBusArgument::MapType: {
        QVariantMap out;
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            const QVariant key = plainAt(arg.asVariant(), depth + 1);
            const QVariant val = plainAt(arg.asVariant(), depth + 1);
            arg.endMapEntry();
            // Keys are stored as text, so a key 1 and a key "1" land on the same entry and the
            // later value replaces the earlier.
            out.insert(key.toString(), val);
        }
        arg.endMap();
        return out;
    }
    case QDBusArgument::ArrayType: {
        QVariantList out;
        arg.beginArray();
        while (!arg.atEnd())
            out.append(plainAt(arg.asVariant(), depth + 1));
        arg.endArray();
        return out;
    }
    // A structure becomes a list of its fields in order, the same shape as an array.
    case QDBusArgument::StructureType: {
        QVariantList out;
        arg.beginStructure();
        while (!arg.atEnd())
            out.append(plainAt(arg.asVariant(), depth + 1));
        arg.endStructure();
        return out;
    }
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    return {};
}

QVariant plainAt(const QVariant &value, int depth)
{
    // Past the limit the branch becomes an invalid QVariant inside its parent, and the rest of the
    // value is still converted.
    if (depth > kMaxDepth)
        return {};
    const int type = value.metaType().id();
    if (type == qMetaTypeId<QDBusVariant>())
        return plainAt(value.value<QDBusVariant>().variant(), depth + 1);
    if (type == qMetaTypeId<QDBusArgument>())
        return fromArgument(value.value<QDBusArgument>(), depth);
    if (type == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (type == qMetaTypeId<QDBusSignature>())
        return value.value<QDBusSignature>().signature();
    if (type == QMetaType::QVariantMap) {
        QVariantMap out;
        const QVariantMap in = value.toMap();
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            out.insert(it.key(), plainAt(it.value(), depth + 1));
        return out;
    }
    if (type == QMetaType::QVariantList) {
        QVariantList out;
        for (const QVariant &v : value.toList())
            out.append(plainAt(v, depth + 1));
        return out;
    }
    // Basic values such as numbers, strings and bools pass through unchanged.
    return value;
}

} // namespace

namespace DbusValues {

QVariant plain(const QVariant &value) { return plainAt(value, 0); }

std::optional<bool> boolean(const QVariant &value)
{
    // Only a real bool counts: 0, 1 or "true" give none.
    if (value.metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> integer(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // These unsigned types are at most 32 bits wide, so they always fit in qint64.
        return static_cast<qint64>(value.toULongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        // For example 2^63 is one past qint64's maximum and gives none instead of wrapping to a
        // negative number.
        if (v > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(v);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // 3.0 passes as 3; 3.5, NaN and infinity give none. A none from SafeNumber::truncated also
        // gives none.
        if (!std::isfinite(d) || std::trunc(d) != d)
            return std::nullopt;
        const auto whole = SafeNumber::truncated(d);
        if (!whole)
            return std::nullopt;
        return static_cast<qint64>(*whole);
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> number(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return d;
    }
    default:
        // Every integral type that integer() accepts is also a number, converted to double; bools
        // and text give none.
        if (const auto i = integer(value))
            return static_cast<double>(*i);
        return std::nullopt;
    }
}

std::optional<QString> text(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QVariantMap> map(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

std::optional<QVariantList> call(const QDBusConnection &bus, const QString &service,
                                 const QString &path, const QString &interface,
                                 const QString &method, const QVariantList &args, int timeoutMs)
{
    // A disconnected bus gives none at once, without sending anything.
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage msg = QDBusMessage::createMethodCall(service, path, interface, method);
    msg.setArguments(args);
    const QDBusMessage reply = bus.call(msg, QDBus::Block, timeoutMs);
    // Error replies, including a timeout or a missing service, give none.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    QVariantList out;
    for (const QVariant &v : reply.arguments())
        out.append(plain(v));
    return out;
}

std::optional<QVariantMap> getAll(const QDBusConnection &bus, const QString &service,
                                  const QString &path, const QString &interface, int timeoutMs)
{
    const auto reply = call(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                            QStringLiteral("GetAll"), {interface}, timeoutMs);
    // GetAll's reply carries the property map as its first argument. An empty reply, or a first
    // argument that is not a map, gives none.
    if (!reply || reply->isEmpty())
        return std::nullopt;
    return map(reply->first());
}

} // namespace DbusValues
