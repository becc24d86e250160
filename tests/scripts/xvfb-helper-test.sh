#!/bin/bash
# scripts/xvfb.sh: two servers started at once get displays of their own, each
# takes connections at the size asked for as soon as the helper returns, and each
# is gone once stopped.
# Usage: xvfb-helper-test.sh SOURCE_DIR
. "$(dirname "$0")/../install/testlib.sh"
. "$1/scripts/xvfb.sh"

kolvane_start_xvfb 800x600
first_display=$KOLVANE_XVFB_DISPLAY first_pid=$KOLVANE_XVFB_PID
kolvane_start_xvfb 1024x768
second_display=$KOLVANE_XVFB_DISPLAY second_pid=$KOLVANE_XVFB_PID
trap 'kill "$first_pid" "$second_pid" 2> /dev/null; rm -rf "$scratch"' EXIT

check "each server has a display of its own" test "$first_display" != "$second_display"
check "the first takes connections at 800 x 600" \
    grep -q 'dimensions: *800x600 pixels' <(DISPLAY=$first_display xdpyinfo 2> /dev/null)
check "the second takes connections at 1024 x 768" \
    grep -q 'dimensions: *1024x768 pixels' <(DISPLAY=$second_display xdpyinfo 2> /dev/null)
kolvane_stop_xvfb
check "stopping ends the last server started" bash -c "! kill -0 $second_pid 2> /dev/null"
check "and leaves the other" kill -0 "$first_pid"
KOLVANE_XVFB_PID=$first_pid
kolvane_stop_xvfb
check "stopping that one ends it too" bash -c "! kill -0 $first_pid 2> /dev/null"
finish
