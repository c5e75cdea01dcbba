#!/usr/bin/env bash
# Builds one fuzz target with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs it over a copy of its seed corpus for a set time.
#   tests/fuzz/run_libfuzzer.sh [target] [seconds]
#     target: devicereport (default), powersupply, clipboarddetector, forecastreply, mprisreply
#     or artworkdecode; seconds default 60
#   VOREL_FUZZ_OUT sets the build folder (default build-fuzz).
# Needs clang (Debian's clang package ships libFuzzer) and Qt 6 (Core, Gui, DBus).
set -euo pipefail
cd "$(dirname "$0")/../.."
target=${1:-devicereport}
seconds=${2:-60}
out=${VOREL_FUZZ_OUT:-build-fuzz}

case "$target" in
  devicereport)
    corpus=tests/fixtures/devices/report-corpus
    sources=(tests/fuzz/DeviceReportFuzzTarget.cpp src/Services/Devices/DeviceReportParser.cpp
             src/Services/Devices/DeviceMatchingKey.cpp)
    ;;
  powersupply)
    corpus=tests/fixtures/power/fuzz-corpus
    sources=(tests/fuzz/PowerSupplyFuzzTarget.cpp src/Services/Power/Linux/SysfsPowerSupply.cpp
             src/Services/Power/Linux/SysfsPowerSource.cpp src/Services/Power/BatteryReading.cpp
             src/Services/Devices/DbusValues.cpp src/Platform/Linux/QtScheduler.cpp)
    ;;
  clipboarddetector)
    corpus=tests/fixtures/clipboard/detector-corpus
    sources=(tests/fuzz/ClipboardDetectorFuzzTarget.cpp src/Services/Clipboard/ClipboardDetector.cpp
             src/Services/Clipboard/ClipboardDetectorColor.cpp src/Services/Clipboard/GraphemeText.cpp
             src/Activities/ClipboardKind.cpp)
    ;;
  forecastreply)
    corpus=tests/fixtures/weather
    sources=(tests/fuzz/ForecastReplyFuzzTarget.cpp src/Services/Weather/OpenMeteoReplies.cpp)
    ;;
  mprisreply)
    corpus=tests/fixtures/media/reply-corpus
    sources=(tests/fuzz/MprisReplyFuzzTarget.cpp src/Services/Media/Linux/MprisPlayerState.cpp
             src/Services/Media/Linux/MprisValues.cpp src/Services/Media/MediaReplyParser.cpp
             src/Services/Media/MediaSites.cpp src/Activities/NowPlayingInfo.cpp
             src/Activities/ActivityEnums.cpp)
    ;;
  artworkdecode)
    corpus=tests/fixtures/media/artwork-corpus
    sources=(tests/fuzz/ArtworkDecodeFuzzTarget.cpp src/Services/Media/ArtworkData.cpp)
    ;;
  *)
    echo "unknown target: $target" >&2
    exit 2
    ;;
esac

mkdir -p "$out/corpus-$target"
cp -n "$corpus"/* "$out/corpus-$target/" 2>/dev/null || true

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Core Qt6Gui Qt6DBus) \
  "${sources[@]}" \
  $(pkg-config --libs Qt6Core Qt6Gui Qt6DBus) -o "$out/fuzz_$target"

"$out/fuzz_$target" -max_total_time="$seconds" -max_len=65536 "$out/corpus-$target"
