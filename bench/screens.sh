#!/usr/bin/env bash
# The second sheet of the look book: every screen whose texts the readability test measures (the
# play screen, the briefing, the countdown, the tally, New Game, Control Config, Help, About, the
# board, a message box, the Settings menu), in the new look beside the new look colour-blind
# friendly, one row a screen, as the test composed them.
#   bash bench/screens.sh [build folder] [output folder]     (defaults: build, build/screens)
set -euo pipefail
build=${1:-build}
out=${2:-$build/screens}
cmake --build "$build" --target bastiron_tests
rm -rf "$out"
BASTIRON_READABILITY_SHOTS="$out" "$build/bastiron_tests" --gtest_brief=1 \
  --gtest_filter='Looks/Readability.EveryTextOnEveryScreenStandsOut/*'
rows=()
for shot in "$out"/new/*.png; do
  name=$(basename "$shot" .png)
  montage -label "$name: new" "$shot" -label "$name: colour-blind friendly" "$out/colour-blind/$name.png" \
    -tile 2x1 -geometry 640x480+6+6 -pointsize 14 "$out/row-$name.png"
  rows+=("$out/row-$name.png")
done
convert "${rows[@]}" -append +repage -depth 8 "$out/screens-sheet.png"
rm -f "${rows[@]}"
echo "$out/screens-sheet.png"
