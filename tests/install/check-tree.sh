#!/bin/bash
# Installs the game into a fresh prefix and checks the tree: every file where
# Debian puts a game's files and nothing else, the programs executable, the
# pictures, font and sounds as in the sources, icons of the sizes their folders say,
# a desktop entry that starts this prefix's launcher, a manual page that
# formats without warnings in groff and mandoc and names this prefix's folders
# and the papers beside it, the licence, the changelog and the player's README.
# Usage: check-tree.sh SOURCE_DIR BUILD_DIR PREFIX ASSET... (the sources' run-time files)
. "$(dirname "$0")/testlib.sh"
source=$1 build=$2 prefix=$3
shift 3
assets=("$@")

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }

expected="games/kolvane
lib/games/kolvane/kolvane
share/applications/org.kolvane.Kolvane.desktop
share/doc/kolvane/README.gz
share/doc/kolvane/changelog.gz
share/doc/kolvane/copyright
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
# The Exec line names the launcher as it is when the path needs no quoting, and
# else quoted, with ", `, $ and \ escaped and every backslash doubled once more.
launcher=$prefix/games/kolvane
if [[ $launcher =~ ^[A-Za-z0-9/._+-]+$ ]]; then
    exec_line="Exec=$launcher"
else
    quoted=$(printf '%s' "$launcher" | sed 's/["`$\\]/\\&/g; s/\\/\\\\/g')
    exec_line="Exec=\"$quoted\""
fi
check "the desktop entry starts this prefix's launcher" grep -qxF "$exec_line" "$desktop"
check "the desktop entry's window class is the game's" grep -qx "StartupWMClass=Kolvane" "$desktop"
check "the desktop entry asks for start-up feedback, which the game ends" grep -qx "StartupNotify=true" "$desktop"

zcat "$prefix/share/man/man6/kolvane.6.gz" > "$scratch/kolvane.6"
check "the manual page is section 6" grep -q '^\.TH KOLVANE 6 ' "$scratch/kolvane.6"
groff -man -Tutf8 -ww -z "$scratch/kolvane.6" 2> "$scratch/groff.log"
check "the manual page formats without warnings" test ! -s "$scratch/groff.log"
cat "$scratch/groff.log" >&2
mandoc -T lint -W warning "$scratch/kolvane.6" > "$scratch/mandoc.log" 2>&1
check "mandoc reads the manual page, its date too, without a warning" test ! -s "$scratch/mandoc.log"
cat "$scratch/mandoc.log" >&2
# The paths as they read, without roff's escapes and break points.
sed 's/\\://g; s/\\-/-/g' "$scratch/kolvane.6" > "$scratch/kolvane.6.text"
check "the manual page names this prefix's data folder" grep -qxF ".I $prefix/share/games/kolvane/" "$scratch/kolvane.6.text"
check "the manual page names this prefix's papers" grep -qxF ".IR $prefix/share/doc/kolvane/ :" "$scratch/kolvane.6.text"
for paper in README.gz changelog.gz copyright; do
    check "the manual page's SEE ALSO names $paper" \
        grep -q "^$paper\$" <(sed -n '/^\.SH "SEE ALSO"/,$p' "$scratch/kolvane.6" | sed -n 's/^\.I //p')
done

# The papers: the copyright file word for word, the others compressed as Debian
# wants them, with neither a name nor a date in the gzip header.
doc=$prefix/share/doc/kolvane
check "the copyright file is the one in packaging/" cmp -s "$source/packaging/copyright" "$doc/copyright"
check "the copyright file is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
check "the copyright file carries LICENSE's permission notice" \
    diff <(sed -n '/^Permission/,$p' "$source/LICENSE" | tr -s ' \n' ' ') \
         <(sed -n '/^ Permission/,$p' "$doc/copyright" | sed 's/^ \.$//; s/^ //' | tr -s ' \n' ' ')
check "the changelog is the sources' CHANGELOG" cmp -s "$source/CHANGELOG" <(zcat "$doc/changelog.gz")
check "the README is the player's, not the developers'" cmp -s "$source/packaging/README.player" <(zcat "$doc/README.gz")
for packed in "$doc/changelog.gz" "$doc/README.gz" "$prefix/share/man/man6/kolvane.6.gz"; do
    # Byte 3 holds the flags (8: a name follows), bytes 4 to 7 the date.
    check "${packed##*/} has no name and no date in its gzip header" \
        test "$(od -An -tx1 -j3 -N5 "$packed" | tr -d ' ')" = 0000000000
done
finish
