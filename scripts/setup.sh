#!/usr/bin/env bash
# Installs every Debian package Vorel needs to build, run and test.
# Idempotent: does nothing when everything is already installed.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config mold
  # Qt 6.4
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-qpa-plugins libgl-dev libvulkan-dev libxkbcommon-dev
  # X11 window shapes, the compositor watch and pointer motion for the menu-bar watch
  libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev libxcb-xinput-dev
  qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes qml6-module-qttest
  qt6-multimedia-dev qml6-module-qtmultimedia  # the focus timer's chimes (QSoundEffect)
  # weather: device location (QtPositioning with its GeoClue 2 plugin) and place names
  qt6-positioning-dev qml6-module-qtpositioning libqt6positioning6-plugins libgeocode-glib-dev
  # symbols and text
  fonts-materialdesignicons-webfont fonts-dejavu-core
  fonts-noto-color-emoji  # the colour emoji of texts such as "No more events today 🎉"
  # file-type icons of copied files where the desktop sets no icon theme
  adwaita-icon-theme
  # headless display, D-Bus and the tools the tests drive
  xvfb xauth libgl1-mesa-dri x11-utils xdotool xclip dbus python3-dbusmock imagemagick
  # real programs the window and media tests run beside the island: a window manager that keeps
  # windows to one workspace unless told, a player with its MPRIS plugin, a second clipboard tool
  openbox wmctrl mpv mpv-mpris playerctl xsel
  # the desktop's calendar store: libecal to build, its registry and calendar factory to test
  libecal2.0-dev evolution-data-server
  # checks the installed desktop entry
  desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
