#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test. Starts its
# own X server for the end-to-end tests when there is no display. Then
# cross-builds the Windows program and its tests and runs them under Wine, on an
# X server and in a Wine prefix of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh --tests

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
jobs=$(nproc)

xvfb_pid=""
wine_xvfb_pid=""
wine_prefix=""
cleanup() {
  if [ -n "$wine_prefix" ]; then
    WINEPREFIX="$wine_prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$wine_prefix" wineserver -w 2>/dev/null || true
    rm -rf "$wine_prefix"
  fi
  if [ -n "$wine_xvfb_pid" ]; then kill "$wine_xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp > /dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      break
    fi
  done
fi

export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for variant in plain sanitize; do
  dir="build-tests-$variant"
  sanitize=OFF
  if [ "$variant" = sanitize ]; then sanitize=ON; fi
  echo "== $variant build"
  cmake -S . -B "$dir" -G Ninja -DKOLVANE_WERROR=$werror -DKOLVANE_SANITIZE=$sanitize > /dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $variant tests"
  # kolvane.exe's smoke tests and the Windows zip's test run with the Windows part below.
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" -E '^WineSmokeTest\.|^Install\.WindowsZip$' || status=1
done

echo "== windows build"
windows_start=$(date +%s)
windows_dir="$root/build-tests-windows"
cmake -S . -B "$windows_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DKOLVANE_WERROR=$werror > /dev/null
cmake --build "$windows_dir" -j "$jobs"

echo "== windows tests (Wine)"
# An X server of its own, 1024 x 768 so that the window fits with Wine's frame;
# Xvfb picks a free display and names it once it accepts connections.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$display_file" > /dev/null 2>&1 &
wine_xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
wine_display=":$(cat "$display_file")"
rm -f "$display_file"
if [ "$wine_display" = ":" ]; then echo "Xvfb did not start for the Windows tests" >&2; exit 1; fi
wine_tests_start=$(date +%s)
# One prefix for the run, made once: no Mono or Gecko, no debug output; windows
# without a window manager end at once; "Verdana" is DejaVu Sans as fontconfig
# makes it for the Linux build, so the smoke tests compare the same face.
wine_prefix=$(mktemp -d /tmp/kolvane-wine-XXXXXX)
export WINEPREFIX="$wine_prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
# A server that stays up between the run's Wine processes saves a start for each.
DISPLAY="$wine_display" wineserver -p
DISPLAY="$wine_display" wineboot -i > /dev/null 2>&1
DISPLAY="$wine_display" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f > /dev/null 2>&1
DISPLAY="$wine_display" wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v Verdana /d "DejaVu Sans" /f > /dev/null 2>&1
DISPLAY="$wine_display" ctest --test-dir "$windows_dir" --output-on-failure -j "$jobs" || status=1
DISPLAY="$wine_display" KOLVANE_WINDOWS_BUILD_DIR="$windows_dir" \
  ctest --test-dir build-tests-plain --output-on-failure -R '^WineSmokeTest\.|^Install\.WindowsZip$' || status=1
wineserver -k || true
wineserver -w || true
echo "== windows part: $(($(date +%s) - windows_start)) s, of which tests under Wine $(($(date +%s) - wine_tests_start)) s"
exit $status
