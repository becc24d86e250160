#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need,
# skipping those already there. Runs apt-get through sudo when not root; without
# sudo it says what to run as root and fails.
#   --windows  also what cross-building the Windows program needs
#   --package  also what packing the game needs (the .deb; the zip of a Windows build)
#   --tests    also what the tests need (both builds, Wine for the Windows one, the packages)
#   --bench    also what scripts/bench.sh needs: its X server, key presses and the peers
#   --art      also what the scripts in assets/ need to make the pictures, font, icon and sounds again
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # the game
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libgl-dev libopengl-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 fonts-dejavu-core
  # stb_image, the pictures' decoder on both systems (and stb_image_write for the tests' own pictures)
  libstb-dev
)
windows_packages=(
  # the Windows program, cross-built with POSIX threads
  g++-mingw-w64-x86-64-posix
)
# making the .deb: dpkg-buildflags and dpkg-shlibdeps (and the file program CPack
# runs before it); lintian, which checks the .deb as Debian does
package_packages=(dpkg-dev file lintian)
test_packages=(
  # the installed tree: the desktop entry's and the metadata's validators, the manual
  # page (groff and mandoc both read it); the Windows zip's list and its unpacking
  desktop-file-utils appstream groff-base mandoc unzip
  googletest libgtest-dev libgmock-dev
  # the end-to-end tests: private X servers, key presses, Xlib for windows and screenshots
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  # the Wayland end-to-end test: a headless compositor, its screenshots, and the
  # libraries its virtual keyboard is built with
  sway grim libwayland-dev libxkbcommon-dev
  # full screen on the desktop's mode with F11, under a window manager that honours it
  openbox
  # the score file test watches the save's system calls
  strace
  # the format check of the C++ files (scripts/check-format.sh)
  clang-format-14
  # the checks that copy a checkout's files and date the packages by its last commit
  git
  # the Debian build of the whole tree with debhelper (Install.DebianBuild)
  debhelper
  # SDL's X11 message box draws with X core fonts
  xfonts-base
  # the Windows build's tests: Wine with the X libraries it loads at run time, and
  # its own fonts for the message box
  wine wine64 fonts-wine libgl1 libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2
  libxrender1 libxxf86vm1
  # ALSA's null and file devices, through which the Windows build's sound test
  # records what Wine plays
  libasound2
  # the effects' loudness, measured by the sound script's own code
  python3 python3-numpy
)
bench_packages=(
  # scripts/bench.sh: its X server and key presses, and the peers it measures the game against
  xvfb xauth xdotool mesa-utils ltris quadrapassel
)
# Debian's python3 (/usr/bin/python3) with the libraries the asset scripts draw with
art_packages=(python3 python3-pil python3-cairo python3-fonttools python3-numpy fonts-dejavu-core)
for option in "$@"; do
  case "$option" in
    --windows) packages+=("${windows_packages[@]}") ;;
    --package) packages+=("${package_packages[@]}") ;;
    --tests) packages+=("${windows_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    --art) packages+=("${art_packages[@]}") ;;
    *) echo "usage: $0 [--windows] [--package] [--tests] [--bench] [--art]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "There is no sudo here; as root, run:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
