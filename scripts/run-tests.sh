#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test. Starts its
# own X server for the end-to-end tests when there is no display. Then
# cross-builds the Windows program and its tests and runs them under Wine, on an
# X server and in a Wine prefix of their own. First it checks the C++ files
# against .clang-format (KOLVANE_CHECK_FORMAT=0 skips that).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh --tests
. scripts/xvfb.sh

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
# The format check of the C++ files against .clang-format (scripts/check-format.sh);
# KOLVANE_CHECK_FORMAT=0 skips it for one run.
check_format=${KOLVANE_CHECK_FORMAT:-1}
# The builds' and the test runs' parallelism (KOLVANE_JOBS, else one job a core).
jobs=${KOLVANE_JOBS:-$(nproc)}

xvfb_pid=""
wine_xvfb_pid=""
wine_prefix=""
cleanup() {
  if [ -n "$wine_prefix" ]; then
    WINEPREFIX="$wine_prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$wine_prefix" wineserver -w 2>/dev/null || true
    rm -rf "$wine_prefix"
  fi
  for pid in "$wine_xvfb_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  kolvane_start_xvfb 800x600
  xvfb_pid=$KOLVANE_XVFB_PID
  export DISPLAY=$KOLVANE_XVFB_DISPLAY
fi

export LIBGL_ALWAYS_SOFTWARE=1
# Some tests name folders in Cyrillic, which Wine reaches only under a UTF-8
# locale; a fresh machine, a chroot or a login without a locale has none.
if [ "$(locale charmap 2> /dev/null)" != "UTF-8" ]; then
  export LC_ALL=C.UTF-8
fi
# The leak check's own tracking of dynamic thread storage (__tls_get_addr) reads
# ranges of loaded modules that are no longer there and can crash the check at
# exit ("Tracer caught signal 11"); every leak is still looked for.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
# Quoted, as the sanitizers read a path with spaces in their options.
export LSAN_OPTIONS="suppressions='$root/tests/lsan.supp':print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
if [ "$check_format" = 1 ]; then
  echo "== format"
  scripts/check-format.sh || status=1
fi
for variant in plain sanitize; do
  echo "== $variant build"
  cmake --preset "$variant" -DKOLVANE_WERROR=$werror > /dev/null
  cmake --build --preset "$variant" -j "$jobs"
  echo "== $variant tests"
  # The tests labelled wine (kolvane.exe's smoke tests, the Windows zip) run with
  # the Windows part below.
  ctest --preset "$variant" -j "$jobs" -LE wine || status=1
done

echo "== windows build"
windows_start=$(date +%s)
windows_dir="$root/build-tests-windows"
cmake --preset windows-tests -DKOLVANE_WERROR=$werror > /dev/null
cmake --build --preset windows-tests -j "$jobs"

echo "== windows tests (Wine)"
# An X server of its own, 1024 x 768 so that the window fits with Wine's frame.
kolvane_start_xvfb 1024x768
wine_xvfb_pid=$KOLVANE_XVFB_PID
wine_display=$KOLVANE_XVFB_DISPLAY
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
# Wine itself, on a loaded machine, now and then ends a process before or after
# the program has run (seen: a test program gone in 10 ms with no output, a close
# ending in SIGSEGV after the game's own exit); such a test gets one more run,
# and the log shows both. A test that fails twice fails the run.
DISPLAY="$wine_display" ctest --preset windows-tests -j "$jobs" --repeat until-pass:2 || status=1
DISPLAY="$wine_display" KOLVANE_WINDOWS_BUILD_DIR="$windows_dir" \
  ctest --preset plain -j "$jobs" -L wine --repeat until-pass:2 || status=1
wineserver -k || true
wineserver -w || true
echo "== windows part: $(($(date +%s) - windows_start)) s, of which tests under Wine $(($(date +%s) - wine_tests_start)) s"
exit $status
