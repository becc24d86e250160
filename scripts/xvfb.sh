# shellcheck shell=bash
# Starts an X server of the caller's own, sourced by the scripts that need one:
#
#     . scripts/xvfb.sh
#     kolvane_start_xvfb 1024x768 [Xvfb option...]   # sets KOLVANE_XVFB_DISPLAY (":N") and KOLVANE_XVFB_PID
#     DISPLAY=$KOLVANE_XVFB_DISPLAY ...
#     kolvane_stop_xvfb                               # in the caller's clean-up
#
# Xvfb picks a free display number itself (-displayfd) and writes it once it takes
# connections, so the server is waited for as long as it takes to come up on a
# busy machine, and a server that cannot start is reported at once.
KOLVANE_XVFB_PID=""
KOLVANE_XVFB_DISPLAY=""

kolvane_start_xvfb() {
  local screen=$1 display_file number
  shift
  display_file=$(mktemp "${TMPDIR:-/tmp}/kolvane-xvfb-XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp "$@" 3> "$display_file" > /dev/null 2>&1 &
  KOLVANE_XVFB_PID=$!
  until grep -qx '[0-9][0-9]*' "$display_file"; do
    if ! kill -0 "$KOLVANE_XVFB_PID" 2> /dev/null; then
      rm -f "$display_file"
      KOLVANE_XVFB_PID=""
      echo "Xvfb did not start" >&2
      return 1
    fi
    sleep 0.05
  done
  number=$(cat "$display_file")
  rm -f "$display_file"
  KOLVANE_XVFB_DISPLAY=":$number"
}

kolvane_stop_xvfb() {
  if [ -n "$KOLVANE_XVFB_PID" ]; then
    kill "$KOLVANE_XVFB_PID" 2> /dev/null || true
    wait "$KOLVANE_XVFB_PID" 2> /dev/null || true
    KOLVANE_XVFB_PID=""
  fi
}
