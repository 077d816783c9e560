#!/usr/bin/env bash
# What the player sees in the real window, judged by the pixels of screenshots where the text
# must stand: the briefing's text while the briefing runs (the first mission), and the ten
# scores of the high-score board.
# Usage: screen.sh <program> <the program's folder, with misc/>   (inside a 1024x768 display)
set -uo pipefail
program=$1
files=$2

fail() {
  echo "e2e screen: FAIL: $*" >&2
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
log() { echo "e2e screen: $*"; }

start() {
  "$program" 2>>"$files/stderr.txt" &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name "Bastiron" 2>/dev/null | head -1)
  [ -n "$win" ] || fail "no game window appeared"
  sleep 2.5  # the splash and the start-up sound
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
}
stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}
shot() { import -window root "$files/$1.png" || fail "no screenshot"; }

# The rows (y) of a part of a screenshot that hold pure green text pixels, one "y count" a line.
green_rows() {
  local png=$1 x=$2 y=$3 w=$4 h=$5
  convert "$png" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *( *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\2 \3 \4 \5/p' |
    awk '$3 >= 200 && $2 <= 90 && $4 <= 90 { n[$1]++ } END { for (r in n) print r, n[r] }' | sort -n
}
# Bands of consecutive rows with text: the lines of text.
bands() { awk 'NR == 1 || $1 != last + 1 { b++ } { last = $1 } END { print b + 0 }'; }
pixels() { awk '{ s += $2 } END { print s + 0 }'; }

# The briefing's text stands in the panel's lower part (626 x 81 pixels at 8, 535) in green.
check_briefing() {
  local name=$1 callsign=$2
  start
  xdotool key F2
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 40 "$callsign"
  sleep 0.3
  xdotool key Return
  # The panel slides in and types; the text must be on the screen while it does, growing line
  # by line (a screen that only shows the first letter fails). Looked at every 2 s for 30 s.
  local rows count=0 lines=0 i
  for ((i = 0; i < 15; i++)); do
    sleep 2
    shot "$name"
    rows=$(green_rows "$files/$name.png" 8 535 626 81)
    count=$(pixels <<<"$rows")
    lines=$(bands <<<"$rows")
    # One letter (the fault this guards against) is some 50 pixels on one line.
    [ "$count" -ge 200 ] && [ "$lines" -ge 2 ] && break
  done
  log "$name: $count text pixels on $lines lines after $((2 * i + 2)) s"
  [ "$count" -ge 200 ] && [ "$lines" -ge 2 ] ||
    fail "$name: the briefing's text is not on the screen ($count pixels, $lines lines; see $files/$name.png)"
  stop
}

check_briefing briefing-1 "E2E Pilot"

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
