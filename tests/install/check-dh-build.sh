#!/bin/bash
# Builds the Debian package the way Debian's own tools build a package from its
# sources: a copy of the tree as a source tarball holds it (no .git, no build
# folders), the minimal debian/ folder kept beside this script, and
# dpkg-buildpackage, whose debian/rules is dh's one line with CMake and Ninja,
# no overrides. It checks the build dependencies, configures with the tests on
# (the project's default), builds, runs every test (dh_auto_test) and packs, with
# no network. The checks that build release trees of their own run in the outer
# tree only, so inside this build they skip.
# Usage: check-dh-build.sh SOURCE_DIR
. "$(dirname "$0")/testlib.sh"
source=$1
if [ -n "${KOLVANE_NESTED_BUILD:-}" ]; then
    echo "inside a build of the whole tree already"
    exit 77
fi

tree=$scratch/kolvane-1.0.0
mkdir -p "$tree"
if git -C "$source" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tree" 2> /dev/null)
else
    (cd "$source" && find . -path './build*' -prune -o -type f -print0 | xargs -0 cp --parents -t "$tree")
fi
cp -r "$(dirname "$0")/debian" "$tree/debian"
# The project's changelog is in Debian's format already.
cp "$tree/CHANGELOG" "$tree/debian/changelog"

# No network: in a network namespace of its own where one can be made.
offline=()
if unshare -n true 2> /dev/null; then
    offline=(unshare -n)
fi
(cd "$tree" && KOLVANE_NESTED_BUILD=1 DEB_BUILD_OPTIONS="parallel=4" \
    "${offline[@]}" dpkg-buildpackage -b -us -uc > "$scratch/build.log" 2>&1)
status=$?
check "dpkg-buildpackage builds the package (${offline[*]:-with the network})" test "$status" -eq 0
[ "$status" -eq 0 ] || tail -n 60 "$scratch/build.log" >&2
check "dh_auto_test ran the tests, and they passed" grep -q '100% tests passed' "$scratch/build.log"
deb=$(ls "$scratch"/kolvane_1.0.0_*.deb 2> /dev/null | head -n 1)
check "the .deb holds the program" sh -c "dpkg-deb -c '$deb' | grep -q '/usr/lib/games/kolvane/kolvane\$'"
check "and no test program" sh -c "! dpkg-deb -c '$deb' | grep -Eq '_tests\$|gtest|gmock'"
finish
