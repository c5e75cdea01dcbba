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
