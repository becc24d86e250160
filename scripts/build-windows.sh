#!/usr/bin/env bash
# Installs what is missing and cross-builds the Windows program with mingw-w64:
# build-windows/bin/ then holds kolvane.exe beside its pictures and font, to copy
# to a Windows machine as it is (or to run with wine kolvane.exe from there).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows
cmake --preset windows > /dev/null
cmake --build --preset windows
echo "Built $(pwd)/build-windows/bin/kolvane.exe"
