#!/usr/bin/env bash
# The game on a Wayland compositor (weston, drawing into a 1280 x 1024 virtual X display), as a
# Wayland program with SDL's window decorations loaded: it starts, switches to a window with
# Alt+Enter and back, and Ctrl+X ends it with status 0 (not an abort at exit).
# Usage: wayland.sh <program> <build folder with graphics, sound, music, misc> [screenshot folder]
# Exit status 77 (skipped) when weston is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop-lib.sh"
shots=${3:-}
command -v weston >/dev/null || {
  echo "e2e: weston missing: skipped"
  exit 77
}

make_game "$1" "$2"
start_x 1280x1024 || fail "no X display could be started"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --width=1280 --height=1024 --socket=bastiron-wayland --idle-time=0 \
  >"$work/weston.txt" 2>&1 &
started+=($!)
wait_for 15 test -S "$XDG_RUNTIME_DIR/bastiron-wayland" || fail "weston did not start: $(tail -3 "$work/weston.txt")"
output=$(timeout 10 xdotool search --sync --class weston 2>/dev/null | head -1)
[ -n "$output" ] || fail "weston's window did not appear"
sleep 2  # the desktop shell's panel

shot() {
  [ -n "$shots" ] && import -window root "$shots/wayland-$1.png" 2>/dev/null
  return 0
}
key() {
  xdotool windowfocus "$output" 2>/dev/null
  xdotool key "$1"
  sleep 1
}

env -u DISPLAY WAYLAND_DISPLAY=bastiron-wayland SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
  "$work/bastiron" 2>"$work/stderr.txt" &
pid=$!
started+=("$pid")
sleep 5
kill -0 "$pid" 2>/dev/null || fail "the game ended at start: $(tail -3 "$work/stderr.txt")"
grep -q "libdecor-cairo\|libdecor" /proc/"$pid"/maps && log "SDL's window decorations are loaded"
shot fullscreen
# A click on the idle screen gives the game the keyboard.
xdotool mousemove --window "$output" 640 600 click 1
sleep 0.5
key alt+Return
shot window
key alt+Return
kill -0 "$pid" 2>/dev/null || fail "the game ended after Alt+Enter: $(tail -3 "$work/stderr.txt")"
# Ctrl+X, asked again (after a click that gives the game the keyboard) while a busy machine
# has not yet let the game see it.
for ((try = 0; try < 5; try++)); do
  xdotool mousemove --window "$output" 640 600 click 1
  sleep 0.3
  key ctrl+x
  for ((i = 0; i < 30; i++)); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.1
  done
done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+X did not end the game"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "exit status $status: $(tail -3 "$work/stderr.txt")"
log "exit status 0 on Wayland"
leftover=$(find "$XDG_RUNTIME_DIR" -name 'sdl-shared-*' | wc -l)
log "files SDL left in XDG_RUNTIME_DIR: $leftover"
exit 0
