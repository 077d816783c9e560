#!/usr/bin/env bash
# What the player sees in the real window, judged by the pixels of screenshots where the text
# must stand: the briefing's text while the briefing types and while it waits (missions 1 and
# 2), the tally's numbers after the level between them, and the ten scores of the board.
# Usage: screen.sh <program> <the program's folder, with misc/>   (inside a 1024x768 display)
set -uo pipefail
program=$1
files=$2
source "$(dirname "$0")/main-window.sh"

gunner=
fail() {
  echo "e2e screen: FAIL: $*" >&2
  [ -n "$gunner" ] && kill "$gunner" 2>/dev/null
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
log() { echo "e2e screen: $*"; }

start() {
  "$program" 2>>"$files/stderr.txt" &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name "Bastiron" 2>/dev/null | head -1)
  [ -n "$win" ] || fail "no game window appeared"
  wait_main_window || fail "the main window did not follow the splash"
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
}
stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}
shot() { import -window root "$files/$1.png" || fail "no screenshot"; }
# A part of the screen only (NAME X Y W H): a fraction of a whole screenshot's time on a busy machine.
shot_part() { import -window root -crop "${4}x${5}+${2}+${3}" +repage "$files/$1.png" || fail "no screenshot"; }
alive() { [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; }
title() { [ -n "${win:-}" ] && xdotool getwindowname "$win" 2>/dev/null; }

# The rows (y) of a part of a screenshot that hold pure green text pixels, one "y count" a line.
green_rows() {
  local png=$1 x=$2 y=$3 w=$4 h=$5
  convert "$png" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *( *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\2 \3 \4 \5/p' |
    awk '$3 >= 200 && $2 <= 90 && $4 <= 90 { n[$1]++ } END { for (r in n) print r, n[r] }' | sort -n
}
# Bands of consecutive rows with text: the lines of text.
bands() { awk 'NF == 0 { next } $1 != last + 1 || !b { b++ } { last = $1 } END { print b + 0 }'; }
pixels() { awk '{ s += $2 } END { print s + 0 }'; }

# The briefing's text stands in the panel's lower part (626 x 81 pixels at 8, 535) in green.
# Takes a picture of that part (NAME) and sets count and lines from it.
briefing_text() {
  local rows
  shot_part "$1" 8 535 626 81
  rows=$(green_rows "$files/$1.png" 0 0 626 81)
  count=$(pixels <<<"$rows")
  lines=$(bands <<<"$rows")
}
# One letter (the fault this guards against) is some 50 pixels on one line.
text_shown() { [ "$count" -ge 200 ] && [ "$lines" -ge 2 ]; }

# A briefing, from the moment it starts: the panel slides in and types, and the text must be on
# the screen while it does, growing line by line (looked at every 2 s); once the longest text
# is typed (30 s from the start) it must still be there while the briefing waits for a key.
check_briefing() {
  local name=$1 began=$SECONDS i
  count=0 lines=0
  for ((i = 0; i < 14; i++)); do
    sleep 2
    alive || fail "$name: the game ended (see $files/$name.png)"
    briefing_text "$name"
    text_shown && break
  done
  log "$name: $count text pixels on $lines lines after $((SECONDS - began)) s"
  text_shown || fail "$name: the briefing's text is not on the screen ($count pixels, $lines lines; see $files/$name.png)"
  ((began + 30 > SECONDS)) && sleep $((began + 30 - SECONDS))
  alive || fail "$name: the game ended while the briefing waited"
  briefing_text "$name-waiting"
  log "$name, waiting for a key: $count text pixels on $lines lines"
  text_shown || fail "$name: the text is gone while the briefing waits ($count pixels; see $files/$name-waiting.png)"
}

# The level, defended as a player would with a shot every half second across the field, until
# the tally after it shows its two counters (the bonus and the score, right-aligned in 73 x 17
# pixels at 40, 200 and 40, 216 of the tally panel, which stands at 661, 248 in the window's
# client area, 39 pixels below the screen's top) and the digits behind them, in green.
# The gunner shoots on its own pace in the background, however slow a screenshot is on a busy
# machine; the screen is looked at about once a second. What else the game may show instead:
#   - its window gone: the game ended; fails at once;
#   - " --GAME PAUSED" in the title: the level was lost (the game's end pauses it and shows the
#     score) or the play field lost the keyboard; the level is played again from the start;
#   - neither the tally nor the game's end after 200 s of play: the game stalled; fails.
# Returns 0 when the tally shows, 2 when the level must be played again.
defend_until_tally() {
  local rows xs=(150 850 300 700 450 580 220 780) began=$SECONDS t
  lines=0
  (
    for ((i = 0; ; i++)); do
      xdotool mousemove "${xs[i % 8]}" 380 click 1 2>/dev/null || exit 0  # the display is gone
      sleep 0.5
    done
  ) &
  gunner=$!
  while ((SECONDS - began < 200)); do
    sleep 1
    alive || fail "the game ended during play (see $files/tally-numbers.png)"
    t=$(title)
    if [[ "$t" == *" --GAME PAUSED"* ]]; then
      kill "$gunner"
      gunner=
      shot lost
      log "the level ended without a tally after $((SECONDS - began)) s: the title is '$t' (see $files/lost.png)"
      return 2
    fi
    shot_part tally-numbers $((661 + 40)) $((39 + 248 + 200)) 150 34
    rows=$(green_rows "$files/tally-numbers.png" 0 0 150 34)
    lines=$(bands <<<"$rows")
    if [ "$lines" -ge 2 ] && [ "$(pixels <<<"$rows")" -ge 100 ]; then
      kill "$gunner"
      gunner=
      log "tally: $(pixels <<<"$rows") digit pixels on $lines lines after $((SECONDS - began)) s of play"
      return 0
    fi
  done
  shot tally
  briefing_text tally-briefing
  if text_shown; then
    fail "the tally was not seen in $((SECONDS - began)) s of play and the next briefing shows: the looks came too slowly (see $files/tally.png)"
  fi
  fail "the game stalled: neither the tally nor the game's end after $((SECONDS - began)) s of play, title '$(title)' (see $files/tally.png)"
}

cp "$files/misc/config.txt" "$files/misc/config.start"  # the board every attempt starts from

# Mission 1 (the training missions not skipped), its level defended, the tally, and mission 2's
# briefing. A lost level is played again from a fresh start, three times at the most (a blind
# gunner loses the first level in some 6 games of 100).
for ((attempt = 1; ; attempt++)); do
  cp "$files/misc/config.start" "$files/misc/config.txt"
  printf 'Tester\r\n2\r\n0\r\n' >"$files/misc/settings.txt"
  start
  xdotool key F2
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 40 "E2E Pilot"
  sleep 0.3
  xdotool key Return
  check_briefing briefing-1
  xdotool key space
  defend_until_tally && break
  stop
  ((attempt < 3)) || fail "mission 1 was lost $attempt times in a row"
done
# The tally ends some 10 s after its numbers show; the next briefing follows.
for ((i = 0; i < 30; i++)); do
  sleep 1
  alive || fail "the game ended after the tally (see $files/gap.png)"
  briefing_text gap
  [ "$count" -gt 0 ] && break
done
check_briefing briefing-2
stop

# The board (F3): ten scores, right-aligned in one column of its client area, in bright green.
start
xdotool key F3
sleep 1
shot board
# The board is 276 x 385 pixels inside its frame, in the middle of the screen; its scores end
# in the column 190..270 of its inside.
rows=$(green_rows "$files/board.png" $((512 - 138 + 190)) $((384 - 205)) 80 420)
lines=$(bands <<<"$rows")
log "board: $(pixels <<<"$rows") score pixels on $lines lines"
[ "$lines" -ge 10 ] || fail "the board does not show its ten scores ($lines lines; see $files/board.png)"
xdotool key Escape
stop
log "passed"
exit 0
