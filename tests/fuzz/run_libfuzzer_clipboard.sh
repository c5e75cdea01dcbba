#!/usr/bin/env bash
# Builds the clipboard classifier's fuzz target with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it over a copy of the seed corpus.
#   tests/fuzz/run_libfuzzer_clipboard.sh [seconds]   (default 60; VOREL_FUZZ_OUT sets the build folder)
# Needs clang (Debian's clang package ships libFuzzer) and Qt 6 Core and Gui.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
out=${VOREL_FUZZ_OUT:-build-fuzz}
mkdir -p "$out/clipboard-corpus"
cp -n tests/fixtures/clipboard/detector-corpus/* "$out/clipboard-corpus/" 2>/dev/null || true

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Gui) \
  tests/fuzz/ClipboardDetectorFuzzTarget.cpp \
  src/Services/Clipboard/ClipboardDetector.cpp \
  src/Services/Clipboard/ClipboardDetectorColor.cpp \
  src/Services/Clipboard/GraphemeText.cpp \
  src/Services/Clipboard/ClipboardKind.cpp \
  $(pkg-config --libs Qt6Gui) -o "$out/fuzz_clipboarddetector"

"$out/fuzz_clipboarddetector" -max_total_time="$seconds" -max_len=4096 "$out/clipboard-corpus"
