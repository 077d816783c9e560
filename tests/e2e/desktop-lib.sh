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
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/game-folder.sh"

# Starts Xvfb of the given size (WxH) on the first free display from :25 up; sets DISPLAY.
start_x() {
  local size=$1 n i
  for ((n = 25; n < 100; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    local pid=$!
    for ((i = 0; i < 50; i++)); do
      xdpyinfo -display ":$n" >/dev/null 2>&1 && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null && xdpyinfo -display ":$n" >/dev/null 2>&1; then
      started+=("$pid")
      export DISPLAY=":$n"
      return 0
    fi
  done
  return 1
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
