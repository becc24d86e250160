#!/bin/bash
# Builds the release of the sources twice, as two builders would: two copies in
# two folders of different depths, with their files dated differently, built
# with different umasks, each configured with the release preset and packed by CPack.
# The two packages must be the same bytes, dated by the last commit. The .deb is
# also checked as Debian checks packages: lintian --pedantic finds no error and no
# warning, and the program carries the distribution's hardening and no .comment.
# Usage: check-release.sh deb|zip SOURCE_DIR (zip: the Windows program, skipped
# (77) without mingw-w64). SOURCE_DIR is a git checkout or a source tarball's tree.
. "$(dirname "$0")/testlib.sh"
kind=$1 source=$2
# Inside a build of the whole tree (Install.DebianBuild) the outer tree checks this.
if [ -n "${KOLVANE_NESTED_BUILD:-}" ]; then
    echo "inside a build of the whole tree already"
    exit 77
fi
case $kind in
    deb) preset=release generator=DEB ;;
    zip) preset=windows generator=ZIP
        if ! command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
            echo "no mingw-w64: no Windows build to pack"
            exit 77
        fi ;;
    *) echo "usage: $0 deb|zip SOURCE_DIR" >&2; exit 2 ;;
esac

if git -C "$source" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    # The sources as a checkout has them (tracked files and new ones not ignored),
    # with the history of the commit they belong to, which dates the packages.
    export GIT_DIR
    GIT_DIR=$(git -C "$source" rev-parse --absolute-git-dir)
    epoch=$(git -C "$source" log -1 --format=%ct)
    unset SOURCE_DATE_EPOCH
    copy() {  # folder
        mkdir -p "$1"
        (cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$1" 2> /dev/null)
    }
else
    # A source tarball has no history: its builders date the packages by the
    # changelog's latest entry, as Debian's tools do (SOURCE_DATE_EPOCH).
    epoch=$(date -d "$(sed -n 's/^ -- .*>  //p' "$source/CHANGELOG" | head -n 1)" +%s)
    export SOURCE_DATE_EPOCH=$epoch
    copy() {  # folder
        mkdir -p "$1"
        (cd "$source" && find . -path './build*' -prune -o -type f -print0 | xargs -0 cp --parents -t "$1")
    }
fi
one=$scratch/one/kolvane
two=$scratch/a/second/builder/src
copy "$one"
copy "$two"
find "$two" -exec touch -h -d '2026-03-01 08:00' {} +

# The umask differs for the build; CPack packs at 022, with which it writes the
# .deb's own members 0644 as Debian does.
build() {  # folder umask
    (cd "$1" && umask "$2" &&
        cmake --preset "$preset" > "$1.configure.log" 2>&1 &&
        cmake --build --preset "$preset" -j 4 > "$1.build.log" 2>&1 &&
        cd "build-$preset" && umask 022 && cpack -G "$generator" > "$1.cpack.log" 2>&1) ||
        { tail -n 20 "$1".*.log; exit 1; }
}
build "$one" 022
build "$two" 002
first=$(ls "$one/build-$preset"/kolvane*."$kind")
second=$(ls "$two/build-$preset"/kolvane*."$kind")
check "two builds of one commit give the same ${first##*/}" cmp "$first" "$second"
if [ "$kind" = zip ]; then
    # zipinfo shows the dates in local time, as the zip's own fields keep them.
    dates=$(zipinfo -T "$first" | awk '/^[-d]/ { print $7 }' | sort -u)
    check "every file in the zip is dated by the last commit ($dates)" \
        test "$dates" = "$(date -d "@$epoch" +%Y%m%d.%H%M%S)"
    finish
    exit 0
fi

dates=$(dpkg-deb --fsys-tarfile "$first" | tar -tv --full-time --utc | awk '{ print $4 "T" $5 }' | sort -u)
check "every file in the .deb is dated by the last commit ($dates)" \
    test "$dates" = "$(date -u -d "@$epoch" +%Y-%m-%dT%H:%M:%S)"

lintian --pedantic --display-info "$first" > "$scratch/lintian.log" 2>&1
cat "$scratch/lintian.log" >&2
check "lintian --pedantic finds no error and no warning" test -z "$(grep -E '^[EW]: ' "$scratch/lintian.log")"

dpkg-deb --fsys-tarfile "$first" | tar -xO ./usr/lib/games/kolvane/kolvane > "$scratch/program"
readelf -W --file-header --program-headers --dynamic --dyn-syms --section-headers "$scratch/program" > "$scratch/elf"
check "the program is position-independent" grep -Eq 'Type: +DYN' "$scratch/elf"
check "the program's relocations are read-only after loading (relro)" grep -q 'GNU_RELRO' "$scratch/elf"
check "the program binds every symbol at load time (BIND_NOW)" grep -Eq '\(FLAGS(_1)?\).*\bNOW\b|BIND_NOW' "$scratch/elf"
check "the program has the stack protector" grep -q '__stack_chk_fail' "$scratch/elf"
check "the program calls fortified functions" grep -Eq ' __[a-z]+_chk(@|$)' "$scratch/elf"
check "the program has no .comment section" test -z "$(grep -F ' .comment ' "$scratch/elf")"
finish
