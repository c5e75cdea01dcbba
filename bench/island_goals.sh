#!/usr/bin/env bash
# The island's performance goals, measured beside an empty QML window of the same size in one
# run, under one Xvfb and one private session bus with a throwaway home, both drawn by the
# application's renderer (QT_QUICK_BACKEND=opengl in the environment measures OpenGL):
#   - start-up: window mapped and first frame (median of STARTS launches after a warm-up);
#   - idle with default settings: processor use, wake-ups and frames over IDLE seconds after
#     SETTLE seconds (past the deferred start-up work and the heap trim after it);
#   - resident memory at rest, after 1,000 mixed events posted from a background thread
#     and QUIET seconds, and after 1,000 more (a leak grows on each burst; the first showing
#     of each view is paid once);
#   - media switched on beside a playing MPRIS player, the island compact: processor use and
#     frames over PLAY seconds;
#   - the focus timer running, the island compact, then the focus card expanded (hovered) in a
#     work phase and in a short break: processor use and frames over SCENE seconds each;
#   - the engine alone (bench_engine): events per second from a background thread, and the
#     event-loop turns from a post to the engine's change.
# Prints a table: measure, bare window, Vorel, difference or ratio, goal, met. Figures depend
# on the machine's load, which is printed beside them.
#
#   bench/island_goals.sh [build-dir]      (default: build)
#   STARTS=5 SETTLE=10 IDLE=20 QUIET=10 PLAY=10 SCENE=10 change the counts and spans.
#   CORES=6,7 runs everything (display, bus, both programs) pinned to those cores with taskset,
#   as on a small machine; the table says how many cores it had.
set -euo pipefail
export LC_ALL=C
self=$(readlink -f "$0")
cd "$(dirname "$self")/.."
. bench/lib.sh

# Inside the display and the bus: every launch, writing figures into the work folder.
if [ "${1:-}" = --inside ]; then
  build=$2 work=$3
  launch() {  # launch <probe mode> <executable> <output>
    timeout "$([ "$1" = start ] && echo 60 || echo 300)" bash -c 'export VOREL_BENCH_T0_NS=$(date +%s%N); exec "$0"' "$2" \
      > "$3" 2>> "$work/stderr.log" < /dev/null \
      || echo "$(basename "$2") ($1) ended with status $?" >> "$work/stderr.log"
  }
  /usr/bin/python3 bench/fake_mpris_player.py spotify Spotify --title "Midnight City" \
    2>> "$work/stderr.log" & player=$!
  trap 'kill "$player" 2> /dev/null || true' EXIT
  for _ in $(seq 1 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.mpris.MediaPlayer2.spotify 2> /dev/null \
      | grep -q true && break
    sleep 0.1
  done
  export VOREL_BENCH_SETTLE=$SETTLE VOREL_BENCH_IDLE=$IDLE VOREL_BENCH_QUIET=$QUIET \
    VOREL_BENCH_PLAY=$PLAY VOREL_BENCH_SCENE=$SCENE
  echo "warming up" >&2
  VOREL_BENCH_PROBE=start launch start "$build/bench/bench_empty_window" /dev/null
  VOREL_BENCH_PROBE=start launch start "$build/bench/bench_island_goals" /dev/null
  for i in $(seq 1 "$STARTS"); do
    echo "start-up $i of $STARTS" >&2
    VOREL_BENCH_PROBE=start launch start "$build/bench/bench_empty_window" "$work/bare.start.$i"
    VOREL_BENCH_PROBE=start launch start "$build/bench/bench_island_goals" "$work/vorel.start.$i"
  done
  echo "bare window: idle, memory, playing" >&2
  VOREL_BENCH_PROBE=full launch full "$build/bench/bench_empty_window" "$work/bare.full"
  echo "Vorel: idle, memory, 1,000 events, playing" >&2
  VOREL_BENCH_PROBE=full launch full "$build/bench/bench_island_goals" "$work/vorel.full"
  echo "engine" >&2
  "$build/bench/bench_engine" > "$work/engine" 2>> "$work/stderr.log"
  exit 0
fi

build=$(readlink -f "${1:-build}")
bench_require "$build/bench/bench_island_goals" "$build/bench/bench_empty_window" \
  "$build/bench/bench_engine" xvfb-run dbus-run-session gdbus /usr/bin/python3
export STARTS=${STARTS:-3} SETTLE=${SETTLE:-10} IDLE=${IDLE:-20} QUIET=${QUIET:-10} PLAY=${PLAY:-10} SCENE=${SCENE:-10}
bench_pin

bench_work
bench_write_settings "$work/config" "$(bench_install_identity "$build" "$build/bench/bench_island_goals")"

bench_session "$self" "$build"

# figure <file> <name>: the value the probe printed, or nothing.
figure() { awk -v k="bench.$2" '$1 == k { print $2 }' "$1" 2> /dev/null; }
# delta <file> <name> <base>: the probe's figure name less its figure base.
delta() {
  local a b
  a=$(figure "$1" "$2") b=$(figure "$1" "$3")
  [ -n "$a" ] && [ -n "$b" ] && awk -v a="$a" -v b="$b" 'BEGIN { print a - b }'
}
# median <prefix> <name>: the median over the start-up launches.
median() {
  local f
  for f in "$work/$1".start.*; do figure "$f" "$2"; done | sort -n \
    | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
engine_rate=$(awk '/^burst \(as fast/ { for (i = 1; i <= NF; i++) if ($i == "events/s") print $(i - 1) }' "$work/engine")
engine_rate_200k=$(awk '/^burst 200,000/ { for (i = 1; i <= NF; i++) if ($i == "events/s") print $(i - 1) }' "$work/engine")
engine_turns=$(sed -n 's/.*from a worker \([0-9]*\),.*/\1/p' "$work/engine")

echo
cores=$("${pin[@]}" nproc)
echo "machine: $(nproc) processors, measured on $cores${CORES:+ (pinned to $CORES)}, load average $load_before before, $load_after after"
echo "spans: settle ${SETTLE} s, idle ${IDLE} s, quiet ${QUIET} s after the events, playing ${PLAY} s, each focus scene ${SCENE} s; start-up: median of ${STARTS}"
{
  # row <measure> <bare> <vorel> <kind> <goal>; kind: ratio (vorel/bare <= goal),
  # plus (vorel - bare <= goal), max (vorel <= goal), min (vorel >= goal), growth (Vorel's
  # change from the sixth value, its figure before, in percent <= goal), info (no goal).
  row() { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "${6:-}"; }
  row "start-up: window mapped (ms), $cores cores" "$(median bare map_ms)" "$(median vorel map_ms)" ratio 1.5
  row "start-up: first frame (ms), $cores cores" "$(median bare first_frame_ms)" "$(median vorel first_frame_ms)" ratio 1.3
  row "idle: processor (% of a core)" "$(figure "$work/bare.full" idle_cpu_pct)" "$(figure "$work/vorel.full" idle_cpu_pct)" plus 0.2
  row "idle: wake-ups per second" "$(figure "$work/bare.full" idle_wakeups_per_s)" "$(figure "$work/vorel.full" idle_wakeups_per_s)" plus 1
  row "idle: frames per second" "$(figure "$work/bare.full" idle_fps)" "$(figure "$work/vorel.full" idle_fps)" max 60
  row "resident memory at rest (MiB)" "$(figure "$work/bare.full" rss_rest_mib)" "$(figure "$work/vorel.full" rss_rest_mib)" plus 40
  # The first burst shows each kind of view for the first time, a cost paid once; "flat" is
  # the second burst's growth over the first's.
  row "memory: first 1,000 events, one-time (MiB)" "$(delta "$work/bare.full" rss_after_events_mib rss_rest_mib)" "$(delta "$work/vorel.full" rss_after_events_mib rss_rest_mib)" max 3
  row "memory: second 1,000 events (MiB)" "$(figure "$work/bare.full" rss_after_second_events_mib)" "$(figure "$work/vorel.full" rss_after_second_events_mib)" growth 1 "$(figure "$work/vorel.full" rss_after_events_mib)"
  row "playing, compact: processor (% of a core)" "$(figure "$work/bare.full" play_cpu_pct)" "$(figure "$work/vorel.full" play_cpu_pct)" max 0.5
  row "playing, compact: frames per second" "$(figure "$work/bare.full" play_fps)" "$(figure "$work/vorel.full" play_fps)" max 60
  row "playing, compact: wake-ups per second" "$(figure "$work/bare.full" play_wakeups_per_s)" "$(figure "$work/vorel.full" play_wakeups_per_s)" info -
  row "focus running, compact: processor (%)" "$(figure "$work/bare.full" focus_compact_cpu_pct)" "$(figure "$work/vorel.full" focus_compact_cpu_pct)" max 2
  row "focus running, compact: frames per second" "$(figure "$work/bare.full" focus_compact_fps)" "$(figure "$work/vorel.full" focus_compact_fps)" max 60
  row "focus card, work: processor (%)" "$(figure "$work/bare.full" focus_work_cpu_pct)" "$(figure "$work/vorel.full" focus_work_cpu_pct)" max 2.5
  row "focus card, work: frames per second" "$(figure "$work/bare.full" focus_work_fps)" "$(figure "$work/vorel.full" focus_work_fps)" max 60
  row "focus card, break (steam): processor (%)" "$(figure "$work/bare.full" focus_break_cpu_pct)" "$(figure "$work/vorel.full" focus_break_cpu_pct)" max 2.5
  row "focus card, break (steam): frames per second" "$(figure "$work/bare.full" focus_break_fps)" "$(figure "$work/vorel.full" focus_break_fps)" max 60
  row "engine: events/s from a background thread" - "$engine_rate" min 400000
  row "engine: events/s, 200,000-event burst" - "$engine_rate_200k" info -
  row "engine: event-loop turns, post -> change" - "$engine_turns" max 1
} | awk -F'\t' '
  function num(v) { return v != "" && v != "-" }
  function fmt(v) { return !num(v) ? "-" : sprintf(v >= 1000 ? "%.0f" : "%.2f", v) }
  BEGIN { printf "%-48s %10s %10s %14s %18s  %s\n", "measure", "bare", "Vorel", "ratio/diff", "goal", "met?"
          printf "%-48s %10s %10s %14s %18s  %s\n", "-------", "----", "-----", "----------", "----", "----" }
  {
    m = $1; b = $2; v = $3; kind = $4; g = $5; d = ""; goal = "-"; met = "-"
    if (!num(v)) { met = "no figure" }
    else if (kind == "ratio" && num(b) && b > 0) { d = sprintf("%.2fx", v / b); goal = "<= " g "x bare"; met = (v / b <= g) ? "yes" : "NO" }
    else if (kind == "plus" && num(b)) { d = sprintf("%+.2f", v - b); goal = "<= bare + " g; met = (v - b <= g) ? "yes" : "NO" }
    else if (kind == "max") { if (num(b)) d = sprintf("%+.2f", v - b); goal = "<= " g; met = (v <= g) ? "yes" : "NO" }
    else if (kind == "min") { goal = ">= " g; met = (v >= g) ? "yes" : "NO" }
    else if (kind == "growth" && num($6) && $6 > 0) { p = (v - $6) / $6 * 100; d = sprintf("%+.1f %% own", p); goal = "<= +" g " % own"; met = (p <= g) ? "yes" : "NO" }
    else if (kind == "info" && num(b)) { d = sprintf("%+.2f", v - b) }
    printf "%-48s %10s %10s %14s %18s  %s\n", m, fmt(b), fmt(v), d, goal, met
  }'
if [ -s "$work/stderr.log" ] && grep -q "ended with status" "$work/stderr.log"; then
  echo; echo "some launches failed:"; grep "ended with status" "$work/stderr.log"
fi
