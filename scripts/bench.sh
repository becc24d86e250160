#!/usr/bin/env bash
# Measures the game beside three peers on the same software renderer (Mesa's
# llvmpipe) and prints one table; every figure is the median of three runs.
#   - launch: from the start of the process to its first picture on the screen;
#   - CPU, in cores (CPU seconds per second of wall time, all threads), on the
#     idle menu, in play (a key every 200 ms), on the high-score screen with 10
#     and with 20,000 rows in the score file;
#   - RSS in the menu and in play;
#   - the frame period over 20 s of play: median, 99th percentile, the count of
#     periods under 25 ms and of two such periods in a row.
# Peers: glxgears (the least any GL program costs here, the floor of memory),
# LTris (its demo game stands in for play) and Quadrapassel.
# It builds a release of its own in build-bench/ and runs everything on an X
# server of its own. Usage: scripts/bench.sh [RUNS]   (RUNS defaults to 3)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-3}

scripts/install-deps.sh --bench
cmake --preset bench > /dev/null
cmake --build --preset bench > /dev/null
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

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mib() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# CPU seconds per second over the next $2 seconds, while "$3..." (if given) runs.
cores_over()
{
  local pid=$1 seconds=$2 before after hz
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks "$pid")
  if [ $# -gt 2 ]; then "${@:3}"; else sleep "$seconds"; fi
  after=$(cpu_ticks "$pid")
  awk -v a="$after" -v b="$before" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", (a - b) / hz / s}'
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

run_game()
{
  cd "$work/game"
  rm -f HighScores.txt
  record game.launch "$("$probes/firstframe" 5000 ./kolvane)"

  start_app env LD_PRELOAD="$probes/swaplog.so" KOLVANE_SWAP_LOG="$work/swaps" ./kolvane
  focus Kolvane
  record game.menu "$(cores_over "$app_pid" 10)"
  record game.rss_menu "$(rss_mib "$app_pid")"
  xdotool key Return
  sleep 1
  : > "$work/swaps"
  record game.play "$(cores_over "$app_pid" 20 keys_for 20)"
  record game.rss_play "$(rss_mib "$app_pid")"
  read -r median p99 under pairs <<< "$(frame_periods "$work/swaps")"
  record game.period_median "$median"
  record game.period_p99 "$p99"
  record game.period_under25 "$under"
  record game.period_pairs "$pairs"
  stop_app

  for rows in 10 20000; do
    score_file "$rows"
    start_app ./kolvane
    focus Kolvane
    xdotool key Down Return
    sleep 1
    record "game.scores$rows" "$(cores_over "$app_pid" 10)"
    stop_app
  done
  cd "$root"
}

run_glxgears()
{
  cd "$work"
  record glxgears.launch "$("$probes/firstframe" 5000 glxgears)"
  start_app glxgears
  record glxgears.play "$(cores_over "$app_pid" 10)"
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
  record "$name.launch" "$("$probes/firstframe" "$timeout" "$program")"
  start_app "$program"
  sleep 1
  record "$name.menu" "$(cores_over "$app_pid" 10)"
  record "$name.rss_menu" "$(rss_mib "$app_pid")"
  "$start_play"
  sleep 1
  if [ "$keys" = 1 ]; then
    record "$name.play" "$(cores_over "$app_pid" 10 keys_for 10)"
  else
    record "$name.play" "$(cores_over "$app_pid" 10)"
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
  run_game
  run_glxgears
  run_peer ltris /usr/games/ltris 5000 ltris_demo 0
  run_peer quadrapassel /usr/games/quadrapassel 10000 quadrapassel_game 1
done

median_of()  # name -> the median of its values, or "-"
{
  awk -v name="$1" '$1 == name && $2 != "" && $2 != "-1" {print $2}' "$work/figures" | sort -g |
    awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

echo
echo "Medians of $runs runs, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), renderer llvmpipe:"
printf '%-34s %10s %10s %10s %13s\n' "" kolvane glxgears ltris quadrapassel
row()  # label figure
{
  printf '%-34s %10s %10s %10s %13s\n' "$1" "$(median_of "game.$2")" "$(median_of "glxgears.$2")" \
    "$(median_of "ltris.$2")" "$(median_of "quadrapassel.$2")"
}
row "launch -> first frame (ms)" launch
row "CPU, idle menu (cores)" menu
row "CPU, play (cores)" play
row "CPU, high scores, 10 rows" scores10
row "CPU, high scores, 20,000 rows" scores20000
row "RSS, menu (MiB)" rss_menu
row "RSS, play (MiB)" rss_play
row "frame period, median (ms)" period_median
row "frame period, p99 (ms)" period_p99
row "periods under 25 ms (of ~660)" period_under25
row "two in a row under 25 ms" period_pairs
floor=$(median_of glxgears.rss_play)
menu=$(median_of game.rss_menu)
play=$(median_of game.rss_play)
awk -v f="$floor" -v m="$menu" -v p="$play" \
  'BEGIN {if (f != "-" && m != "-") printf "RSS above the glxgears floor: menu %+.1f MiB, play %+.1f MiB\n", m - f, p - f}'
echo "glxgears draws without pause: its CPU is that of drawing as fast as it can."
