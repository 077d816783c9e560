#!/usr/bin/env bash
# The look book's contact sheet: every scene of bastiron_lookbook in the classic look beside the
# new look (and the new look colour-blind friendly), one row a scene, for comparing side by side.
#   bash bench/lookbook.sh [build folder] [output folder]     (defaults: build, build/lookbook)
set -euo pipefail
build=${1:-build}
out=${2:-$build/lookbook}
cmake --build "$build" --target bastiron_lookbook
"$build/bastiron_lookbook" "$out/classic" --classic-look
"$build/bastiron_lookbook" "$out/new"
"$build/bastiron_lookbook" "$out/colour-blind" --colour-blind
rows=()
for shot in "$out"/new/*.png; do
  name=$(basename "$shot" .png)
  montage -label "$name: classic" "$out/classic/$name.png" -label "$name: new" "$shot" \
    -label "$name: colour-blind friendly" "$out/colour-blind/$name.png" \
    -tile 3x1 -geometry 512x384+6+6 -pointsize 14 "$out/row-$name.png"
  rows+=("$out/row-$name.png")
done
convert "${rows[@]}" -append "$out/contact-sheet.png"
rm -f "${rows[@]}"
echo "$out/contact-sheet.png"
