#!/usr/bin/env bash
# Times each phase of .ci/run (setup, then configure, build and tests of each build) from a
# fresh clone of a commit, as CI runs it, and prints one row per phase with the machine's load.
#   bench/ci_phases.sh [commit]          (default HEAD)
#   CORES=0,1 bench/ci_phases.sh main    pins the run to those processors, as a two-core CI
# The clone starts cold: no build folder and no compiler cache (CCACHE_DISABLE is set).
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git clone -q --no-local . "$work/repo"
git -C "$work/repo" checkout -q "$(git rev-parse "$commit")"
[ -d ../shared ] && cp -r ../shared "$work/shared"

pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
start=$SECONDS
last=$start
phase="setup"
rows=()
# Each "== <build>: <phase>" line that the test script prints starts the next phase.
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$work/ci.log"
  if [[ $line == "== "* && $line != "== time per phase"* ]]; then
    rows+=("$(printf '%-34s %6d s' "$phase" $((SECONDS - last)))")
    last=$SECONDS
    phase=${line#== }
  fi
done < <(cd "$work/repo" && CI=true CCACHE_DISABLE=1 "${pin[@]}" bash .ci/run 2>&1 && echo "== exit 0" || echo "== exit $?")
status=${phase#exit }

echo "commit $(git rev-parse --short "$commit"), processors ${CORES:-all ($(nproc))}"
printf '%s\n' "${rows[@]}"
printf '%-34s %6d s\n' "total" $((last - start))
echo "load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$status" != 0 ]; then
  echo ".ci/run failed ($status); its output:"; tail -50 "$work/ci.log"; exit 1
fi
