# Shared by the benchmark scripts: source it from the repository's root.

# bench_require <executable|tool>...: stops with a hint when one is missing.
bench_require() {
  local need
  for need in "$@"; do
    case $need in
      */*) [ -x "$need" ] || { echo "missing $need: build it first (cmake --build <build-dir> --target ${need##*/})" >&2; exit 1; } ;;
      *) command -v "$need" > /dev/null || { echo "missing $need: run scripts/setup.sh" >&2; exit 1; } ;;
    esac
  done
}

# bench_install_identity <build-dir> <executable>: the install identity the welcome tour
# records for that very copy of the executable (version, build number, and the file's device,
# inode, size and modification time), so a launch goes straight to the island.
bench_install_identity() {
  local build=$1 exe=$2 version buildno
  version=$(sed -n 's/^project(Vorel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  buildno=$(sed -n 's/^VOREL_BUILD_NUMBER:STRING=//p' "$build/CMakeCache.txt")
  echo "${version:-0}(${buildno:-0})-$(stat -L -c '%d.%i.%s.%Y' "$(readlink -f "$exe")")"
}

# bench_write_settings <config-dir> <identity> [key=value]...: a settings file with the
# welcome tour completed and the given settings; everything else at its default.
bench_write_settings() {
  local config=$1 identity=$2
  shift 2
  mkdir -p "$config/Vorel"
  { echo "[General]"; echo "onboardingCompletedInstall=$identity"; printf '%s\n' "$@"; } \
    > "$config/Vorel/Vorel.ini"
}

# bench_pin: sets the array `pin` to the taskset command that pins a run to $CORES, or to
# nothing when CORES is unset.
bench_pin() {
  pin=()
  if [ -n "${CORES:-}" ]; then
    bench_require taskset
    pin=(taskset -c "$CORES")
  fi
}

# bench_work: a throwaway folder in `work` (removed on exit) with an empty home, cache and data.
bench_work() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home" "$work/cache" "$work/data"
}

# bench_session <script> <build-dir>: runs "<script> --inside <build-dir> $work" under one Xvfb
# and one private session bus, with the throwaway home of $work and pinned by `pin`; sets
# load_before and load_after to the load averages around it.
bench_session() {
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    XDG_DATA_HOME="$work/data" LIBGL_ALWAYS_SOFTWARE=1 \
    "${pin[@]}" xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- "$1" --inside "$2" "$work"
  load_after=$(cut -d' ' -f1-3 /proc/loadavg)
}
