#!/bin/bash
# Configures the game with folders of its own choosing, as a distribution or a
# user would (GNUInstallDirs' CMAKE_INSTALL_MANDIR, _DOCDIR and _DATADIR, one of
# them absolute), builds the program alone, installs and checks that everything
# went there and that the manual page's FILES and SEE ALSO name those folders.
# Usage: check-dirs.sh SOURCE_DIR
. "$(dirname "$0")/testlib.sh"
source=$1
build=$scratch/build prefix=$scratch/prefix manuals=$scratch/elsewhere/manuals

cmake -S "$source" -B "$build" -G Ninja -DKOLVANE_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_MANDIR="$manuals" -DCMAKE_INSTALL_DOCDIR=papers/kolvane -DCMAKE_INSTALL_DATADIR=data \
    > "$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; exit 1; }
cmake --build "$build" -j 2 > "$scratch/build.log" 2>&1 || { cat "$scratch/build.log"; exit 1; }
cmake --install "$build" > "$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; exit 1; }

check "the manual page is in the manuals' folder given" test -f "$manuals/man6/kolvane.6.gz"
for paper in README.gz changelog.gz copyright; do
    check "$paper is in the papers' folder given" test -f "$prefix/papers/kolvane/$paper"
done
check "the pictures are in the data folder given" test -f "$prefix/data/games/kolvane/MenuTitle.png"
check "the desktop entry stays under the data root" test -f "$prefix/share/applications/org.kolvane.Kolvane.desktop"
check "nothing went to the usual manuals' and papers' folders" test ! -e "$prefix/share/man" -a ! -e "$prefix/share/doc"

zcat "$manuals/man6/kolvane.6.gz" > "$scratch/kolvane.6"
man_paths=$(sed -n 's/^\.IR\{0,1\} //p' "$scratch/kolvane.6" | sed 's/\\://g; s/\\-/-/g; s/ .*//')
for path in "$prefix/data/games/kolvane/" "$prefix/lib/games/kolvane/kolvane" "$prefix/games/kolvane" \
    "$prefix/papers/kolvane/"; do
    check "the manual page names $path" grep -qxF "$path" <<< "$man_paths"
done
check "the manual page names no /usr path" test -z "$(grep '/usr/' "$scratch/kolvane.6")"

# The launcher finds the data in its new folder: the game answers from there.
check "the launcher starts the program installed there" \
    test "$(HOME=$scratch/home "$prefix/games/kolvane" --version)" = "kolvane $(sed -n '1s/^kolvane (\(.*\)).*/\1/p' "$source/CHANGELOG")"
finish
