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
# The installed program answers its command line without a display and without reaching a
# running island: the help and the version on stdout with status 0, a command line it cannot
# follow named on stderr with the usage and status 2.
bin="$prefix/bin/vorel"
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$bin" "$@"
}
out=$(run --help 2>/dev/null) && [[ "$out" == Usage:* ]] || { echo "vorel --help: $out" >&2; exit 1; }
out=$(run --version 2>/dev/null) && [[ "$out" == "Vorel "* ]] || { echo "vorel --version: $out" >&2; exit 1; }
for args in "--action=no-such-action" "--action" "--no-such-option"; do
  status=0
  err=$(run $args 2>&1 >/dev/null) || status=$?
  if [ "$status" -ne 2 ] || [[ "$err" != vorel:* ]] || [[ "$err" != *Usage:* ]]; then
    echo "vorel $args: status $status, stderr: $err" >&2
    exit 1
  fi
done
echo "install layout ok"
