#!/usr/bin/env bash
# What a player hears from the real game: SDL's disk audio driver records the mixed output
# while a session plays mission 4 (the countdown's three warnings, then a level with music
# switched off and shots as fast as the launchers allow) and leaves with Ctrl+X; the
# recording is searched for every effect file (E2E_SOUND_MUSIC=1 keeps the music on, to hear the
# mix as a player does, and measures the mission's track in it; E2E_SOUND_MISSION=<1..21> plays
# that mission instead, E2E_SOUND_SHOTS=<n> shoots n times, four a second, 60 unless told).
# Passes when the three warnings, effects that sound together (with --single-voice: none, all centred) and the
# farewell at exit are all in the recording, the battle is heard across the speakers, the mix
# never holds a run of samples at the limiter's ceiling and leans to neither side of zero.
# Usage: sound.sh <program> <build folder with graphics, sound, music, misc> <mix report program> [--single-voice]
set -uo pipefail
program=$1
data=$2
report=$3
option=${4:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/bastiron"
for folder in graphics sound music; do ln -s "$data/$folder" "$work/$folder"; done
mkdir "$work/misc"
find "$data/misc" -maxdepth 1 -type f ! -iname config.txt ! -iname settings.txt -exec cp {} "$work/misc/" \;
printf 'DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n' >"$work/misc/config.txt"
for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Corvane\r\n'; done >>"$work/misc/config.txt"
for score in 10000 9000 8000 7000 6000 5000 4000 3000 2000 1000; do printf '%s\r\n' "$score"; done >>"$work/misc/config.txt"
# "Bring it on!"; mission 4 by skipping the introduction, mission 1 by playing it, the others
# by the callsign that starts a game at a later mission.
mission=${E2E_SOUND_MISSION:-4}
case $mission in
  1) printf 'Listener\r\n2\r\n0\r\n' ;;
  4) printf 'Listener\r\n2\r\n1\r\n' ;;
  [3-9] | 1[0-9] | 2[01]) printf 'GREEN HILLTOP %02d\r\n2\r\n1\r\n' "$mission" ;;
  *) echo "e2e: E2E_SOUND_MISSION takes 1 to 21, not $mission" >&2; exit 2 ;;
esac >"$work/misc/settings.txt"

cat >"$work/session.sh" <<'SESSION'
set -uo pipefail
"$1" $2 2>"$3/stderr.txt" &
pid=$!
fail() {
  echo "e2e: FAIL: $*" >&2
  # What the screen showed stays for whoever reads the failure.
  kept="${E2E_FAILURES:-$PWD/e2e-failures}/sound-$(date +%H%M%S)-$$"
  mkdir -p "$kept" && import -window root "$kept/screen.png" 2>/dev/null && echo "e2e: the screen is kept in $kept/screen.png" >&2
  kill "$pid" 2>/dev/null
  exit 1
}
win=$(timeout 30 xdotool search --sync --onlyvisible --name "Bastiron" 2>/dev/null | head -1)
[ -n "$win" ] || fail "no game window appeared"
source "$4"
wait_main_window || fail "the main window did not follow the splash"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key F2
sleep 1
xdotool key Return
# Space skips the briefing; the countdown follows; once play runs Space pauses.
for ((n = 0; n < 90; n++)); do
  xdotool key space
  sleep 1
  [[ "$(xdotool getwindowname "$win")" == *" --GAME PAUSED"* ]] && break
done
[[ "$(xdotool getwindowname "$win")" == *" --GAME PAUSED"* ]] || fail "the game never reached play"
if [ -n "${E2E_SOUND_MUSIC:-}" ]; then
  xdotool key space  # resume, the music going on under the battle
else
  xdotool key space F5  # resume, and music off so the effects stand alone
fi
for ((i = 0; i < ${E2E_SOUND_SHOTS:-60}; i++)); do
  xdotool mousemove --window "$win" $((150 + (i * 131) % 700)) $((160 + (i * 67) % 260)) click 1
  sleep 0.25
done
xdotool key space  # pause, then leave as a player does
# With one voice an effect that starts while another sounds is dropped, the farewell too: there
# the battle's last explosions (up to a city's 1.2 s) end before the player leaves.
if [ "$2" = --single-voice ]; then sleep 2.5; else sleep 0.5; fi
why=$(leave_game "$pid" "$win") || fail "$why ($(cat "$3/stderr.txt"))"
exit 0
SESSION

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw"
bash "$(dirname "$0")/with-display.sh" 1024x768 bash "$work/session.sh" "$work/bastiron" "$option" "$work" "$(dirname "$0")/main-window.sh" || exit 1
[ -s "$work/mix.raw" ] || { echo "e2e: FAIL: nothing was recorded" >&2; exit 1; }
track=()
[ -n "${E2E_SOUND_MUSIC:-}" ] && track=(--music "$data/music/m$mission.wav")
"$report" "$work/mix.raw" "$data/sound" "${track[@]}" | tee "$work/report.txt"
[ -n "${E2E_KEEP_MIX:-}" ] && cp "$work/mix.raw" "$work/report.txt" "$E2E_KEEP_MIX/"

warnings=$(grep -c ' warning.wav ' "$work/report.txt")
overlaps=$(awk '/^effects/ {print $4}' "$work/report.txt")
farewell=$(grep -c ' offline.wav ' "$work/report.txt")
echo "e2e: warnings heard $warnings, overlaps $overlaps, farewell $farewell"
run=$(awk '/^ceiling/ {print $9 + 0}' "$work/report.txt")
dc=$(awk '/^dc/ {l = $3 < 0 ? -$3 : $3; r = $5 < 0 ? -$5 : $5; print (l > r ? l : r) + 0}' "$work/report.txt")
[ "${run:-99}" -le 2 ] || { echo "e2e: FAIL: the mix holds $run samples in a row at the ceiling" >&2; exit 1; }
awk -v dc="${dc:-1}" 'BEGIN {exit !(dc < 0.002)}' || { echo "e2e: FAIL: the mix leans off zero by $dc" >&2; exit 1; }
[ "$warnings" -ge 3 ] || { echo "e2e: FAIL: the countdown's three warnings are not all heard" >&2; exit 1; }
[ "$farewell" -ge 1 ] || { echo "e2e: FAIL: the farewell at exit is not heard" >&2; exit 1; }
if [ "$option" = --single-voice ]; then
  # The original feel: one effect at a time, every one centred.
  [ "$overlaps" -eq 0 ] || { echo "e2e: FAIL: with a single voice $overlaps pairs of effects sounded together" >&2; exit 1; }
  off=$(awk '/^pan/ {l = $6 < 0 ? -$6 : $6; r = $8 < 0 ? -$8 : $8; print (l > r ? l : r) + 0}' "$work/report.txt")
  awk -v off="${off:-99}" 'BEGIN {exit !(off < 1.5)}' || { echo "e2e: FAIL: with a single voice an effect stood $off dB to a side" >&2; exit 1; }
  exit 0
fi
sides=$(awk '/^pan/ {print $13}' "$work/report.txt")
[ "${sides:-0}" -ge 3 ] || { echo "e2e: FAIL: the battle is not heard across the speakers" >&2; exit 1; }
[ "$overlaps" -ge 1 ] || { echo "e2e: FAIL: no effects sounded together" >&2; exit 1; }
exit 0
