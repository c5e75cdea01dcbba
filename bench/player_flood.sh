#!/usr/bin/env bash
# What one player flooding the session bus with signals costs the island, and whether a bus
# call to it still gets through: under one Xvfb and one private session bus with a throwaway
# home (media switched on), Vorel runs beside a calm playing player, then a second player in
# its own process signals RATE new tracks a second (10,000) for FLOOD seconds (20). Printed:
#   - Vorel's processor use over the flood (every thread's, % of a core), and before it;
#   - a hand-over: a second launch with --action, timed from its start to its end, and a ping
#     of Vorel's bus connection, each taken every 2 s through the flood (longest and median),
#     and once before the flood;
#   - the bus daemon's largest resident memory during the flood (what it queues for Vorel).
#
#   bench/player_flood.sh [build-dir]      (default: build)
#   RATE=10000 FLOOD=20 change the flood; CORES=6,7 pins everything (display, bus, players and
#   Vorel) to those cores with taskset.
set -euo pipefail
export LC_ALL=C
self=$(readlink -f "$0")
cd "$(dirname "$self")/.."
. bench/lib.sh

if [ "${1:-}" = --inside ]; then
  build=$2 work=$3
  vorel="$build/vorel"
  # has_name <name>: whether the name has an owner on the bus.
  has_name() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner "$1" 2> /dev/null | grep -q true
  }
  wait_name() {
    local _
    for _ in $(seq 1 200); do has_name "$1" && return 0; sleep 0.05; done
    echo "$1 did not come" >> "$work/stderr.log"
  }
  # cpu_ticks <pid>: the process's user and system time so far, in clock ticks.
  cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
  now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
  # calls <label>: a ping of Vorel's connection and a hand-over, each timed in milliseconds.
  calls() {
    local a b c
    a=$(now_ms)
    timeout 30 gdbus call --session --dest org.vorel.Vorel --object-path /org/vorel/Vorel \
      --method org.freedesktop.DBus.Peer.Ping > /dev/null 2>&1 || echo "$1 ping failed" >> "$work/stderr.log"
    b=$(now_ms)
    # Hidden and shown again, so the island looks as before.
    timeout 30 "$vorel" --action=toggle-island > /dev/null 2>> "$work/stderr.log" || echo "$1 hand-over failed" >> "$work/stderr.log"
    c=$(now_ms)
    timeout 30 "$vorel" --action=toggle-island > /dev/null 2>> "$work/stderr.log" || true
    echo "$1.ping $((b - a))" >> "$work/figures"
    echo "$1.handover $((c - b))" >> "$work/figures"
  }
  daemon=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.DBus | sed 's/.* \([0-9]*\),).*/\1/')

  "$vorel" > /dev/null 2>> "$work/stderr.log" < /dev/null &
  pid=$!
  wait_name org.vorel.Vorel
  /usr/bin/python3 bench/fake_mpris_player.py calm "Bench calm" --title "Calm" 2>> "$work/stderr.log" &
  calm=$!
  wait_name org.mpris.MediaPlayer2.calm
  sleep "$SETTLE"
  calls before
  t0=$(cpu_ticks "$pid") s0=$(now_ms)
  sleep 10
  echo "before.cpu $(( ($(cpu_ticks "$pid") - t0) * 1000 / $(getconf CLK_TCK) )) $(( $(now_ms) - s0 ))" >> "$work/figures"

  /usr/bin/python3 bench/fake_mpris_player.py flood "Bench flood" --flood "$RATE" --flood-after 1 \
    2>> "$work/flood.log" &
  flood=$!
  wait_name org.mpris.MediaPlayer2.flood
  sleep 1
  t0=$(cpu_ticks "$pid") s0=$(now_ms)
  end=$((s0 + FLOOD * 1000))
  rss=0
  while [ "$(now_ms)" -lt "$end" ]; do
    calls during
    r=$(awk '/^VmRSS:/ { print $2 }' "/proc/$daemon/status" 2> /dev/null || echo 0)
    [ "${r:-0}" -gt "$rss" ] && rss=$r
    sleep 2
  done
  echo "during.cpu $(( ($(cpu_ticks "$pid") - t0) * 1000 / $(getconf CLK_TCK) )) $(( $(now_ms) - s0 ))" >> "$work/figures"
  echo "daemon.rss $rss" >> "$work/figures"
  kill "$flood" "$calm" 2> /dev/null || true
  wait "$flood" "$calm" 2> /dev/null || true
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  exit 0
fi

build=$(readlink -f "${1:-build}")
bench_require "$build/vorel" xvfb-run dbus-run-session gdbus /usr/bin/python3
export SETTLE=${SETTLE:-6} RATE=${RATE:-10000} FLOOD=${FLOOD:-20}
bench_pin

bench_work
bench_write_settings "$work/config" "$(bench_install_identity "$build" "$build/vorel")" mediaEnabled=true

bench_session "$self" "$build"

cores=$("${pin[@]}" nproc)
echo
echo "machine: $(nproc) processors, measured on $cores${CORES:+ (pinned to $CORES)}, load average $load_before before, $load_after after"
echo "flood: $(tail -1 "$work/flood.log" 2> /dev/null | sed 's/^flood: //') (asked for $RATE a second for $FLOOD s)"
awk '
  function pct(v) { split(v, x, " "); return x[2] > 0 ? sprintf("%.2f", x[1] / x[2] * 100) : "-" }
  $1 == "before.cpu" { before = $2 " " $3 }
  $1 == "during.cpu" { during = $2 " " $3 }
  $1 == "daemon.rss" { rss = $2 }
  $1 == "before.ping" { bping = $2 }
  $1 == "before.handover" { bhand = $2 }
  $1 == "during.ping" { ping[++np] = $2 }
  $1 == "during.handover" { hand[++nh] = $2 }
  function sorted(a, n,   i, j, t) { for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
  END {
    sorted(ping, np); sorted(hand, nh)
    printf "%-46s %12s %12s %10s  %s\n", "measure", "before", "flood", "goal", "met?"
    printf "%-46s %12s %12s %10s  %s\n", "-------", "------", "-----", "----", "----"
    printf "%-46s %12s %12s %10s  %s\n", "Vorel: processor (% of a core)", pct(before), pct(during), "-", "-"
    printf "%-46s %12s %12s %10s  %s\n", "hand-over, longest (ms)", bhand, (nh ? hand[nh] : "-"), "<= 1000", (nh && hand[nh] <= 1000) ? "yes" : "NO"
    printf "%-46s %12s %12s %10s  %s\n", "hand-over, median (ms)", bhand, (nh ? hand[int((nh + 1) / 2)] : "-"), "-", "-"
    printf "%-46s %12s %12s %10s  %s\n", "ping of its connection, longest (ms)", bping, (np ? ping[np] : "-"), "-", "-"
    printf "%-46s %12s %12s %10s  %s\n", "bus daemon: resident memory, largest (MiB)", "-", sprintf("%.1f", rss / 1024), "-", "-"
    printf "%-46s %12s %12d\n", "hand-overs during the flood", "", nh
  }' "$work/figures"
if [ -s "$work/stderr.log" ] && grep -q "failed\|did not come" "$work/stderr.log"; then
  echo; echo "problems:"; grep "failed\|did not come" "$work/stderr.log"
fi
