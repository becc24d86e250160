#!/bin/bash
# Builds the .deb from the build's install rules and checks it against the tree
# installed into a prefix: the same files under /usr, the launcher and program
# executable, and dependencies that cover the libraries the program links
# (computed by dpkg-shlibdeps) and what it loads at run time.
# Usage: check-deb.sh SOURCE_DIR BUILD_DIR PREFIX
. "$(dirname "$0")/testlib.sh"
source=$1 build=$2 prefix=$3

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" > "$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/kolvane_*.deb)
check "the package is named kolvane_<version>_<architecture>.deb" \
    test "${deb##*/}" = "kolvane_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb"

dpkg-deb -c "$deb" > "$scratch/contents"
check "the package's data is packed with xz" test "$(ar t "$deb" | grep '^data\.tar')" = data.tar.xz
check "the package holds the installed tree under /usr, file for file" \
    diff <(cd "$prefix" && find . -type f | sed 's|^\./|./usr/|' | LC_ALL=C sort) \
         <(grep -v '^d' "$scratch/contents" | sed -E 's/^([^ ]+ +){5}//' | LC_ALL=C sort)
check "the launcher in the package is executable" grep -Eq '^-rwxr-xr-x .* \./usr/games/kolvane$' "$scratch/contents"
check "the program in the package is executable" grep -Eq '^-rwxr-xr-x .* \./usr/lib/games/kolvane/kolvane$' "$scratch/contents"
check "everything in the package belongs to root" test -z "$(awk '$2 != "root/root"' "$scratch/contents")"

check "the package is kolvane" test "$(dpkg-deb -f "$deb" Package)" = kolvane
check "the package is in the games section" test "$(dpkg-deb -f "$deb" Section)" = games
check "the package has a description" test -n "$(dpkg-deb -f "$deb" Description)"
check "the package names no homepage" test -z "$(dpkg-deb -f "$deb" Homepage)"
check "the package's version is the changelog's" \
    test "$(dpkg-deb -f "$deb" Version)" = "$(dpkg-parsechangelog -l "$source/CHANGELOG" -S Version)"

# The packages that hold the libraries the program links, as dpkg knows them,
# and those it needs without linking: SDL loads libGL.so.1, and fontconfig needs a font.
# (ldconfig by its path: an ordinary user's PATH has no /sbin on Debian.)
owner() { dpkg -S "$1" 2> /dev/null | head -n 1 | cut -d: -f1; }
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
needed="libgl1 fonts-dejavu-core"
for library in $(objdump -p "$prefix/lib/games/kolvane/kolvane" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(/sbin/ldconfig -p | awk -v lib="$library" '$1 == lib { print $NF; exit }')
    package=$(owner "$path")
    [ -n "$package" ] || package=$(owner "$(readlink -f "$path")")
    check "$library belongs to a package" test -n "$package"
    needed+=" $package"
done
for package in $needed; do
    check "the package depends on $package" grep -qx "$package" <<< "$depends"
done
check "the package depends on no development package" test -z "$(grep -- '-dev$' <<< "$depends")"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/games/kolvane/kolvane > "$scratch/program"
check "the program in the package is stripped" test -z "$(objdump -h "$scratch/program" | grep debug)"
finish
