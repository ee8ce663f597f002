#!/usr/bin/env bash
# Builds the game in release mode (in build/package-build, without tests and benchmarks)
# and makes its Debian package: build/package/catrun_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh

cmake -S . -B build/package-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCATRUN_BUILD_TESTS=OFF -DCATRUN_BUILD_BENCH=OFF >/dev/null
cmake --build build/package-build -j "${CATRUN_JOBS:-$(nproc)}" --target catrun catrun_headless catrun_check_content
rm -rf build/package
cpack -G DEB -B build/package --config build/package-build/CPackConfig.cmake >/dev/null
rm -rf build/package/_CPack_Packages
ls build/package/catrun_*.deb
