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
echo "install layout ok"
