#!/usr/bin/env bash
# Frames per second and processor use of the island while a track plays, without and with a
# compositing manager, for the island's chrome as built and as it was at an older commit
# (the QML of the island's frame and equaliser taken from that commit). Each run gets its own
# Xvfb, drawn by the application's renderer (QT_QUICK_BACKEND=opengl for OpenGL). Prints one
# line per run; no pass or fail.
#
#   bench/island_playing.sh [build-dir] [before-commit]   (defaults: build, main)
#   SECONDS_PER_RUN=10 sets the measured span; STATES="compact expanded" the states.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

build=${1:-build}
commit=${2:-main}
span=${SECONDS_PER_RUN:-10}
states=${STATES:-compact}
exe="$build/bench/bench_island_playing"
[ -x "$exe" ] || { echo "missing $exe: build it first (cmake --build $build --target bench_island_playing)" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "missing xvfb-run: run scripts/setup.sh" >&2; exit 1; }

before=$(mktemp -d)
config=$(mktemp -d)
trap 'rm -rf "$before" "$config"' EXIT
for f in Island/IslandRootView.qml Island/IslandShape.qml EqualizerBars.qml; do
  git show "$commit:src/UI/$f" > "$before/$(basename "$f")"
done

run() {  # compositor(yes|no) state [--before dir]
  local comp=$1 state=$2; shift 2
  XDG_CONFIG_HOME="$config" COMP="$comp" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    if [ "$COMP" = yes ]; then xcompmgr & cm=$!; sleep 0.5; fi
    "$@"
    [ -n "${cm:-}" ] && kill "$cm"
    true
  ' _ "$exe" --state "$state" --seconds "$span" "$@"
}

for state in $states; do
  for comp in no yes; do
    run "$comp" "$state" --before "$before"
    run "$comp" "$state"
  done
done
