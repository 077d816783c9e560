#!/usr/bin/env bash
# One player's session with the real game, run inside a virtual X display:
#   start, wait for the main window, F2, type a callsign, Lock and Load, skip the briefing
#   with a key, wait for play, fire a few shots, pause with Space (the title shows
#   " --GAME PAUSED"), resume, pause again and leave with Ctrl+X (status 0).
# Usage: session.sh <program> <folder where misc/settings.txt must appear> [fresh]
#   fresh: a first game without a settings file, so the new-game dialog first asks the
#   SLOW question; it is answered No (N), and the retort dismissed with Enter.
# With E2E_SHOTS=<folder> the screen is kept there: the main window, the briefing, play.
set -uo pipefail
program=$1
files=$2
fresh=${3:-}
source "$(dirname "$0")/main-window.sh"
callsign="E2E Pilot"

shot() { [ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/$1.png" 2>/dev/null; true; }

fail() {
  echo "e2e: FAIL: $*" >&2
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
log() { echo "e2e: $*"; }

title() { xdotool getwindowname "$win" 2>/dev/null || true; }

# Waits until the window title matches (or, with "!", no longer matches) a pattern.
wait_title() {
  local want=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; i++)); do
    local t
    t=$(title)
    if [ "$want" = "paused" ] && [[ "$t" == *" --GAME PAUSED"* ]]; then return 0; fi
    if [ "$want" = "running" ] && [[ "$t" != *" --GAME PAUSED"* ]]; then return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  return 1
}

mkdir -p "$files"
"$program" 2>"$files/stderr.txt" &
pid=$!

win=$(timeout 30 xdotool search --sync --onlyvisible --name "Bastiron" 2>/dev/null | head -1)
[ -n "$win" ] || fail "no game window appeared"
log "window $win: $(title)"
wait_main_window || fail "the main window did not follow the splash"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool mousemove --window "$win" 512 40
[[ "$(title)" == "Bastiron By Korvath" ]] || fail "title is '$(title)'"
shot main-window

# New game: the callsign box has the focus; replace the old callsign.
xdotool key F2
sleep 1
if [ "$fresh" = fresh ]; then
  xdotool key n
  sleep 0.7
  xdotool key Return
  sleep 0.7
fi
xdotool key End
xdotool key --repeat 20 --delay 20 BackSpace
xdotool type --delay 60 "$callsign"
sleep 0.3
xdotool key Return
log "Lock and Load"
sleep 1.5
shot briefing

# The briefing waits for a key, then the panel slides away and the countdown runs. Space
# skips the briefing and does nothing until play has begun; then it pauses.
paused=0
for ((n = 0; n < 90; n++)); do
  xdotool key space
  if wait_title paused 1; then
    paused=1
    break
  fi
done
[ "$paused" = 1 ] || fail "the game never reached play (title '$(title)')"
log "paused: $(title)"

xdotool key space
wait_title running 5 || fail "Space did not resume the game"
log "resumed: $(title)"

# A few shots at the sky.
for xy in "300 250" "520 200" "740 260"; do
  set -- $xy
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep 0.4
done
kill -0 "$pid" 2>/dev/null || fail "the game ended while shooting"
shot play

# With E2E_MEASURE=seconds: the game's share of one core while a level is played (a shot
# every half second), from the kernel's count of its processor time.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure_play() {
  local seconds=$1 before after start end i
  before=$(cpu_ticks)
  start=$(date +%s.%N)
  for ((i = 0; i < seconds * 2; i++)); do
    xdotool mousemove --window "$win" $((200 + (i * 97) % 600)) $((180 + (i * 53) % 200)) click 1
    sleep 0.5
  done
  after=$(cpu_ticks)
  end=$(date +%s.%N)
  log "$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" \
    'BEGIN { printf "processor use while playing: %.1f%% of one core over %.1f s", 100 * t / hz / (e - s), e - s }')"
}
[ -n "${E2E_MEASURE:-}" ] && measure_play "$E2E_MEASURE"

xdotool key space
wait_title paused 5 || fail "Space did not pause the game again"
log "paused again"

why=$(leave_game "$pid" "$win") || fail "$why"
wait "$pid"
status=$?
pid=
[ "$status" = 0 ] || fail "exit status $status"

settings="$files/misc/settings.txt"
[ -f "$settings" ] || fail "no $settings"
first=$(head -n 1 "$settings" | tr -d '\r')
[ "$first" = "$callsign" ] || fail "settings.txt begins with '$first'"
log "exit status 0, settings.txt written: $(tr '\r\n' '| ' <"$settings")"
exit 0
