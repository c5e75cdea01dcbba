#pragma once

#include <QString>

// The session bus an address names, spelt one way. The environment may spell the same bus in
// several ways (with or without the server's guid, its socket's path through `.`, `..` or a
// linked folder, percent-escaped, or not at all, meaning the user's default bus), and whatever
// stands in for that bus must be the same for every spelling.
namespace SessionBusAddress {

// The bus that `address` (as DBUS_SESSION_BUS_ADDRESS gives it) connects to: the first of its
// addresses, the one a client tries first; for a socket in the file system its path made
// absolute and resolved as far as it exists (the socket of a bus that has gone may be
// missing, its folder seldom is); the server's guid and every other key that does not say
// where the bus is left out. An empty address is the user's default bus,
// `unix:path=$XDG_RUNTIME_DIR/bus`, and stays empty where XDG_RUNTIME_DIR is not set.
// An address that cannot be read is kept as it stands.
QString canonical(const QString &address);

} // namespace SessionBusAddress
