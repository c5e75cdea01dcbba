#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// Values read from D-Bus are outside input: any property may arrive with another type than
// the daemon documents. These helpers turn what QtDBus hands over into plain QVariants and
// read typed fields out of them, answering none for anything of the wrong type.
namespace DbusValues {

// Unwraps QDBusVariant and QDBusArgument (maps, arrays, structures) recursively into
// QVariantMap, QVariantList and basic values. Object paths become strings.
QVariant plain(const QVariant &value);
inline QVariantMap plainMap(const QVariant &value) { return plain(value).toMap(); }

std::optional<bool> boolean(const QVariant &value);
// A whole number of an integral type, or a finite double without a fraction, within int64.
std::optional<qint64> integer(const QVariant &value);
// Any finite number.
std::optional<double> number(const QVariant &value);
// Only text; never a number converted to text.
std::optional<QString> text(const QVariant &value);
// A string-keyed map (what plain() makes of a{sv}); none for any other type.
std::optional<QVariantMap> map(const QVariant &value);

// A blocking method call bounded by timeoutMs; the reply's arguments made plain, or none on
// any error (no daemon, no object, timeout, disconnected bus).
std::optional<QVariantList> call(const QDBusConnection &bus, const QString &service,
                                 const QString &path, const QString &interface,
                                 const QString &method, const QVariantList &args, int timeoutMs);

// org.freedesktop.DBus.Properties.GetAll, made plain; none on error or a reply of another shape.
std::optional<QVariantMap> getAll(const QDBusConnection &bus, const QString &service,
                                  const QString &path, const QString &interface, int timeoutMs);

} // namespace DbusValues
