#!/usr/bin/env bash
# Builds the report parser's fuzz target with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs it over a copy of the seed corpus.
#   tests/fuzz/run_libfuzzer.sh [seconds]     (default 60; VOREL_FUZZ_OUT sets the build folder;
#                                              VOREL_FUZZ_TARGET picks the target, see below)
# Needs clang (Debian's clang package ships libFuzzer) and Qt 6 Core.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
out=${VOREL_FUZZ_OUT:-build-fuzz}
target=${VOREL_FUZZ_TARGET:-devicereport}
mkdir -p "$out/corpus"

if [ "$target" = devicereport ]; then
cp -n tests/fixtures/devices/report-corpus/* "$out/corpus/" 2>/dev/null || true
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Core) \
  tests/fuzz/DeviceReportFuzzTarget.cpp \
  src/Services/Devices/DeviceReportParser.cpp \
  src/Services/Devices/DeviceMatchingKey.cpp \
  $(pkg-config --libs Qt6Core) -o "$out/fuzz_devicereport"

"$out/fuzz_devicereport" -max_total_time="$seconds" -max_len=65536 "$out/corpus"
fi

# The replies written from MPRIS values: VOREL_FUZZ_TARGET=mprisreply runs this one instead.
if [ "$target" = mprisreply ]; then
mkdir -p "$out/corpus-mprisreply"
cp -n tests/fixtures/media/reply-corpus/* "$out/corpus-mprisreply/" 2>/dev/null || true
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Core Qt6Gui Qt6DBus) \
  tests/fuzz/MprisReplyFuzzTarget.cpp \
  src/Services/Media/Linux/MprisPlayerState.cpp \
  src/Services/Media/Linux/MprisValues.cpp \
  src/Services/Media/MediaReplyParser.cpp \
  src/Services/Media/MediaSites.cpp \
  src/Activities/NowPlayingInfo.cpp \
  src/Activities/ActivityEnums.cpp \
  $(pkg-config --libs Qt6Core Qt6Gui Qt6DBus) -o "$out/fuzz_mprisreply"
"$out/fuzz_mprisreply" -max_total_time="$seconds" -max_len=65536 "$out/corpus-mprisreply"
fi

# Artwork decoding (VOREL_FUZZ_TARGET=artworkdecode).
if [ "$target" = artworkdecode ]; then
mkdir -p "$out/corpus-artworkdecode"
cp -n tests/fixtures/media/artwork-corpus/* "$out/corpus-artworkdecode/" 2>/dev/null || true
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -Isrc $(pkg-config --cflags Qt6Core Qt6Gui) \
  tests/fuzz/ArtworkDecodeFuzzTarget.cpp \
  src/Services/Media/ArtworkData.cpp \
  $(pkg-config --libs Qt6Core Qt6Gui) -o "$out/fuzz_artworkdecode"
"$out/fuzz_artworkdecode" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=4096 \
  "$out/corpus-artworkdecode"
fi
