#!/usr/bin/env bash
# Builds the report parser's fuzz target with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it over a copy of the seed corpus.
#   tests/fuzz/run_libfuzzer.sh [seconds]     (default 60; VOREL_FUZZ_OUT sets the build folder)
# Needs clang (Debian's clang package ships libFuzzer) and Qt 6 Core.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
out=${VOREL_FUZZ_OUT:-build-fuzz}
mkdir -p "$out/corpus"
cp -n tests/fixtures/devices/report-corpus/* "$out/corpus/" 2>/dev/null || true

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Core) \
  tests/fuzz/DeviceReportFuzzTarget.cpp \
  src/Services/Devices/DeviceReportParser.cpp \
  src/Services/Devices/DeviceMatchingKey.cpp \
  $(pkg-config --libs Qt6Core) -o "$out/fuzz_devicereport"

"$out/fuzz_devicereport" -max_total_time="$seconds" -max_len=65536 "$out/corpus"
