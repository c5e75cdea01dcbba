#!/usr/bin/env bash
# Processor use of Vorel with only the system card on: with the card expanded into the system
# HUD (the sampler reads every 2 s) and with it closed (the sampler must not run), then of
# Vorel with the system card off, for comparison; one Xvfb per launch. The card is expanded by
# resting the pointer on the island. Each launch has its own session bus, so another running
# Vorel does not take the launch over. Prints one line per phase; no pass or fail.
#
#   bench/system_hud_cpu.sh [build-dir]      (default: build)
#   SPAN=30 sets the seconds measured per phase.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
. bench/lib.sh

build=${1:-build}
span=${SPAN:-30}
vorel="$build/vorel"
bench_require "$vorel" xvfb-run xdotool dbus-run-session

# The welcome tour counts as completed by this very copy, so start-up goes to the island.
identity=$(bench_install_identity "$build" "$vorel")

# run_one <card on: true|false> <phases...>; a phase is "expanded" or "closed".
run_one() {
  local card=$1 config
  shift
  config=$(mktemp -d)
  mkdir -p "$config/Vorel"
  cat > "$config/Vorel/Vorel.ini" <<CONF
[General]
onboardingCompletedInstall=$identity
mediaEnabled=false
devicesEnabled=false
calendarEnabled=false
weatherEnabled=false
clipboardEnabled=false
focusCardEnabled=false
batteryToasts=false
systemCardEnabled=$card
CONF
  XDG_CONFIG_HOME="$config" HOME="$config" SPAN="$span" CARD="$card" \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
      set -euo pipefail
      hz=$(getconf CLK_TCK)
      "$0" > /dev/null 2>&1 &
      pid=$!
      until xdotool search --onlyvisible --pid "$pid" > /dev/null 2>&1; do
        kill -0 "$pid" 2> /dev/null || { echo "exited during start-up" >&2; exit 1; }
        sleep 0.05
      done
      sleep 3
      ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
      for phase in "$@"; do
        if [ "$phase" = expanded ]; then
          xdotool mousemove 960 14; sleep 0.2; xdotool mousemove 962 16
        else
          xdotool mousemove 960 900
        fi
        sleep 2  # let the island settle into the state
        c0=$(ticks)
        sleep "$SPAN"
        c1=$(ticks)
        label="card on, $phase"
        [ "$CARD" = true ] || label="card off"
        awk -v l="$label" -v c0="$c0" -v c1="$c1" -v hz="$hz" -v span="$SPAN" \
          "BEGIN { printf \"%-20s CPU %5.2f %%\n\", l, (c1 - c0) / hz / span * 100 }"
      done
      kill "$pid"; wait "$pid" 2> /dev/null || true
    ' "$vorel" "$@"
  rm -rf "$config"
}

echo "span per phase: ${span} s"
run_one true expanded closed
run_one false closed
