#!/usr/bin/env bash
# Sets up the machine (installs what is missing), builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target catrun
exec ./build/release/src/app/catrun "$@"
