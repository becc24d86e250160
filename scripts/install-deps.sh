#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need,
# skipping those already there. Runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # the game
  libsdl2-dev libx11-dev libdevil-dev libfreetype-dev libfontconfig-dev libgl-dev libopengl-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 fonts-dejavu-core
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    googletest libgtest-dev libgmock-dev
    # the end-to-end tests: private X servers, key presses, Xlib for windows and screenshots
    xvfb xauth xdotool x11-apps x11-utils imagemagick
    # SDL's X11 message box draws with X core fonts
    xfonts-base
  )
fi
if [ "${1:-}" = "--bench" ]; then
  packages+=(
    # scripts/bench.sh: its X server and key presses, and the peers it measures the game against
    xvfb xauth xdotool mesa-utils ltris quadrapassel
  )
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
