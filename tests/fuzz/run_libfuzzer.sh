#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs it over a copy of its seed corpus.
#   tests/fuzz/run_libfuzzer.sh [seconds] [target]     (default 60 seconds, target devicereport;
#   the other target is forecastreply; VOREL_FUZZ_OUT sets the build folder)
# Needs clang (Debian's clang package ships libFuzzer) and Qt 6 Core.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
target=${2:-devicereport}
out=${VOREL_FUZZ_OUT:-build-fuzz}
mkdir -p "$out/corpus-$target"

case "$target" in
  devicereport)
    cp -n tests/fixtures/devices/report-corpus/* "$out/corpus-$target/" 2>/dev/null || true
    sources=(tests/fuzz/DeviceReportFuzzTarget.cpp src/Services/Devices/DeviceReportParser.cpp
             src/Services/Devices/DeviceMatchingKey.cpp)
    ;;
  forecastreply)
    cp -n tests/fixtures/weather/*.json "$out/corpus-$target/" 2>/dev/null || true
    sources=(tests/fuzz/ForecastReplyFuzzTarget.cpp src/Services/Weather/OpenMeteoReplies.cpp)
    ;;
  *)
    echo "unknown target: $target" >&2
    exit 2
    ;;
esac

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Core) \
  "${sources[@]}" \
  $(pkg-config --libs Qt6Core) -o "$out/fuzz_$target"

"$out/fuzz_$target" -max_total_time="$seconds" -max_len=65536 "$out/corpus-$target"
