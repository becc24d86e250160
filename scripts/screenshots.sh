#!/usr/bin/env bash
# Takes the README's screenshots from the real game on a private Xvfb: the menu
# (menu.png) and a game in play with the combo running (play.png), played by
# scripts/screenshot_player.py with real key presses. With --name-entry it also
# plays that game to its end and types the longest name there is, 25 W, on the
# high-score screen (game-over.png and high-scores.png).
#
#     scripts/screenshots.sh [--name-entry] [output folder, default docs]
#
# Needs the test tools of scripts/install-deps.sh --tests (Xvfb, xdotool, xwd,
# ImageMagick) and Debian's python3 with python3-pil. The X display is the first
# free one from :90 unless SCREENSHOT_DISPLAY names one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

name_entry=0
if [ "${1:-}" = "--name-entry" ]; then
  name_entry=1
  shift
fi
out=$(realpath -m "${1:-docs}")
mkdir -p "$out"

scripts/install-deps.sh --tests
if ! /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  echo "screenshots.sh needs Debian's python3-pil (apt-get install python3-pil)" >&2
  exit 1
fi
cmake -S . -B build -G Ninja -DKOLVANE_TESTS=OFF > /dev/null
cmake --build build --target kolvane > /dev/null

display=${SCREENSHOT_DISPLAY:-}
if [ -z "$display" ]; then
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  display=":$n"
fi

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The program beside its pictures and font, and a table the game's score can enter.
cp -r build/bin/. "$work/"
printf 'Marguerite 18230Tobias 12050Ines 9800Wolfgang 7640Ada 5120Jo 4090Quentin 2310Yara 1200Bea 440Pim 10' \
  > "$work/HighScores.txt"

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

(cd "$work" && exec ./kolvane) > "$work/game.log" 2>&1 &
game_pid=$!

args=(--out "$out")
[ "$name_entry" = 1 ] && args+=(--name-entry)
/usr/bin/python3 "$root/scripts/screenshot_player.py" "${args[@]}"
echo "Screenshots in $out"
