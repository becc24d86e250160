#!/bin/bash
# Packs the Windows build into its zip and checks it: one folder holding the
# program, its pictures, its font, a read-me that names the version, the
# systems it runs on, where the scores go and the licence, the licence itself,
# the notices of what is linked into the program in the words of the Debian
# packages it came from, a program that imports only KnownDLLs (which Windows
# never looks for beside the program), and, unpacked into a folder of its own
# (with a blank in its path), a program that shows its menu under Wine and
# leaves it by "Exit".
# Usage: check-zip.sh SOURCE_DIR ASSET... (the sources' run-time files); the Windows build's
# folder is KOLVANE_WINDOWS_BUILD_DIR. Skips (77) without a Windows build. Wine runs in $WINEPREFIX when that is set
# (a prefix made once saves half a minute), else in a prefix of its own.
. "$(dirname "$0")/testlib.sh"
source=$1
shift
assets=("$@")
build=${KOLVANE_WINDOWS_BUILD_DIR:-}
if [ -z "$build" ] || [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "no Windows build (KOLVANE_WINDOWS_BUILD_DIR): nothing to pack"
    exit 77
fi

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$scratch/pack" > "$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
zip=$(ls "$scratch"/pack/kolvane-*-windows.zip)
top=$(basename "$zip" .zip)

expected="$top/kolvane.exe
$top/LICENSE.txt
$top/ReadMe.txt
$top/THIRD-PARTY-NOTICES.txt"
for asset in "${assets[@]}"; do
    expected+=$'\n'"$top/${asset##*/}"
done
check "the zip holds one folder with the program, the pictures, the font and the read-me" \
    diff <(LC_ALL=C sort <<< "$expected") <(zipinfo -1 "$zip" | grep -v '/$' | LC_ALL=C sort)

unpacked="$scratch/a folder of the player's"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip")
game=$unpacked/$top
for asset in "${assets[@]}"; do
    check "${asset##*/} is packed as it is in the sources" cmp -s "$asset" "$game/${asset##*/}"
done
check "the read-me has Windows line ends" grep -q $'\r$' "$game/ReadMe.txt"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
check "the read-me names version $version in its title" grep -qx "Kolvane $version"$'\r' "$game/ReadMe.txt"
check "the read-me names the licence and its file" grep -q 'MIT.*The Kolvane developers' "$game/ReadMe.txt"
check "the read-me names the licence's file" grep -q 'LICENSE\.txt' "$game/ReadMe.txt"
check "the read-me names the systems it runs on" grep -q '64-bit Windows 7 or later' "$game/ReadMe.txt"
check "the read-me says where the scores go" grep -qF 'HighScores.txt' "$game/ReadMe.txt"
check "the read-me names the player's own folder for the scores" \
    grep -qF '%LOCALAPPDATA%\Kolvane\HighScores.txt' "$game/ReadMe.txt"
check "the read-me names the notices' file" grep -q 'THIRD-PARTY-NOTICES\.txt' "$game/ReadMe.txt"

# The notices: with Windows line ends, and each paragraph a licence asks for as
# the Debian package's copyright file has it (the paragraph beginning with the
# line given, up to the blank line after it).
notices=$game/THIRD-PARTY-NOTICES.txt
check "THIRD-PARTY-NOTICES.txt has Windows line ends on every line" test -z "$(grep -v $'\r$' "$notices")"
notices_text=$(tr -d '\r' < "$notices")
paragraph() {
    awk -v first="$2" '$0 == first { on = 1 } on && /^[ \t]*$/ { exit } on { print }' "$1"
}
has_paragraph() {
    local text
    text=$(paragraph "$1" "$2")
    [ -n "$text" ] && [[ "$notices_text" == *"$text"* ]]
}
mingw=/usr/share/doc/mingw-w64-x86-64-dev/copyright
for first in 'Files: *' 'Files: mingw-w64-crt/gdtoa/*' 'Files: mingw-w64-libraries/winpthreads/*' 'License: expat'; do
    check "the notices carry the mingw-w64 paragraph \"$first\"" has_paragraph "$mingw" "$first"
done
check "the notices name the runtime's licence, ZPL-2.1" grep -q '^License: ZPL-2.1' <<< "$notices_text"
check "the notices name gdtoa's, Lucent" grep -q '^License: Lucent' <<< "$notices_text"
check "the notices carry stb's licence" has_paragraph /usr/share/doc/libstb-dev/copyright 'License: Expat'
check "LICENSE.txt has Windows line ends on every line" test -z "$(grep -v $'\r$' "$game/LICENSE.txt")"
check "LICENSE.txt is the sources' LICENSE" cmp -s "$source/LICENSE" <(tr -d '\r' < "$game/LICENSE.txt")
check "the program is a 64-bit Windows GUI program" \
    grep -q 'PE32+ executable (GUI) x86-64' <<< "$(file "$game/kolvane.exe")"
# Load-time imports are resolved before the game can say where DLLs come from;
# KnownDLLs always come from the system folder. opengl32 and winmm are none:
# the game loads them itself, from there.
dlls=$(x86_64-w64-mingw32-objdump -p "$game/kolvane.exe" | awk '/DLL Name:/ { print tolower($3) }')
check "the program imports kernel32.dll" grep -qx kernel32.dll <<< "$dlls"
for dll in $dlls; do
    case $dll in
        kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | advapi32.dll | shell32.dll | ole32.dll | api-ms-win-*) ;;
        *) check "$dll, imported when the program loads, is a KnownDLL" false ;;
    esac
done

# Under Wine, on an X server of its own, started from the folder it was unpacked
# into, as Explorer starts it.
. "$source/scripts/xvfb.sh"
kolvane_start_xvfb 800x600 || exit 1
display=$KOLVANE_XVFB_DISPLAY
# A prefix of the test's own goes with its Wine server; one given is left as it is.
own_prefix=""
if [ -z "${WINEPREFIX:-}" ]; then own_prefix=$scratch/wine; fi
export WINEPREFIX=${WINEPREFIX:-$own_prefix} WINEDEBUG=-all DISPLAY=$display
trap 'kill "${wine:-}" 2> /dev/null; if [ -n "$own_prefix" ]; then wineserver -k 2> /dev/null; fi; kolvane_stop_xvfb; rm -rf "$scratch"' EXIT

(cd "$game" && exec wine kolvane.exe) > "$scratch/wine.log" 2>&1 &
wine=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Kolvane$' | head -n 1)
check "the game's window shows" test -n "$window"
# The chosen item's plate, lit blue: the pictures were found in the program's folder.
lit=false
for _ in $(seq 100); do
    pixel=$(import -window root -crop 1x1+230+185 -depth 8 txt:- 2> /dev/null | grep -o '#[0-9A-F]\{6\}')
    red=$((16#${pixel:1:2})) blue=$((16#${pixel:5:2}))
    if [ "$blue" -gt 120 ] && [ "$blue" -gt $((red + 60)) ]; then lit=true; break; fi
    sleep 0.2
done
check "the menu shows with its pictures" $lit
if [ -n "$window" ]; then
    xdotool windowfocus --sync "$window" key --delay 100 Up Return
fi
status=124
for _ in $(seq 300); do
    if ! kill -0 "$wine" 2> /dev/null; then wait "$wine"; status=$?; break; fi
    sleep 0.1
done
check "\"Exit\" ends the game with 0" test "$status" -eq 0
finish
