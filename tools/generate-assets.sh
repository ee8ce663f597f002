#!/usr/bin/env bash
# Rebuilds every generated picture, sound and music file under assets/ (Sprites, Sounds,
# Music) with tools/artgen, checks the result, and draws a contact sheet of each picture
# group into build/sheets/<group>.png to look at. The generators use fixed seeds: running
# this twice gives the same files. Any file may later be replaced by an artist's, as long
# as its manifest entry (size, pivot) is kept in step; `artgen check assets` tells.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh

cmake -S . -B build/artgen -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCATRUN_BUILD_TESTS=OFF -DCATRUN_BUILD_BENCH=OFF >/dev/null
cmake --build build/artgen --target artgen -j 4
gen=build/artgen/tools/artgen/artgen

rm -rf assets/Sprites assets/Sounds assets/Music
"$gen" pictures assets
"$gen" sounds assets
"$gen" check assets

mkdir -p build/sheets
for group in assets/Sprites/*/; do
  name=$(basename "$group")
  montage "$group"*.png -background '#8f8a99' -geometry '+4+4' -tile 12x "build/sheets/${name}.png"
done
echo "Contact sheets: build/sheets/"
if command -v sox >/dev/null; then
  for f in assets/Music/*.wav; do
    echo "$(basename "$f"): $(sox "$f" -n stats 2>&1 | grep -E '^(Pk lev dB|DC offset)' | tr -s ' ' | tr '\n' ';')"
  done
fi
du -sh assets/Sprites assets/Sounds assets/Music
