#!/usr/bin/env bash
# What MPRIS players cost the island while they rest, beside an empty QML window of the same
# size, under one Xvfb and one private session bus with a throwaway home (media switched on):
#   - no player on the bus;
#   - one, then five paused players that announce their changes (each plays at first and
#     announces its pause once the island is up);
#   - one paused player that has never announced anything (asked after growing waits);
#   - one player paused before the island started (nothing to announce), a fake one and mpv
#     with its MPRIS plugin when they are installed;
#   - a track playing with the island compact, beside two paused players (all announcing);
#   - a playing player that never announces: how long after each of its new tracks the island
#     asks it (its track shows with that answer).
# Processor use is every thread's time on a processor (/proc/<pid>/task/*/schedstat) and
# wake-ups every thread's voluntary sleeps, read every half second over SPAN seconds after
# SETTLE seconds. Prints a
# table: measure, bare window, Vorel, difference, goal, met. Figures depend on the machine's
# load, which is printed beside them.
#
#   bench/players_at_rest.sh [build-dir]      (default: build)
#   SETTLE=8 SPAN=30 change the spans; CORES=6,7 pins everything (display, bus, players and
#   both programs) to those cores with taskset.
set -euo pipefail
export LC_ALL=C
self=$(readlink -f "$0")
cd "$(dirname "$self")/.."
. bench/lib.sh

if [ "${1:-}" = --inside ]; then
  build=$2 work=$3
  players=()
  # player <name> <args...>: a fake player, once its name is on the bus.
  player() {
    local name=$1
    shift
    /usr/bin/python3 bench/fake_mpris_player.py "$name" "Bench $name" "$@" 2>> "$work/stderr.log" &
    players+=($!)
    for _ in $(seq 1 100); do
      gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "org.mpris.MediaPlayer2.$name" 2> /dev/null \
        | grep -q true && return 0
      sleep 0.05
    done
    echo "player $name did not come" >> "$work/stderr.log"
  }
  stop_players() {
    [ ${#players[@]} -gt 0 ] && kill "${players[@]}" 2> /dev/null || true
    wait "${players[@]}" 2> /dev/null || true
    players=()
  }
  # follow <pid> <seconds>: processor nanoseconds and voluntary sleeps of every thread of the
  # process over that span, and the span in milliseconds: "ns sleeps ms". Threads are read
  # every half second, so that one that ends within the span keeps what it had used, and one
  # that starts counts from its start.
  follow() {
    local pid=$1 start_us end_us now_us ns=0 sleeps=0 t tid v w key value
    declare -A first_ns=() first_sl=() last_ns=() last_sl=()
    start_us=${EPOCHREALTIME/./}
    end_us=$((start_us + ${2%.*} * 1000000))
    local started=1
    while :; do
      for t in /proc/"$pid"/task/*; do
        tid=${t##*/}
        v= w=
        read -r v _ 2> /dev/null < "$t/schedstat" || continue
        while read -r key value; do
          [ "$key" = voluntary_ctxt_switches: ] && { w=$value; break; }
        done 2> /dev/null < "$t/status"
        [ -n "$v" ] && [ -n "$w" ] || continue
        if [ -z "${first_ns[$tid]:-}" ]; then
          # Present at the start: counted from here; new later: from its start.
          if [ $started = 1 ]; then first_ns[$tid]=$v first_sl[$tid]=$w; else first_ns[$tid]=0 first_sl[$tid]=0; fi
        fi
        last_ns[$tid]=$v last_sl[$tid]=$w
      done
      started=0
      now_us=${EPOCHREALTIME/./}
      [ "$now_us" -ge "$end_us" ] && break
      sleep 0.5
    done
    for tid in "${!last_ns[@]}"; do
      ns=$((ns + last_ns[$tid] - first_ns[$tid]))
      sleeps=$((sleeps + last_sl[$tid] - first_sl[$tid]))
    done
    echo "$ns $sleeps $(( (now_us - start_us) / 1000 ))"
  }
  # measure <label> <executable> [setup] [before]: runs before, then the executable, lets
  # setup put players on the bus, waits SETTLE seconds, then writes
  # "<label> <cpu %> <wake-ups/s>" after SPAN seconds.
  measure() {
    local label=$1 exe=$2 setup=${3:-} before=${4:-} pid a b
    echo "$label" >&2
    [ -n "$before" ] && $before
    "$exe" > /dev/null 2>> "$work/stderr.log" < /dev/null &
    pid=$!
    sleep 2
    [ -n "$setup" ] && $setup
    sleep "$SETTLE"
    a=$(follow "$pid" "$SPAN")
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    stop_players
    awk -v l="$label" -v a="$a" 'BEGIN {
      split(a, x, " "); s = x[3] / 1000;
      printf "%s %.4f %.3f\n", l, x[1] / 1e9 / s * 100, x[2] / s }' >> "$work/figures"
  }
  paused_one() { player pausedone --pause-after 1; }
  paused_five() { local i; for i in 1 2 3 4 5; do player "paused$i" --pause-after 1; done; }
  paused_silent() { player silentpaused --status Paused --silent; }
  playing_three() { player playing; player pauseda --pause-after 1; player pausedb --pause-after 1; }
  paused_before() { player pausedbefore --status Paused; }
  # mpv with its MPRIS plugin, paused on a generated tone, once its name is on the bus.
  mpv_paused() {
    command -v mpv > /dev/null && [ -e /etc/mpv/scripts/mpris.so ] || { echo "mpv or mpv-mpris missing" >> "$work/stderr.log"; return 0; }
    mpv --ao=null --vo=null --pause --no-terminal "av://lavfi:sine=frequency=440:duration=3600" 2>> "$work/stderr.log" &
    players+=($!)
    for _ in $(seq 1 200); do
      gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.mpris.MediaPlayer2.mpv 2> /dev/null | grep -q true && { sleep 1; return 0; }
      sleep 0.05
    done
    echo "player mpv did not come" >> "$work/stderr.log"
  }
  silent_playing() { player silentplaying --silent --next-every 3.3 --log "$work/silent.log"; }

  vorel="$build/vorel"
  measure bare.none "$build/bench/bench_empty_window"
  measure vorel.none "$vorel"
  measure vorel.paused1 "$vorel" paused_one
  measure vorel.paused5 "$vorel" paused_five
  measure vorel.silentpaused "$vorel" paused_silent
  measure vorel.pausedbefore "$vorel" "" paused_before
  measure vorel.mpvpaused "$vorel" "" mpv_paused
  measure vorel.playing "$vorel" playing_three
  measure vorel.silentplaying "$vorel" silent_playing
  exit 0
fi

build=$(readlink -f "${1:-build}")
bench_require "$build/vorel" "$build/bench/bench_empty_window" xvfb-run dbus-run-session gdbus /usr/bin/python3
export SETTLE=${SETTLE:-8} SPAN=${SPAN:-30}
bench_pin

bench_work
bench_write_settings "$work/config" "$(bench_install_identity "$build" "$build/vorel")" mediaEnabled=true

bench_session "$self" "$build"

# figure <label> <column>: 2 processor %, 3 wake-ups per second.
figure() { awk -v l="$1" -v c="$2" '$1 == l { print $c }' "$work/figures"; }
# The silent player's new tracks: how long after each the island asked it (seconds).
delays=$(awk '$1 == "next" { pending = $2 } $1 == "getall" && pending { print $2 - pending; pending = 0 }' \
  "$work/silent.log" 2> /dev/null | sort -n)
cores=$("${pin[@]}" nproc)
echo
echo "machine: $(nproc) processors, measured on $cores${CORES:+ (pinned to $CORES)}, load average $load_before before, $load_after after"
echo "spans: settle ${SETTLE} s, measured ${SPAN} s"
{
  bare_cpu=$(figure bare.none 2) bare_wake=$(figure bare.none 3)
  row() { printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5"; }
  row "no player: processor (% of a core)" "$bare_cpu" "$(figure vorel.none 2)" plus 0.02
  row "no player: wake-ups per second" "$bare_wake" "$(figure vorel.none 3)" info -
  row "1 paused player: processor (% of a core)" "$bare_cpu" "$(figure vorel.paused1 2)" plus 0.02
  row "1 paused player: wake-ups per second" "$bare_wake" "$(figure vorel.paused1 3)" info -
  row "5 paused players: processor (% of a core)" "$bare_cpu" "$(figure vorel.paused5 2)" plus 0.02
  row "5 paused players: wake-ups per second" "$bare_wake" "$(figure vorel.paused5 3)" info -
  row "1 paused, never announced: processor (%)" "$bare_cpu" "$(figure vorel.silentpaused 2)" info -
  row "1 paused, never announced: wake-ups/s" "$bare_wake" "$(figure vorel.silentpaused 3)" info -
  row "paused before Vorel started: processor (%)" "$bare_cpu" "$(figure vorel.pausedbefore 2)" plus 0.02
  row "paused before Vorel started: wake-ups/s" "$bare_wake" "$(figure vorel.pausedbefore 3)" info -
  row "mpv paused before Vorel started: processor (%)" "$bare_cpu" "$(figure vorel.mpvpaused 2)" plus 0.02
  row "mpv paused before Vorel started: wake-ups/s" "$bare_wake" "$(figure vorel.mpvpaused 3)" info -
  row "playing + 2 paused, compact: processor (%)" "$bare_cpu" "$(figure vorel.playing 2)" max 0.5
  row "playing + 2 paused, compact: wake-ups/s" "$bare_wake" "$(figure vorel.playing 3)" info -
  row "never-announcing player playing: processor (%)" "$bare_cpu" "$(figure vorel.silentplaying 2)" info -
  row "its new track asked for, longest (s)" - "$(echo "$delays" | tail -1)" max 1.1
  row "its new track asked for, median (s)" - "$(echo "$delays" | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }')" info -
} | awk -F'\t' '
  function num(v) { return v != "" && v != "-" }
  function fmt(v) { return !num(v) ? "-" : sprintf("%.3f", v) }
  BEGIN { printf "%-48s %9s %9s %9s %14s  %s\n", "measure", "bare", "Vorel", "diff", "goal", "met?"
          printf "%-48s %9s %9s %9s %14s  %s\n", "-------", "----", "-----", "----", "----", "----" }
  {
    m = $1; b = $2; v = $3; kind = $4; g = $5; d = ""; goal = "-"; met = "-"
    if (!num(v)) { met = "no figure" }
    else if (kind == "plus" && num(b)) { d = sprintf("%+.3f", v - b); goal = "<= bare + " g; met = (v - b <= g) ? "yes" : "NO" }
    else if (kind == "max") { if (num(b)) d = sprintf("%+.3f", v - b); goal = "<= " g; met = (v <= g) ? "yes" : "NO" }
    else if (kind == "info" && num(b)) { d = sprintf("%+.3f", v - b) }
    printf "%-48s %9s %9s %9s %14s  %s\n", m, fmt(b), fmt(v), d, goal, met
  }'
if [ -s "$work/stderr.log" ] && grep -q "did not come" "$work/stderr.log"; then
  echo; echo "some players did not come:"; grep "did not come" "$work/stderr.log"
fi
# Benchmarks print figures; they are not tests and have no pass/fail.
