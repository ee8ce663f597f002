#!/usr/bin/env bash
# Sets up the machine (installs what is missing), builds the game and runs every test:
# first the plain debug build, then the AddressSanitizer + UndefinedBehaviorSanitizer one.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh

jobs=$(nproc)
for preset in debug asan; do
  echo "== ${preset} build =="
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done
