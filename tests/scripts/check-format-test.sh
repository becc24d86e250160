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
(cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy" 2> /dev/null)
(cd "$copy" && git init -q && git add -A)
(cd "$copy" && git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format-14 -i --style=file)
check="$copy/scripts/check-format.sh"

"$check" "$copy" > "$scratch/out" 2> "$scratch/err"
check "the formatted copy passes" test $? -eq 0
check "and nothing is listed" test ! -s "$scratch/out"

header=$(cd "$copy" && git ls-files -- 'game/*.h' | head -n 1)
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
