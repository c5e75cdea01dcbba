#pragma once

#include <QDBusObjectPath>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// Typed reads of values a player put on the bus. A player may send any D-Bus type where MPRIS
// names one: every read checks the type it got and gives none (or empty) for anything else.
// A value that arrived as a D-Bus container can be read once only.
namespace MprisValues {

std::optional<QString> string(const QVariant &value);
// A string list ("as"), or a single string as a list of one.
QStringList strings(const QVariant &value);
// Any D-Bus integer or double type; none when not finite.
std::optional<double> number(const QVariant &value);
std::optional<bool> boolean(const QVariant &value);
// An object path, or a string that is a valid one.
std::optional<QDBusObjectPath> objectPath(const QVariant &value);
// A dictionary of variants ("a{sv}"); empty for anything else.
QVariantMap map(const QVariant &value);

} // namespace MprisValues
