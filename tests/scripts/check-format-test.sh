#!/bin/bash
# scripts/check-format.sh on a copy of the sources formatted with clang-format 14:
# silent and 0 on the formatted copy; then one header and one new source file put
# out of shape are listed, exactly those, with 1, while a build folder's files and
# files that are not C++ are passed over. Skips (77) without clang-format 14.
# Usage: check-format-test.sh SOURCE_DIR
. "$(dirname "$0")/../install/testlib.sh"
source=$1
command -v clang-format-14 > /dev/null || { echo "no clang-format-14"; exit 77; }

copy=$scratch/sources
mkdir -p "$copy"
# The sources as the checkout has them, or a source tarball's whole tree but its
# build folders; the copy is a git checkout of its own when git is there (the
# check then lists what git knows), else a plain tree (it lists what it finds).
if git -C "$source" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy" 2> /dev/null)
else
    (cd "$source" && find . -path './build*' -prune -o -type f -print0 | xargs -0 cp --parents -t "$copy")
fi
if command -v git > /dev/null; then
    (cd "$copy" && git init -q && git add -A)
fi
(cd "$copy" && find . -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r -n 8 -P "$(nproc)" clang-format-14 -i --style=file)
check="$copy/scripts/check-format.sh"

"$check" "$copy" > "$scratch/out" 2> "$scratch/err"
check "the formatted copy passes" test $? -eq 0
check "and nothing is listed" test ! -s "$scratch/out"

header=$(cd "$copy" && find game -name '*.h' | LC_ALL=C sort | head -n 1)
printf 'inline int Twice( int x ){ return 2*x; }\n' >> "$copy/$header"
mkdir -p "$copy/states/more" "$copy/build-elsewhere"
printf 'int  Third(int x) {return x/3;}\n' > "$copy/states/more/New.cpp"
printf 'int  Ignored(int x) {return x;}\n' > "$copy/build-elsewhere/Generated.cpp"
printf 'int  not_cpp(int x) {return x;}\n' > "$copy/scripts/bench/probe.c"
"$check" "$copy" > "$scratch/out" 2> "$scratch/err"
check "files out of shape fail the check" test $? -eq 1
check "exactly those two are listed" \
    diff <(printf '%s\n' "$header" states/more/New.cpp | LC_ALL=C sort) <(LC_ALL=C sort "$scratch/out")
check "the count is told on standard error" grep -q '^2 file(s) differ' "$scratch/err"
finish
