#!/usr/bin/env bash
# Builds one fuzz target with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs it over a copy of its seed corpus for a set time.
#   tests/fuzz/run_libfuzzer.sh [target] [seconds]
#     target: devicereport (default), powersupply, clipboarddetector, forecastreply, mprisreply,
#     artworkdecode, geocodereply, meetinglink, capturename, userdirs or feedbackreply;
#     seconds default 60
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
  geocodereply)
    corpus=tests/fixtures/weather/geocode-corpus
    sources=(tests/fuzz/GeocodeReplyFuzzTarget.cpp src/Services/Weather/OpenMeteoReplies.cpp)
    ;;
  meetinglink)
    corpus=tests/fixtures/calendar/link-corpus
    sources=(tests/fuzz/MeetingLinkFuzzTarget.cpp src/Services/Calendar/MeetingLinks.cpp
             src/Services/Calendar/LinkDetector.cpp)
    ;;
  capturename)
    corpus=tests/fixtures/screenshots/name-corpus
    sources=(tests/fuzz/CaptureNameFuzzTarget.cpp src/Services/Screenshots/Linux/CaptureFileNames.cpp)
    ;;
  userdirs)
    corpus=tests/fixtures/userdirs/corpus
    sources=(tests/fuzz/UserDirsFuzzTarget.cpp src/Platform/Linux/XdgUserDirs.cpp
             src/Platform/Linux/RegularFile.cpp)
    ;;
  feedbackreply)
    corpus=tests/fixtures/feedback/reply-corpus
    sources=(tests/fuzz/FeedbackReplyFuzzTarget.cpp src/Services/Feedback/FeedbackService.cpp
             src/Services/Feedback/FeedbackFailure.cpp src/Services/Feedback/FeedbackDeviceInfo.cpp
             src/App/BundleInfo.cpp)
    ;;
  *)
    echo "unknown target: $target" >&2
    exit 2
    ;;
esac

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
