#!/usr/bin/env bash
# Resident memory of Vorel while a fake Spotify rotates hostile artwork addresses (GIF bombs,
# 16000 x 16000 PNGs, servers that drip a byte every 5 s or never end, all on 127.0.0.1) for
# ROTATE_SECONDS (default 60), and after the player has gone. Runs under its own Xvfb and
# private session bus with a throwaway configuration. Prints the figures and whether the
# peak stayed within LIMIT_MIB above the start (default 150) and the end came back within
# SETTLE_MIB of the start (default 40).
#
#   bench/artwork_memory.sh [build-dir]      (default: build)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
. bench/lib.sh

build=$(readlink -f "${1:-build}")
vorel="$build/vorel"
bench_require "$vorel" xvfb-run dbus-run-session xdotool

identity=$(bench_install_identity "$build" "$vorel")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/Vorel" "$work/home"
cat > "$work/config/Vorel/Vorel.ini" <<CONF
[General]
onboardingCompletedInstall=$identity
mediaEnabled=true
CONF

export BENCH_DIR="$PWD/bench" VOREL="$vorel" WORK="$work"
export ROTATE=${ROTATE_SECONDS:-60} LIMIT=${LIMIT_MIB:-150} SETTLE=${SETTLE_MIB:-40}
HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
  xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- bash -c '
    set -euo pipefail
    rss() { awk "/^VmRSS:/ {print int(\$2 / 1024)}" "/proc/$1/status"; }
    /usr/bin/python3 "$BENCH_DIR/hostile_artwork_server.py" "$WORK/port" & server=$!
    until [ -s "$WORK/port" ]; do sleep 0.1; done
    base="http://127.0.0.1:$(cat "$WORK/port")"
    : > "$WORK/arts"
    for i in $(seq 1 400); do
      case $((i % 4)) in
        0) echo "$base/bomb.gif?$i" ;; 1) echo "$base/huge.png?$i" ;;
        2) echo "$base/drip?$i" ;; 3) echo "$base/endless?$i" ;;
      esac >> "$WORK/arts"
    done

    "$VOREL" > "$WORK/vorel.log" 2>&1 & app=$!
    until xdotool search --onlyvisible --pid "$app" > /dev/null 2>&1; do sleep 0.05; done
    sleep 5
    start=$(rss "$app")
    /usr/bin/python3 "$BENCH_DIR/fake_mpris_player.py" spotify Spotify \
      --art-list "$WORK/arts" --rotate 0.5 & player=$!
    peak=$start
    for _ in $(seq 1 "$ROTATE"); do
      sleep 1
      now=$(rss "$app"); [ "$now" -gt "$peak" ] && peak=$now
    done
    sockets=$(ls -l "/proc/$app/fd" 2> /dev/null | grep -c socket || true)
    kill "$player"; wait "$player" 2> /dev/null || true
    sleep 30
    end=$(rss "$app")
    kill "$app" "$server"; wait 2> /dev/null || true
    verdict=ok
    [ $((peak - start)) -le "$LIMIT" ] || verdict="over: peak more than $LIMIT MiB above start"
    [ $((end - start)) -le "$SETTLE" ] || verdict="over: end more than $SETTLE MiB above start"
    printf "artwork rotation %s s: RSS start %d MiB, peak %d MiB (+%d), 30 s after the player left %d MiB (+%d); sockets at the end of rotation %d; %s\n" \
      "$ROTATE" "$start" "$peak" $((peak - start)) "$end" $((end - start)) "$sockets" "$verdict"
    [ "$verdict" = ok ]
  '
