#!/usr/bin/env bash
# Installs what is missing and cross-builds the Windows program with mingw-w64:
# build-windows/bin/ then holds kolvane.exe beside its pictures and font, to copy
# to a Windows machine as it is (or to run with wine kolvane.exe from there).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DKOLVANE_TESTS=OFF > /dev/null
cmake --build build-windows --target kolvane kolvane_assets
echo "Built $(pwd)/build-windows/bin/kolvane.exe"
