#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from its own folder.
# Arguments are passed to the game (for example -fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset game > /dev/null
cmake --build --preset game
cd build/bin
exec ./kolvane "$@"
