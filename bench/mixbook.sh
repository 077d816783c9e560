#!/usr/bin/env bash
# The mix book: the real window's mixed sound recorded (SDL's disk audio driver, tests/e2e/sound.sh,
# music on) while a gunner plays each of a few missions, and the figures of each recording side by
# side: how far the battle spreads across the speakers, samples at the limiter's ceiling and the
# longest run there, the offset from zero, each news cue over the rest of the mix, and the music's
# own gain when calm and under a heavy battle. The recordings and full reports stay in the output
# folder (mN.raw: 32-bit float stereo at 44.1 kHz; mN.txt).
#   bash bench/mixbook.sh [build folder] [output folder] [mission ...]
#   (defaults: build, <build>/mixbook, missions 1 4 8 12 16 21; E2E_SOUND_SHOTS as sound.sh takes it,
#    120 here: half a minute of play, 60 on mission 1; three missions are recorded at once, each on a display of its own)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
out=${2:-$build/mixbook}
shift $(($# > 2 ? 2 : $#))
missions=("$@")
[ ${#missions[@]} -gt 0 ] || missions=(1 4 8 12 16 21)
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake --build "$build" --target bastiron bastiron_mixreport >/dev/null || exit 1

record() {
  local mission=$1 keep
  keep=$(mktemp -d)
  # The first training mission is short: a longer session would meet the next one's screens.
  local shots=${E2E_SOUND_SHOTS:-$([ "$mission" = 1 ] && echo 60 || echo 120)}
  E2E_SOUND_MUSIC=1 E2E_SOUND_MISSION=$mission E2E_SOUND_SHOTS=$shots E2E_KEEP_MIX=$keep \
    bash "$here/tests/e2e/sound.sh" "$build/bastiron" "$build" "$build/bastiron_mixreport" >"$out/m$mission.log" 2>&1
  echo "mission $mission: sound.sh status $?" >>"$out/m$mission.log"
  mv "$keep/mix.raw" "$out/m$mission.raw" 2>/dev/null
  mv "$keep/report.txt" "$out/m$mission.txt" 2>/dev/null
  rm -rf "$keep"
}
running=0
for mission in "${missions[@]}"; do
  record "$mission" &
  if ((++running >= 3)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

# One row a mission. A news cue's figure is its median over the battle and the music while it
# sounds (LU; other news sounding meanwhile left out) and how often it was heard; "-" where it was
# not heard.
cue() {
  awk -v name="$2" '$1 == "cue" && $2 == name {printf "%+.1f (%d)", $18, $4; found = 1} END {if (!found) printf "-"}' "$1"
}
printf '%-7s %-22s %-14s %-18s %-11s %-11s %-11s %-11s %s\n' mission "pan (dB, to a side)" "ceiling (run)" "dc (left/right)" \
  "city/site" "aircraft" siren crate "music calm / heavy (dB)"
for mission in "${missions[@]}"; do
  r=$out/m$mission.txt
  if [ ! -s "$r" ]; then
    echo "m$mission: no report ($(tail -1 "$out/m$mission.log"))"
    continue
  fi
  pan=$(awk '$1 == "pan" {printf "%s..%s, %d/%d", $6, $8, $13, $2}' "$r")
  ceiling=$(awk '$1 == "ceiling" {printf "%d (%d)", $2, $9}' "$r")
  dc=$(awk '$1 == "dc" {printf "%s/%s", $3, $5}' "$r")
  music=$(awk '$1 == "music" {printf "%s / %s", $11, $18}' "$r")
  printf '%-7s %-22s %-14s %-18s %-11s %-11s %-11s %-11s %s\n' "m$mission" "$pan" "$ceiling" "$dc" \
    "$(cue "$r" explode/explodestructure.wav)" "$(cue "$r" explode/explodespecial.wav)" "$(cue "$r" Bomber/siren.wav)" \
    "$(cue "$r" other/bonus.wav)" "$music"
done | tee "$out/summary.txt"
