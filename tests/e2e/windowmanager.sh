#!/usr/bin/env bash
# The game under a window manager (openbox) on a 1280 x 1024 virtual display with a 40-pixel
# panel along the bottom, driven as a player and the manager would:
#   - in a window there is one title bar, the game's own, and dragging it moves the window;
#   - Alt+Enter keeps in step with the manager's full screen: after the manager makes the
#     window full screen, the first Alt+Enter gives a window; when the manager takes full
#     screen away, the window fits the desktop above the panel;
#   - during play the pointer stays in the firing range, also when thrown out from its corners;
#   - Ctrl+X ends the game with status 0, its window gone at once.
# Usage: windowmanager.sh <program> <build folder with graphics, sound, music, misc> [screenshot folder]
# Exit status 77 (skipped) when openbox or wmctrl is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop-lib.sh"
command -v openbox >/dev/null && command -v wmctrl >/dev/null || {
  echo "e2e: openbox or wmctrl missing: skipped"
  exit 77
}

shots=${3:-}
make_game "$1" "$2"
start_x 1280x1024 || fail "no X display could be started"
export SDL_AUDIODRIVER=dummy
# The manager keeps its cache and settings in this run's own folder. It is ready when it runs its
# start-up command: it has taken the screen before (wmctrl answers) but may still be loading its
# fonts and theme, and a window mapped meanwhile waits (once more than 10 s on a busy machine).
XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  openbox --sm-disable --startup "touch $work/openbox.ready" >"$work/openbox.txt" 2>&1 &
started+=($!)
wait_for 60 test -e "$work/openbox.ready" || fail "openbox did not start: $(tail -3 "$work/openbox.txt")"
wait_for 20 wmctrl -m || fail "openbox started but does not answer: $(tail -3 "$work/openbox.txt")"

# The panel: a window that keeps the bottom 40 pixels for itself.
xmessage -geometry 1280x40+0+984 -name panel "panel" >/dev/null 2>&1 &
started+=($!)
wait_for 30 xdotool search --onlyvisible --name '^panel$' || fail "the panel window did not appear: $(wmctrl -l)"
panel=$(xdotool search --onlyvisible --name '^panel$' | head -1)
# The strut is set again each second until the manager's work area shows it: a strut set while
# the manager was still taking the window in can go unseen on a busy machine.
strut_taken() {
  local i
  for ((i = 0; i < 20; i++)); do
    xprop -id "$panel" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0, 0, 0, 40"
    wait_for 1 sh -c 'xprop -root _NET_WORKAREA | grep -q "0, 0, 1280, 984"' && return 0
  done
  return 1
}
strut_taken || fail "no work area above the panel: $(xprop -root _NET_WORKAREA); the panel's strut: $(xprop -id "$panel" _NET_WM_STRUT); windows: $(wmctrl -l)"

"$work/bastiron" 2>"$work/stderr.txt" &
pid=$!
started+=("$pid")
win=$(timeout 30 xdotool search --sync --onlyvisible --name "Bastiron" 2>/dev/null | head -1)
[ -n "$win" ] || fail "no game window appeared"
sleep 2

geometry() { xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width/ {w=$NF} /Height/ {h=$NF} END {print x "," y " " w "x" h}'; }
fullscreen_state() { xprop -id "$win" _NET_WM_STATE | grep -c _NET_WM_STATE_FULLSCREEN; }
expect_geometry() {
  local want=$1 what=$2
  wait_for 10 sh -c "[ \"\$(xwininfo -id $win | awk '/Absolute upper-left X/ {x=\$NF} /Absolute upper-left Y/ {y=\$NF} /Width/ {w=\$NF} /Height/ {h=\$NF} END {print x \",\" y \" \" w \"x\" h}')\" = \"$want\" ]" ||
    fail "$what: the window is at $(geometry), not $want"
  log "$what: $(geometry)"
}
shot() {
  [ -n "$shots" ] && import -window root "$shots/openbox-$1.png" 2>/dev/null
  return 0
}
key() {
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool key "$1"
  sleep 0.5
}

expect_geometry "0,0 1280x1024" "started full screen"

# In a window: the game's caption is the only title bar, and it moves the window.
key alt+Return
expect_geometry "128,108 1024x768" "Alt+Enter: a window in the middle of the work area"
extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //')
[ "$extents" = "0, 0, 0, 0" ] || fail "the manager framed the window ($extents): two title bars"
log "one title bar: the manager's frame is $extents"
xdotool mousemove 428 116 mousedown 1 sleep 0.2 mousemove 478 136 sleep 0.2 mousemove 528 156 sleep 0.2 mouseup 1
sleep 0.5
expect_geometry "228,148 1024x768" "dragged by its caption"
shot window

# The manager makes the window full screen; the first Alt+Enter gives the window back.
wmctrl -i -r "$win" -b add,fullscreen
expect_geometry "0,0 1280x1024" "full screen by the manager"
key alt+Return
expect_geometry "128,108 1024x768" "Alt+Enter after the manager's full screen"
[ "$(fullscreen_state)" = 0 ] || fail "the manager still has the window full screen"

# Full screen by the game, taken away by the manager: the window fits the work area.
key alt+Return
expect_geometry "0,0 1280x1024" "Alt+Enter: full screen"
wmctrl -i -r "$win" -b remove,fullscreen
sleep 1
read -r x y w h < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}')
((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 984)) || fail "after the manager's full screen ended: $(geometry)"
log "the manager ended full screen: $(geometry), above the panel"
key alt+Return
key alt+Return
expect_geometry "128,108 1024x768" "Alt+Enter twice: a window again"

# Into play: New Game, the callsign, Lock and Load, past the briefing; Space pauses, then resumes.
key F2
xdotool key End
xdotool key --repeat 20 --delay 20 BackSpace
xdotool type --delay 40 "Corner Test"
xdotool key Return
paused=0
for ((n = 0; n < 90; n++)); do
  xdotool key space
  sleep 1
  if [[ "$(xdotool getwindowname "$win")" == *" --GAME PAUSED"* ]]; then
    paused=1
    break
  fi
done
[ "$paused" = 1 ] || fail "the game never reached play"
xdotool key space
wait_for 5 sh -c "! xdotool getwindowname $win | grep -q PAUSED" || fail "Space did not resume the game"
log "playing"

# The firing range on the desktop: screen pixels 24..992 x 126..544 of the window at 128,108.
left=$((128 + 24)) top=$((108 + 126)) right=$((128 + 992)) bottom=$((108 + 544))
inside() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  ((X >= left && X <= right && Y >= top && Y <= bottom))
}
# From each corner, outwards: moves by the mouse (relative) and jumps as a tablet or a remote
# desktop makes them (absolute), out of the field and out of the window.
for corner in "$left $top -1 -1" "$right $top 1 -1" "$left $bottom -1 1" "$right $bottom 1 1"; do
  set -- $corner
  for move in "mousemove_relative -- $(($3 * 500)) $(($4 * 500))" "mousemove_relative -- $(($3 * 3000)) $(($4 * 3000))" \
    "mousemove -- $(($1 + $3 * 10)) $(($2 + $4 * 10))" "mousemove -- $(($1 + $3 * 500)) $(($2 + $4 * 500))"; do
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool $move
    sleep 0.3
    inside || fail "from the corner at $1,$2, $move: the pointer is at $(xdotool getmouselocation)"
  done
done
log "the pointer stays in the firing range when thrown from its corners"
[[ "$(xdotool getwindowname "$win")" != *" --GAME PAUSED"* ]] || fail "the game lost the focus and paused"

xdotool key space
sleep 0.5
xdotool key ctrl+x
t0=$(now)
gone=
for ((i = 0; i < 150; i++)); do
  [ -z "$gone" ] && ! xwininfo -id "$win" 2>/dev/null | grep -q IsViewable && gone=$(now)
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+X did not end the game"
t1=$(now)
wait "$pid"
status=$?
log "Ctrl+X: window gone after $(elapsed "$t0" "${gone:-$t1}") s, the game ended after $(elapsed "$t0" "$t1") s"
[ "$status" = 0 ] || fail "exit status $status: $(tail -3 "$work/stderr.txt")"
log "exit status 0"
exit 0
