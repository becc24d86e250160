#!/usr/bin/env bash
# Checks the project's C++ files against .clang-format with clang-format 14: lists
# every file that the formatter would change and exits 1 when there is one (0
# when all match, 2 when clang-format 14 is missing). Changes nothing.
#
#     scripts/check-format.sh [SOURCE_DIR]   (default: this checkout)
#
# The files are the .cpp and .h files git knows in SOURCE_DIR, or, outside a git
# checkout, every .cpp and .h file below it but in build folders.
set -euo pipefail
root=$(realpath "${1:-$(dirname "$0")/..}")
cd "$root"

formatter=$(command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  echo "check-format.sh needs clang-format 14 (scripts/install-deps.sh --tests installs it)" >&2
  exit 2
fi

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  list() { git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'; }
else
  list() { find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0'; }
fi

# The files are checked a few at a time on every core, and listed in order.
differing=$(list | xargs -0 -r -n 8 -P "$(nproc)" sh -c '
  for file; do
    [ -f "$file" ] || continue
    "$0" --style=file "$file" | cmp -s - "$file" || printf "%s\n" "$file"
  done' "$formatter" | LC_ALL=C sort)
differ=0
if [ -n "$differing" ]; then
  printf '%s\n' "$differing"
  differ=$(printf '%s\n' "$differing" | wc -l)
fi

if [ "$differ" -ne 0 ]; then
  echo "$differ file(s) differ from .clang-format; format them with: $formatter -i FILE..." >&2
  exit 1
fi
