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
# ImageMagick) and Debian's python3 with python3-pil. It starts an X server of its
# own unless SCREENSHOT_DISPLAY names one to use.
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
cmake --preset game > /dev/null
cmake --build --preset game > /dev/null
. scripts/xvfb.sh

work=$(mktemp -d)
game_pid=""
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
  kolvane_stop_xvfb
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The program beside its pictures and font, and a table the game's score can enter.
cp -r build/bin/. "$work/"
printf 'Marguerite 18230Tobias 12050Ines 9800Wolfgang 7640Ada 5120Jo 4090Quentin 2310Yara 1200Bea 440Pim 10' \
  > "$work/HighScores.txt"

if [ -n "${SCREENSHOT_DISPLAY:-}" ]; then
  display=$SCREENSHOT_DISPLAY
else
  kolvane_start_xvfb 800x600
  display=$KOLVANE_XVFB_DISPLAY
fi
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1

(cd "$work" && exec ./kolvane) > "$work/game.log" 2>&1 &
game_pid=$!

args=(--out "$out")
[ "$name_entry" = 1 ] && args+=(--name-entry)
/usr/bin/python3 "$root/scripts/screenshot_player.py" "${args[@]}"
echo "Screenshots in $out"
