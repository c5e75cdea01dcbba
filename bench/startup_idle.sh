#!/usr/bin/env bash
# Start-up time to the island on screen, then idle processor use and peak resident memory,
# for Vorel with every feature on and for an empty QML window of the same size, each under
# its own Xvfb. Prints one line of figures per program; no pass or fail.
#
#   bench/startup_idle.sh [build-dir]      (default: build)
#   IDLE_SECONDS=60 sets the idle span.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
. bench/lib.sh

build=${1:-build}
idle=${IDLE_SECONDS:-60}
vorel="$build/vorel"
empty="$build/bench/bench_empty_window"
bench_require "$vorel" "$empty" xvfb-run xdotool

# A settings file with every feature on and the welcome tour completed by this very copy of
# the executable, so start-up goes straight to the island. The install identity is the
# version, the build and the executable's device, inode, size and modification time.
identity=$(bench_install_identity "$build" "$vorel")

run_one() {
  local label=$1 exe=$2 config
  config=$(mktemp -d)
  mkdir -p "$config/Vorel"
  cat > "$config/Vorel/Vorel.ini" <<CONF
[General]
onboardingCompletedInstall=$identity
mediaEnabled=true
devicesEnabled=true
calendarEnabled=true
weatherEnabled=true
clipboardEnabled=true
systemCardEnabled=true
focusCardEnabled=true
CONF
  XDG_CONFIG_HOME="$config" IDLE="$idle" LABEL="$label" \
    xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
      set -euo pipefail
      hz=$(getconf CLK_TCK)
      t0=$(date +%s.%N)
      "$0" > /dev/null 2>&1 &
      pid=$!
      # Start-up ends when a window of the process is mapped.
      until xdotool search --onlyvisible --pid "$pid" > /dev/null 2>&1; do
        kill -0 "$pid" 2> /dev/null || { echo "$LABEL: exited during start-up" >&2; exit 1; }
        sleep 0.005
      done
      t1=$(date +%s.%N)
      ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
      c0=$(ticks)
      sleep "$IDLE"
      c1=$(ticks)
      hwm=$(awk "/^VmHWM:/ {print \$2}" "/proc/$pid/status")
      kill "$pid"; wait "$pid" 2> /dev/null || true
      awk -v l="$LABEL" -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" -v hz="$hz" \
          -v idle="$IDLE" -v hwm="$hwm" "BEGIN {
        printf \"%-12s start-up %6.0f ms   idle CPU %5.2f %%   peak RSS %7.1f MiB\n\",
               l, (t1 - t0) * 1000, (c1 - c0) / hz / idle * 100, hwm / 1024 }"
    ' "$exe"
  rm -rf "$config"
}

echo "idle span: ${idle} s"
run_one vorel "$vorel"
run_one empty-window "$empty"
