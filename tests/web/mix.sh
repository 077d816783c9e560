#!/usr/bin/env bash
# What a player hears from the page, judged as the desktop's mix is: mix.test.mjs records the page's
# mixed output in Chromium while a gunner plays a mission with the music on, and the mix report
# (bastiron_mixreport of a native build) analyses it against the game's effect files and the
# mission's track. Passes when the battle is heard across the speakers, effects sound together,
# the mix never holds a run of more than two samples at -1 dBFS nor reaches full scale, leans to
# neither side of zero, and the music plays on under a heavy battle (stepping back, not buried).
# Skips (status 77) naming what is missing.
# Usage: mix.sh <page folder> <native build folder (sound/, music/, bastiron_mixreport)> <output folder> [mission] [shots]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
native=$2
out=$3
mission=${4:-8}
shots=${5:-120}
skip() {
  echo "web mix: skipped: $*"
  exit 77
}
report=$native/bastiron_mixreport
[ -x "$report" ] || skip "no mix report program in $native"
[ -f "$native/music/m$mission.wav" ] || skip "no generated music in $native"
[ -f "$page/index.html" ] || skip "no built page in $page"
command -v node >/dev/null || skip "no node"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || skip "no Chromium"
[ -d "$here/node_modules/puppeteer-core" ] || skip "no puppeteer-core in tests/web/node_modules"
rm -rf "$out"
mkdir -p "$out"
node "$here/mix.test.mjs" "$page" "$out" "$mission" "$shots" | tee "$out/record.txt"
[ "${PIPESTATUS[0]}" = 0 ] || exit 1
rate=$(awk '$1 == "mix" && $2 == "rate" {print $3}' "$out/record.txt")
mix=$out/mix.raw
if [ "$rate" != 44100 ]; then
  # The report reads the game's files at their own rate: the recording is brought to it (the
  # ceiling and the offset are judged on the recording as it was too).
  sox -t f32 -r "$rate" -c 2 "$mix" -t f32 -r 44100 -c 2 "$out/mix44.raw" || exit 1
  mix=$out/mix44.raw
fi
"$report" "$mix" "$native/sound" --music "$native/music/m$mission.wav" >"$out/report.txt" || exit 1
grep -v '^ *[0-9.]* s ' "$out/report.txt"

fail() {
  echo "web mix: FAIL: $* (the recording and its report are in $out)" >&2
  exit 1
}
full=$(awk '$1 == "mix:" {print $4}' "$out/report.txt")
run=$(awk '$1 == "ceiling" {print $9 + 0}' "$out/report.txt")
dc=$(awk '$1 == "dc" {l = $3 < 0 ? -$3 : $3; r = $5 < 0 ? -$5 : $5; print (l > r ? l : r) + 0}' "$out/report.txt")
sides=$(awk '$1 == "pan" {print $13}' "$out/report.txt")
overlaps=$(awk '$1 == "effects" {print $4}' "$out/report.txt")
read -r calm heavy < <(awk '$1 == "music" {print $11 + 0, $18 + 0}' "$out/report.txt")
echo "web mix: full scale $full, longest run at -1 dBFS $run, offset $dc, $sides battle effects to a side, overlaps $overlaps, music calm $calm dB heavy battle $heavy dB"
[ "${full:-1}" -eq 0 ] || fail "$full samples reached full scale"
[ "${run:-99}" -le 2 ] || fail "the mix holds $run samples in a row at -1 dBFS"
awk -v dc="${dc:-1}" 'BEGIN {exit !(dc < 0.002)}' || fail "the mix leans off zero by $dc"
[ "${sides:-0}" -ge 3 ] || fail "the battle is not heard across the speakers"
[ "${overlaps:-0}" -ge 1 ] || fail "no effects sounded together"
# -99 is the report's "no such block": the music must have been found under the battle.
awk -v h="${heavy:--99}" 'BEGIN {exit !(h > -10)}' || fail "the music is buried under a heavy battle ($heavy dB)"
exit 0
