#!/usr/bin/env bash
# The calendar over Evolution Data Server with 5,000 events, on a private session bus with a
# throwaway home: first the read benchmark (time per read, main-thread stalls), then the idle
# processor use of the application with the calendar on and no meeting near, beside the
# calendar off, each under its own Xvfb. Prints figures; no pass or fail.
#
#   bench/calendar.sh [build-dir]      (default: build)
#   IDLE_SECONDS=60 sets the idle span.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
. bench/lib.sh

build=${1:-build}
idle=${IDLE_SECONDS:-60}
bench_require "$build/vorel" "$build/bench/bench_calendar_refresh" xvfb-run xdotool dbus-run-session

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/.config/Vorel" "$home/.cache" "$home/.local/share"
chmod 700 "$home/run"
# The store's daemons are started by the bus and take this environment with them.
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" GSETTINGS_BACKEND=memory

# The install identity of this very executable, so start-up goes straight to the island.
identity=$(bench_install_identity "$build" "$build/vorel")

BUILD="$build" IDLE="$idle" IDENTITY="$identity" dbus-run-session -- bash -c '
  set -euo pipefail
  "$BUILD/bench/bench_calendar_refresh" 2> /dev/null
  idle_run() {
    local label=$1 on=$2
    printf "[General]\nonboardingCompletedInstall=%s\ncalendarEnabled=%s\n" "$IDENTITY" "$on" \
      > "$XDG_CONFIG_HOME/Vorel/Vorel.ini"
    LABEL="$label" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c "
      set -euo pipefail
      hz=\$(getconf CLK_TCK)
      \"\$0\" > /dev/null 2>&1 &
      pid=\$!
      until xdotool search --onlyvisible --pid \"\$pid\" > /dev/null 2>&1; do sleep 0.01; done
      sleep 5   # the first read and the store opening its calendars
      ticks() { awk \"{print \\\$14 + \\\$15}\" /proc/\$pid/stat; }
      c0=\$(ticks); sleep \"\$IDLE\"; c1=\$(ticks)
      kill \$pid; wait \$pid 2> /dev/null || true
      awk -v l=\"\$LABEL\" -v c0=\$c0 -v c1=\$c1 -v hz=\$hz -v idle=\$IDLE \
        \"BEGIN { printf \\\"idle CPU, %-14s %5.2f %%\\n\\\", l, (c1 - c0) / hz / idle * 100 }\"
    " "$BUILD/vorel"
  }
  echo "idle span: ${IDLE} s"
  idle_run "calendar on" true
  idle_run "calendar off" false
'
