#!/usr/bin/env bash
# The shipped program carries none of the switches that only tests use. A
# release tree of the program alone is configured the way the packages are (no
# tests, so no test hooks) and built, and its symbols and strings are read; the
# test build's own program, which has the switches, shows that the reading finds
# them.
# Usage: check-release-hooks.sh SOURCE_DIR TEST_PROGRAM RELEASE_BUILD_DIR
set -euo pipefail
source_dir=$1
test_program=$2
release_dir=$3
# Inside a build of the whole tree (Install.DebianBuild) the outer tree checks this.
if [ -n "${KOLVANE_NESTED_BUILD:-}" ]; then
    echo "inside a build of the whole tree already"
    exit 77
fi

# The test switches by their names in the program: the scripted controller's
# code, and any environment variable of the game's own (KOLVANE_...), which only
# tests set.
symbols=(CScriptedController AttachVirtualController DetachVirtualController ParseShapeDeal CreateScriptedController
    FrameLogFromEnvironment)
variable_prefix=KOLVANE_

failed=0
hooks_in() {
    local program=$1 found=""
    for symbol in "${symbols[@]}"; do
        if nm -C "$program" | grep -q -- "$symbol"; then found+=" $symbol"; fi
    done
    local variables
    variables=$(strings "$program" | grep -o -- "${variable_prefix}[A-Z_]*" | sort -u | tr '\n' ' ')
    echo "$found $variables"
}

if [ -z "$(hooks_in "$test_program" | tr -d ' ')" ]; then
    echo "the test build's program shows no test switch: the check cannot see them" >&2
    failed=1
fi

cmake -S "$source_dir" -B "$release_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVANE_TESTS=OFF \
    -DKOLVANE_SANITIZE=OFF > /dev/null
grep -qx 'KOLVANE_TEST_HOOKS:BOOL=OFF' "$release_dir/CMakeCache.txt" || {
    echo "the release tree has the test hooks on" >&2
    exit 1
}
cmake --build "$release_dir" --target kolvane -j 2 > /dev/null
left=$(hooks_in "$release_dir/bin/kolvane" | tr -s ' ')
if [ -n "$(tr -d ' ' <<< "$left")" ]; then
    echo "the release program carries test switches:$left" >&2
    failed=1
fi
exit $failed
