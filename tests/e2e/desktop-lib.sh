# Helpers of the end-to-end runs on real desktop parts (a window manager, a Wayland compositor),
# sourced by windowmanager.sh and wayland.sh: a scratch copy of the game, a private X display,
# and clean-up of everything started.

fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}
log() { echo "e2e: $*"; }

started=()
work=
# Everything started is asked to end; what still runs after 10 s (weston once hung on its way out
# on a busy machine, after the run had passed) is killed, so a run never waits out its time limit.
cleanup() {
  local pid i alive
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for ((i = 0; i < 100; i++)); do
    alive=0
    for pid in "${started[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    ((alive)) || break
    sleep 0.1
  done
  for pid in "${started[@]}"; do
    kill -0 "$pid" 2>/dev/null && echo "e2e: process $pid ($(ps -o comm= -p "$pid")) did not end when asked: killed" >&2
    kill -KILL "$pid" 2>/dev/null
  done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/game-folder.sh"

source "$(dirname "${BASH_SOURCE[0]}")/xdisplay.sh"

# Starts a display of its own of the given size (WxH); sets DISPLAY.
start_x() {
  start_display "$1" || return 1
  started+=("$display_pid")
}

# Waits until a command succeeds, for at most the given seconds.
wait_for() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Seconds since the epoch, with fractions.
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
