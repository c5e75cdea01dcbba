#!/usr/bin/env bash
# Installs the build into a throwaway prefix and checks what a launcher needs: the program
# runs from there (its library is found), the desktop entry is valid and names the installed
# program, the D-Bus service and the icon are in place.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

entry="$prefix/share/applications/org.vorel.Vorel.desktop"
test -x "$prefix/bin/vorel"
test -f "$prefix/share/icons/hicolor/scalable/apps/org.vorel.Vorel.svg"
test -f "$prefix/share/dbus-1/services/org.vorel.Vorel.service"
desktop-file-validate "$entry"
grep -q "^Exec=\"$prefix/bin/vorel\"$" "$entry"
grep -q "^Exec=\"$prefix/bin/vorel\"$" "$prefix/share/dbus-1/services/org.vorel.Vorel.service"
libs=$(ldd "$prefix/bin/vorel")
if grep -q "not found" <<< "$libs" || ! grep -q "libvorel_lib.so => $prefix/" <<< "$libs"; then
  echo "$libs" >&2
  exit 1
fi
# A command line the program cannot follow gets the usage on stderr and a failing status,
# without a display and without reaching a running island.
for args in "--help" "--action=no-such-action" "--action"; do
  status=0
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
        "$prefix/bin/vorel" $args 2>&1 >/dev/null) || status=$?
  if [ "$status" -eq 0 ] || [ "$(wc -l <<< "$err")" -ne 1 ] || [[ "$err" != Usage:* ]]; then
    echo "vorel $args: status $status, stderr: $err" >&2
    exit 1
  fi
done
echo "install layout ok"
