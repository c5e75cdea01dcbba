#!/usr/bin/env bash
# Builds one fuzz target with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs it over a copy of its seed corpus for a set time.
#   tests/fuzz/run_libfuzzer.sh [target] [seconds]
#     target: one of tests/fuzz/targets (devicereport by default); seconds default 60
#   VOREL_FUZZ_OUT sets the build folder (default build-fuzz).
# The target's seed corpus and sources come from tests/fuzz/targets, the list the CTest
# drivers are built from. Needs clang (Debian's clang package ships libFuzzer) and Qt 6
# (Core, Gui, DBus, Network).
set -euo pipefail
cd "$(dirname "$0")/../.."
target=${1:-devicereport}
seconds=${2:-60}
out=${VOREL_FUZZ_OUT:-build-fuzz}

corpus=""
sources=()
found=0
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    ''|'#'*|[[:space:]]'#'*) continue ;;
    [[:space:]]*)
      if [ "$found" = 1 ]; then
        read -r source <<<"$line"
        sources+=("$source")
      fi
      ;;
    *)
      read -r name folder <<<"$line"
      if [ "$name" = "$target" ]; then found=1; corpus=$folder; else found=0; fi
      ;;
  esac
done < tests/fuzz/targets
if [ -z "$corpus" ]; then
  echo "unknown target: $target (see tests/fuzz/targets)" >&2
  exit 2
fi

mkdir -p "$out/corpus-$target"
cp -n "$corpus"/* "$out/corpus-$target/" 2>/dev/null || true

# The meta-object code of every QObject among the sources (CMake's moc step, done by hand).
moc=$(pkg-config --variable=libexecdir Qt6Core)/moc
[ -x "$moc" ] || moc=/usr/lib/qt6/libexec/moc
mkdir -p "$out/moc-$target"
mocs=()
for source in "${sources[@]}"; do
  header=${source%.cpp}.h
  if [ -f "$header" ] && grep -q 'Q_OBJECT\|Q_GADGET' "$header"; then
    generated="$out/moc-$target/moc_$(basename "${header%.h}").cpp"
    "$moc" -Isrc "$header" -o "$generated"
    mocs+=("$generated")
  fi
done

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Core Qt6Gui Qt6DBus Qt6Network) \
  -DVOREL_VERSION='"0.0.0"' -DVOREL_BUILD_NUMBER='"0"' \
  "${sources[@]}" ${mocs[@]+"${mocs[@]}"} \
  $(pkg-config --libs Qt6Core Qt6Gui Qt6DBus Qt6Network) -o "$out/fuzz_$target"

# A finding is written to the build folder, not into the source tree.
"$out/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -artifact_prefix="$out/" "$out/corpus-$target"
