#!/bin/bash
# The launcher of an installed tree, with a stand-in in place of the program
# that writes down where it runs and with what, and ends with the exit code it
# is told: the player's folder, the links to the installed files and their
# refreshing, the arguments and the exit code passed through, and the errors.
# Usage: check-launcher.sh PREFIX
. "$(dirname "$0")/testlib.sh"
installed=$1

# A copy of the tree with the stand-in, so that it may be moved as an upgrade moves it.
tree=$scratch/tree
cp -a "$installed" "$tree"
cat > "$tree/lib/games/kolvane/kolvane" <<'STANDIN'
#!/bin/sh
pwd > "$KOLVANE_RECORD"
for argument in "$@"; do printf '%s\n' "$argument" >> "$KOLVANE_RECORD"; done
exit "${KOLVANE_EXIT:-0}"
STANDIN
export KOLVANE_RECORD=$scratch/record

# run TREE [VAR=value...] -- ARGUMENTS: the launcher started from another folder,
# with nothing of the caller's HOME or XDG_DATA_HOME; sets status.
run() {
    local launcher=$1/games/kolvane
    shift
    local settings=()
    while [ "$1" != "--" ]; do settings+=("$1"); shift; done
    shift
    rm -f "$KOLVANE_RECORD"
    (cd / && env -u HOME -u XDG_DATA_HOME "${settings[@]}" "$launcher" "$@") > "$scratch/out" 2> "$scratch/err"
    status=$?
}

# Every file installed in TREE is reached through a link in FOLDER that leads to
# it, but for the names given after them.
links_lead_into() {
    local folder=$1 tree=$2 file name
    shift 2
    for file in "$tree"/share/games/kolvane/*; do
        name=${file##*/}
        [[ " $* " == *" $name "* ]] && continue
        if [ ! -L "$folder/$name" ] || [ "$(readlink -f "$folder/$name")" != "$(readlink -f "$file")" ]; then
            echo "$folder/$name does not lead to $file" >&2
            return 1
        fi
    done
}

# The arguments and the exit code pass through, and the program runs in the folder.
data=$scratch/data
run "$tree" XDG_DATA_HOME="$data" KOLVANE_EXIT=7 -- -fullscreen "two words" '*' ''
check "the exit code passes through" test "$status" -eq 7
check "the program runs in \$XDG_DATA_HOME/kolvane" test "$(head -n 1 "$KOLVANE_RECORD")" = "$data/kolvane"
check "the arguments pass through as they were given" \
    diff <(printf '%s\n' -fullscreen "two words" '*' '') <(tail -n +2 "$KOLVANE_RECORD")
check "the installed files are linked into the player's folder" links_lead_into "$data/kolvane" "$tree"
check "the launcher makes no score table" test ! -e "$data/kolvane/HighScores.txt"
run "$tree" XDG_DATA_HOME="$data" -- 
check "a plain start ends with 0" test "$status" -eq 0
check "a plain start passes no arguments" test "$(wc -l < "$KOLVANE_RECORD")" -eq 1

# An upgrade: the files move (here, with the whole tree), one is new, one is
# gone. The links follow on the next start; the player's table and a picture the
# player put in place of ours stay as they are.
echo "Ada 120" > "$data/kolvane/HighScores.txt"
rm "$data/kolvane/MenuTitle.png"
echo "the player's own" > "$data/kolvane/MenuTitle.png"
moved=$scratch/moved
mv "$tree" "$moved"
touch "$moved/share/games/kolvane/NewPicture.png"
rm "$moved/share/games/kolvane/ProgressBar.png"
run "$moved" XDG_DATA_HOME="$data" --
check "the moved launcher still starts the program" test "$status" -eq 0
check "the player's table is kept" test "$(cat "$data/kolvane/HighScores.txt")" = "Ada 120"
check "the player's own picture is kept" test "$(cat "$data/kolvane/MenuTitle.png")" = "the player's own"
check "after the upgrade every link leads to the new place" links_lead_into "$data/kolvane" "$moved" MenuTitle.png
check "a link to a file that is gone goes" test ! -e "$data/kolvane/ProgressBar.png" -a ! -L "$data/kolvane/ProgressBar.png"

# Started through a link of its own (from a bin/ folder, say), it finds the tree.
mkdir "$scratch/bin"
ln -s "$moved/games/kolvane" "$scratch/bin/kolvane"
rm -f "$KOLVANE_RECORD"
(cd / && XDG_DATA_HOME="$data" "$scratch/bin/kolvane") > /dev/null 2>&1
check "a launcher started through a link finds the program" test "$(head -n 1 "$KOLVANE_RECORD" 2>/dev/null)" = "$data/kolvane"

# Without a usable XDG_DATA_HOME the folder is ~/.local/share/kolvane.
for value in unset "" relative/path; do
    home=$scratch/home-${value//\//-}
    if [ "$value" = unset ]; then run "$moved" HOME="$home" --; else run "$moved" HOME="$home" XDG_DATA_HOME="$value" --; fi
    check "XDG_DATA_HOME $value: the folder is ~/.local/share/kolvane" \
        test "$status" -eq 0 -a "$(head -n 1 "$KOLVANE_RECORD" 2>/dev/null)" = "$home/.local/share/kolvane"
done

# A folder that cannot be made: a clear message, a non-zero exit, no program.
touch "$scratch/a-file"
run "$moved" XDG_DATA_HOME="$scratch/a-file" --
check "an unmakeable folder ends with a non-zero code" test "$status" -ne 0
check "an unmakeable folder is named on standard error" grep -q "kolvane: cannot make the folder $scratch/a-file/kolvane" "$scratch/err"
check "an unmakeable folder starts no program" test ! -e "$KOLVANE_RECORD"
run "$moved" --
check "no HOME and no XDG_DATA_HOME ends with a non-zero code" test "$status" -ne 0
check "no HOME and no XDG_DATA_HOME is said so" grep -q "kolvane: neither XDG_DATA_HOME nor HOME is set" "$scratch/err"
check "no HOME and no XDG_DATA_HOME starts no program" test ! -e "$KOLVANE_RECORD"

# Asked only about the game, the launcher leaves the answer to the program at
# once, in any case, with no folder to make (no HOME here).
for words in "--version" "-nosound -V" "--HELP" "-h -fullscreen"; do
    # shellcheck disable=SC2086
    run "$moved" -- $words
    check "\"$words\" goes straight to the program" test "$status" -eq 0 -a -e "$KOLVANE_RECORD"
done
finish
