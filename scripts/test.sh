#!/usr/bin/env bash
# Sets up, builds and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Ends with the time each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."

phases=()
phase_start=$SECONDS
end_phase() {
  phases+=("$(printf '%-28s %5d s' "$1" $((SECONDS - phase_start)))")
  phase_start=$SECONDS
}

./scripts/setup.sh
end_phase "setup"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# intercept_tls_get_addr=0: up to GCC 13 the sanitizer runtime takes a dynamic thread-local block
# that glibc happens to allocate 16 bytes into a page for a pre-2.25 glibc header and reads a
# wild range from it, so the leak check at exit crashes ("Tracer caught signal 11") at random.
# Without that interception the leak check still sees every block through the thread's vector.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir=$1; shift
  echo "== $dir: configure"
  cmake -S . -B "$dir" -G Ninja "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  end_phase "$dir: configure"
  echo "== $dir: build"
  cmake --build "$dir" -j "$jobs"
  end_phase "$dir: build"
  echo "== $dir: tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  end_phase "$dir: tests"
}

mkdir -p build build-asan
# Line tables are all the debug information a test failure's backtrace needs; the optimisation
# is the application's own.
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The sanitizer build at -O1, as the sanitizers recommend: the same checks, faster to run.
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DVOREL_SANITIZE=ON \
  -DVOREL_BUILD_BENCH=OFF -DVOREL_BUILD_TOOLS=OFF

echo "== time per phase"
printf '%s\n' "${phases[@]}"
