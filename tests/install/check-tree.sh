#!/bin/bash
# Installs the game into a fresh prefix and checks the tree: every file where
# Debian puts a game's files and nothing else, the programs executable, the
# pictures, font and sounds as in the sources, icons of the sizes their folders say,
# a desktop entry that starts this prefix's launcher, and a manual page that
# formats without warnings.
# Usage: check-tree.sh BUILD_DIR PREFIX ASSET... (the sources' run-time files)
. "$(dirname "$0")/testlib.sh"
build=$1 prefix=$2
shift 2
assets=("$@")

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }

expected="games/kolvane
lib/games/kolvane/kolvane
share/applications/org.kolvane.Kolvane.desktop
share/icons/hicolor/128x128/apps/kolvane.png
share/icons/hicolor/256x256/apps/kolvane.png
share/icons/hicolor/32x32/apps/kolvane.png
share/icons/hicolor/48x48/apps/kolvane.png
share/icons/hicolor/64x64/apps/kolvane.png
share/icons/hicolor/scalable/apps/kolvane.svg
share/man/man6/kolvane.6.gz
share/metainfo/org.kolvane.Kolvane.metainfo.xml"
for asset in "${assets[@]}"; do
    expected+=$'\n'"share/games/kolvane/${asset##*/}"
done
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<< "$expected")
check "the installed files are exactly the expected ones" \
    diff <(echo "$expected") <(echo "$actual")

check "the launcher is executable" test -x "$prefix/games/kolvane"
check "the launcher is a shell script" grep -q '^#!/bin/sh' "$prefix/games/kolvane"
check "the program is executable" test -x "$prefix/lib/games/kolvane/kolvane"
for asset in "${assets[@]}"; do
    check "${asset##*/} is installed as it is in the sources" \
        cmp -s "$asset" "$prefix/share/games/kolvane/${asset##*/}"
done
check "no score table is installed" test ! -e "$prefix/share/games/kolvane/HighScores.txt"

for size in 32 48 64 128 256; do
    check "the ${size}x$size icon has that size" \
        test "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/kolvane.png")" = "${size}x$size"
done
check "the scalable icon is an SVG" grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/kolvane.svg"

desktop=$prefix/share/applications/org.kolvane.Kolvane.desktop
check "the desktop entry starts this prefix's launcher" grep -qx "Exec=$prefix/games/kolvane" "$desktop"
check "the desktop entry's window class is the game's" grep -qx "StartupWMClass=Kolvane" "$desktop"

zcat "$prefix/share/man/man6/kolvane.6.gz" > "$scratch/kolvane.6"
check "the manual page is section 6" grep -q '^\.TH KOLVANE 6 ' "$scratch/kolvane.6"
groff -man -Tutf8 -ww -z "$scratch/kolvane.6" 2> "$scratch/groff.log"
check "the manual page formats without warnings" test ! -s "$scratch/groff.log"
cat "$scratch/groff.log" >&2
finish
