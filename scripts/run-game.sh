#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from its own folder.
# Arguments are passed to the game (for example -fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DKOLVANE_TESTS=OFF > /dev/null
cmake --build build --target kolvane
cd build/bin
exec ./kolvane "$@"
