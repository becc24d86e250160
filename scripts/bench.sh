#!/usr/bin/env bash
# Measures the game beside three peers on the same software renderer (Mesa's
# llvmpipe) and prints one table; every figure is the median of RUNS runs.
#   - launch: from the start of the process to its first pixel on the screen, and
#     to its first complete frame (the picture it then keeps for a second; for a
#     program that never keeps still, its first pixel, marked *);
#   - CPU, in cores (CPU seconds per second of wall time, all threads), of the
#     program and, beside it, of the X server while it runs: on the idle menu, in
#     play (a key every 200 ms), on the high-score screen with 10 and with 20,000
#     rows in the score file;
#   - the share of frames the game draws and swaps, of the frames its loop runs
#     (one every 30 ms), on each of those screens;
#   - RSS in the menu and in play;
#   - the frame period over 20 s of play: median, 99th percentile, the count of
#     periods under 25 ms and of two such periods in a row (of the frames swapped).
# Peers: glxgears (the least any GL program costs here, the floor of memory),
# LTris (its own demo game stands in for play: a game of its own started from
# its menu does not take xdotool's keys) and Quadrapassel (played with the same
# keys as the game).
# It builds a release of its own in build-bench/ (6 jobs) and runs everything on
# an X server of its own. KOLVANE_BENCH_BEFORE names the bin/ folder of another
# build of the game (an older commit's release) to measure in a column of its
# own, in the same runs.
# Usage: scripts/bench.sh [RUNS]   (RUNS defaults to 3)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-3}

scripts/install-deps.sh --bench
cmake --preset bench > /dev/null
cmake --build --preset bench -j 6 > /dev/null
probes="$root/build-bench/probes"
mkdir -p "$probes"
cc -O2 -o "$probes/firstframe" scripts/bench/firstframe.c -lX11
cc -O2 -shared -fPIC -o "$probes/swaplog.so" scripts/bench/swaplog.c -ldl

. scripts/xvfb.sh
work=$(mktemp -d /tmp/kolvane-bench.XXXXXX)
app_pid=""
cleanup()
{
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
  kolvane_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on a free display number, with a black root window.
kolvane_start_xvfb 1024x768 -br
export DISPLAY=$KOLVANE_XVFB_DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
export HOME="$work/home" SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1
mkdir -p "$HOME"
cp -r build-bench/bin "$work/game"
before_dir=${KOLVANE_BENCH_BEFORE:-}
if [ -n "$before_dir" ]; then cp -r "$before_dir" "$work/before"; fi

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
swap_count() { if [ -f "$work/swaps" ]; then wc -l < "$work/swaps"; else echo 0; fi; }
# Records, for name and figure, the program's and the X server's CPU seconds per
# second over the next $4 seconds while "$5..." (if given) runs, as name.figure
# and name.figure_x; with swaps=1, also the share of the game's 30 ms frames that
# it swapped then, as name.figure_drawn.
measure()  # name figure swaps seconds [command...]
{
  local name=$1 figure=$2 swaps=$3 seconds=$4 before after xbefore xafter sbefore safter hz
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks "$app_pid")
  xbefore=$(cpu_ticks "$KOLVANE_XVFB_PID")
  sbefore=$(swap_count)
  if [ $# -gt 4 ]; then "${@:5}"; else sleep "$seconds"; fi
  after=$(cpu_ticks "$app_pid")
  xafter=$(cpu_ticks "$KOLVANE_XVFB_PID")
  safter=$(swap_count)
  record "$name.$figure" "$(awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$seconds" \
    'BEGIN {printf "%.2f", (a - b) / hz / s}')"
  record "$name.${figure}_x" "$(awk -v a="$xafter" -v b="$xbefore" -v hz="$hz" -v s="$seconds" \
    'BEGIN {printf "%.2f", (a - b) / hz / s}')"
  if [ "$swaps" = 1 ]; then
    record "$name.${figure}_drawn" "$(awk -v a="$safter" -v b="$sbefore" -v s="$seconds" \
      'BEGIN {printf "%.0f%%", 100 * (a - b) / (s * 1000 / 30)}')"
  fi
}
# Keys every 200 ms for $1 seconds: left, right and turn in turns.
keys_for()
{
  local end=$((SECONDS + $1)) i=0 keys=(Left Right Up Right Left Up)
  while [ $SECONDS -lt "$end" ]; do
    xdotool key "${keys[$((i % 6))]}"
    i=$((i + 1))
    sleep 0.2
  done
}
start_app()  # command...; sets app_pid, waits for its window
{
  "$@" > "$work/app.log" 2>&1 &
  app_pid=$!
  sleep 2
}
stop_app()
{
  kill "$app_pid" 2> /dev/null || true
  for _ in $(seq 20); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.1; done
  kill -9 "$app_pid" 2> /dev/null || true
  wait "$app_pid" 2> /dev/null || true
  app_pid=""
  sleep 0.3
}
focus() { xdotool search --sync --onlyvisible --name "$1" windowfocus --sync > /dev/null 2>&1 || true; }
record() { echo "$1 $2" >> "$work/figures"; }  # name value

score_file()  # rows
{
  awk -v n="$1" 'BEGIN {for (i = 0; i < n; ++i) printf "Player%d %d\n", i, 100000 - (i % 100000)}' \
    > "$work/game/HighScores.txt"
}

frame_periods()  # swap log -> median p99 under25 pairs
{
  awk 'NR > 1 {print ($1 - last) / 1000} {last = $1}' "$1" | sort -n > "$work/periods"
  local n median p99 under pairs
  n=$(wc -l < "$work/periods")
  median=$(awk -v n="$n" 'NR == int((n + 1) / 2) {printf "%.1f", $1}' "$work/periods")
  p99=$(awk -v n="$n" 'NR == int(n * 0.99 + 0.5) {printf "%.1f", $1}' "$work/periods")
  under=$(awk '$1 < 25' "$work/periods" | wc -l)
  pairs=$(awk 'NR > 1 {p = ($1 - last) / 1000; if (p < 25 && prev) c++; prev = p < 25} {last = $1} END {print c + 0}' "$1")
  echo "$median $p99 $under $pairs"
}

run_game()  # name folder
{
  local name=$1
  cd "$work/$2"
  rm -f HighScores.txt
  read -r pixel complete <<< "$("$probes/firstframe" 5000 1000 ./kolvane)"
  record "$name.launch_pixel" "$pixel"
  record "$name.launch" "$complete"

  start_app env LD_PRELOAD="$probes/swaplog.so" KOLVANE_SWAP_LOG="$work/swaps" ./kolvane
  focus Kolvane
  measure "$name" menu 1 10
  record "$name.rss_menu" "$(rss_mib "$app_pid")"
  xdotool key Return
  sleep 1
  : > "$work/swaps"
  measure "$name" play 1 20 keys_for 20
  record "$name.rss_play" "$(rss_mib "$app_pid")"
  read -r median p99 under pairs <<< "$(frame_periods "$work/swaps")"
  record "$name.period_median" "$median"
  record "$name.period_p99" "$p99"
  record "$name.period_under25" "$under"
  record "$name.period_pairs" "$pairs"
  stop_app

  for rows in 10 20000; do
    score_file "$rows"
    start_app env LD_PRELOAD="$probes/swaplog.so" KOLVANE_SWAP_LOG="$work/swaps" ./kolvane
    focus Kolvane
    xdotool key Down Return
    sleep 1
    measure "$name" "scores$rows" 1 10
    stop_app
  done
  rm -f "$work/swaps"
  cd "$root"
}

run_glxgears()
{
  cd "$work"
  read -r pixel complete <<< "$("$probes/firstframe" 5000 1000 glxgears)"
  record glxgears.launch_pixel "$pixel"
  record glxgears.launch "$complete"
  start_app glxgears
  measure glxgears play 0 10
  record glxgears.rss_play "$(rss_mib "$app_pid")"
  record glxgears.rss_menu "$(rss_mib "$app_pid")"
  stop_app
  cd "$root"
}

# A peer: its launch, its idle menu, then its game as start_play starts it, with
# a key every 200 ms when keys is 1.
run_peer()  # name program launch-timeout-ms start_play keys
{
  local name=$1 program=$2 timeout=$3 start_play=$4 keys=$5
  cd "$work"
  read -r pixel complete <<< "$("$probes/firstframe" "$timeout" 1000 "$program")"
  record "$name.launch_pixel" "$pixel"
  record "$name.launch" "$complete"
  start_app "$program"
  sleep 1
  measure "$name" menu 0 10
  record "$name.rss_menu" "$(rss_mib "$app_pid")"
  "$start_play"
  sleep 1
  if [ "$keys" = 1 ]; then
    measure "$name" play 0 10 keys_for 10
  else
    measure "$name" play 0 10
  fi
  record "$name.rss_play" "$(rss_mib "$app_pid")"
  stop_app
  cd "$root"
}
# New Game, then Start Game: LTris's menu follows the pointer; its game is its demo.
ltris_demo() { xdotool mousemove 160 268 sleep 0.3 key Return sleep 0.5 mousemove 160 226 sleep 0.3 key Return; }
# The play button beside the board starts a game.
quadrapassel_game()
{
  xdotool mousemove 492 536 click 1
  focus Quadrapassel
}

: > "$work/figures"
for run in $(seq "$runs"); do
  echo "run $run of $runs" >&2
  run_game game game
  if [ -n "$before_dir" ]; then run_game before before; fi
  run_glxgears
  run_peer ltris /usr/games/ltris 5000 ltris_demo 0
  run_peer quadrapassel /usr/games/quadrapassel 10000 quadrapassel_game 1
done

median_of()  # name -> the median of its values (with their trailing * or %), or "-"
{
  awk -v name="$1" '$1 == name && $2 != "" && $2 != "-1" {print $2}' "$work/figures" |
    awk '{v = $1; m = ""; if (v ~ /[*%]$/) {m = substr(v, length(v)); v = substr(v, 1, length(v) - 1)} print v, m}' |
    sort -g | awk '{v[++n] = $1; if ($2 != "") m = $2}
      END {if (n == 0) print "-"; else if (n % 2) print v[(n + 1) / 2] m; else print (v[n / 2] + v[n / 2 + 1]) / 2 m}'
}

echo
echo "Medians of $runs runs, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), renderer llvmpipe."
echo "CPU in cores, as program + X server; drawn: the share of the game's 30 ms frames it drew and swapped."
columns=(game)
if [ -n "$before_dir" ]; then columns+=(before); fi
columns+=(glxgears ltris quadrapassel)
printf '%-34s' ""
for c in "${columns[@]}"; do
  case $c in game) label=kolvane ;; before) label="kolvane before" ;; *) label=$c ;; esac
  printf ' %15s' "$label"
done
echo
row()  # label figure
{
  printf '%-34s' "$1"
  for c in "${columns[@]}"; do printf ' %15s' "$(median_of "$c.$2")"; done
  echo
}
cpu_row()  # label figure: program + X server
{
  printf '%-34s' "$1"
  for c in "${columns[@]}"; do
    local a x
    a=$(median_of "$c.$2")
    x=$(median_of "$c.${2}_x")
    if [ "$a" = - ]; then printf ' %15s' -; else printf ' %15s' "$a + $x"; fi
  done
  echo
}
row "launch -> first pixel (ms)" launch_pixel
row "launch -> first complete frame (ms)" launch
cpu_row "CPU, idle menu" menu
cpu_row "CPU, play" play
cpu_row "CPU, high scores, 10 rows" scores10
cpu_row "CPU, high scores, 20,000 rows" scores20000
row "drawn, idle menu" menu_drawn
row "drawn, play" play_drawn
row "drawn, high scores, 10 rows" scores10_drawn
row "drawn, high scores, 20,000 rows" scores20000_drawn
row "RSS, menu (MiB)" rss_menu
row "RSS, play (MiB)" rss_play
row "frame period, median (ms)" period_median
row "frame period, p99 (ms)" period_p99
row "periods under 25 ms" period_under25
row "two in a row under 25 ms" period_pairs
floor=$(median_of glxgears.rss_play)
menu=$(median_of game.rss_menu)
play=$(median_of game.rss_play)
awk -v f="$floor" -v m="$menu" -v p="$play" \
  'BEGIN {if (f != "-" && m != "-") printf "RSS above the glxgears floor: menu %+.1f MiB, play %+.1f MiB\n", m - f, p - f}'
echo "glxgears draws without pause: its CPU is that of drawing as fast as it can; its launch is its first pixel (*)."
echo "LTris plays its demo; Quadrapassel and the game take a key every 200 ms."
echo "The game's frame periods are those between the frames it swapped: a frame that shows nothing new is not swapped."
