#!/usr/bin/env bash
# Measures the real game as a player runs it, under a virtual X display:
#   launch -> main window drawn (by the screen's pixels), the processor share of the idle
#   main window, of the first briefing waiting for a key, of a level played at the 20-frame
#   cap with a shot every 2 s, the frames drawn meanwhile, the resident memory, and
#   Ctrl+X -> window gone.
# Usage: scripts/measure.sh [WIDTHxHEIGHT] [runs] [play seconds]
#   defaults: 1024x768, 3 runs, 20 s of play. The game starts full screen on a display of
#   that size. BUILD names the build folder (default build-tests); the game and
#   bastiron_screenwatch are built there first.
# A run whose level reached its full-speed end (every launcher empty: frames far above the
# cap) is refused, as its processor figure would not be that of play.
set -uo pipefail
cd "$(dirname "$0")/.."
size=${1:-1024x768}
runs=${2:-3}
play=${3:-20}
build=${BUILD:-build-tests}
width=${size%x*}
height=${size#*x}

cmake --build "$build" --target bastiron bastiron_screenwatch -j"$(nproc)" >/dev/null || exit 1
hz=$(getconf CLK_TCK)
source "$(dirname "$0")/../tests/e2e/xdisplay.sh"
display_pid=
trap 'kill $display_pid 2>/dev/null; [ -n "${pid:-}" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
start_display "$size" || exit 1

# Where the 1024 x 768 picture stands on the display (whole multiples from twice its size up,
# else as large as fits; centred).
read -r px py pw ph < <(awk -v W="$width" -v H="$height" 'BEGIN {
  k = int(W / 1024); if (int(H / 768) < k) k = int(H / 768)
  if (k >= 2) { w = 1024 * k; h = 768 * k }
  else if (W * 768 <= H * 1024) { w = W; h = int((W * 768 + 512) / 1024) } else { h = H; w = int((H * 1024 + 384) / 768) }
  print int((W - w) / 2), int((H - h) / 2), w, h }')
at() { awk -v x="$1" -v y="$2" -v px="$px" -v py="$py" -v pw="$pw" -v ph="$ph" \
  'BEGIN { printf "%d %d", px + (x + 0.5) * pw / 1024, py + (y + 0.5) * ph / 768 }'; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
share() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }
title() { xdotool getwindowname "$win" 2>/dev/null || true; }
now() { date +%s.%N; }

# The game plays from a folder of its own: its data linked, its misc/ copied.
work=$(mktemp -d)
for entry in "$build"/*; do
  case "$(basename "$entry")" in
    graphics | sound | music) ln -s "$(realpath "$entry")" "$work/" ;;
  esac
done
mkdir -p "$work/misc" && cp "$build"/misc/config.txt "$work/misc/" 2>/dev/null
cp "$build/bastiron" "$work/"

printf '%-4s %10s %9s %11s %9s %8s %8s %8s %8s\n' run launch_ms idle_% briefing_% play_% fps rss_MB exit_ms renderer
for ((run = 1; run <= runs; run++)); do
  rm -f "$work/misc/settings.txt" "$work/frames.log"
  # Points in the main window's corners: black while only the splash stands in the middle.
  read -r ax ay < <(at 6 30)
  read -r bx by < <(at 1017 761)
  out=$(mktemp)
  BASTIRON_FRAME_LOG="$work/frames.log" "$build/bastiron_screenwatch" "$ax,$ay" "$bx,$by" -- "$work/bastiron" >"$out" 2>"$work/stderr.txt" &
  watcher=$!
  for ((i = 0; i < 100; i++)); do grep -q '^pid' "$out" && break; sleep 0.05; done
  pid=$(awk '/^pid/ {print $2}' "$out")
  wait $watcher
  launch=$(awk '/^drawn/ {print $2}' "$out")
  rm -f "$out"
  [ -n "$launch" ] || { echo "run $run: the main window never appeared"; continue; }
  win=$(xdotool search --sync --onlyvisible --name "Bastiron" 2>/dev/null | head -1)

  # The idle main window, 10 s (after the start-up sound and the window's first seconds).
  sleep 3
  t0=$(ticks); s0=$(now); sleep 10; t1=$(ticks); s1=$(now)
  idle=$(share $((t1 - t0)) "$(awk -v a="$s0" -v b="$s1" 'BEGIN {print b - a}')")

  # A new game; after the briefing, play reached (Space pauses once play has begun).
  xdotool key F2; sleep 1
  if [ ! -f "$work/misc/settings.txt" ]; then xdotool key n; sleep 0.5; xdotool key Return; sleep 0.5; fi
  xdotool type --delay 40 "Meter"; sleep 0.2; xdotool key Return
  # The first briefing, its text typed out (about 10 s), waiting for a key: 10 s.
  sleep 16
  t0=$(ticks); s0=$(now); sleep 10; t1=$(ticks); s1=$(now)
  briefing=$(share $((t1 - t0)) "$(awk -v a="$s0" -v b="$s1" 'BEGIN {print b - a}')")
  for ((n = 0; n < 90; n++)); do
    xdotool key space; sleep 1
    [[ "$(title)" == *" --GAME PAUSED"* ]] && break
  done
  xdotool key space; sleep 0.5

  f0=$(tail -n 1 "$work/frames.log" | awk '{print $2}')
  t0=$(ticks); s0=$(now)
  for ((i = 0; i < play / 2; i++)); do
    read -r cx cy < <(at $((150 + (i * 97) % 700)) $((120 + (i * 53) % 220)))
    xdotool mousemove "$cx" "$cy" click 1
    sleep 2
  done
  t1=$(ticks); s1=$(now)
  sleep 1.1
  f1=$(tail -n 1 "$work/frames.log" | awk '{print $2}')
  seconds=$(awk -v a="$s0" -v b="$s1" 'BEGIN {print b - a}')
  playShare=$(share $((t1 - t0)) "$seconds")
  fps=$(awk -v f=$((f1 - f0)) -v s="$seconds" 'BEGIN { printf "%.1f", f / (s + 1) }')
  rss=$(awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status")
  refused=""
  awk -v f="$fps" 'BEGIN { exit !(f > 23) }' && refused=" (refused: the level reached its full-speed end)"

  # Paused (the menus wait while a level is played), Ctrl+X: how long until the window is gone.
  xdotool key space
  sleep 0.5
  s0=$(now)
  xdotool key ctrl+x
  for ((i = 0; i < 400; i++)); do
    xdotool search --onlyvisible --name "Bastiron" >/dev/null 2>&1 || break
    sleep 0.01
  done
  gone=$(awk -v a="$s0" -v b="$(now)" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
  wait "$pid" 2>/dev/null
  pid=
  printf '%-4s %10s %9s %11s %9s %8s %8s %8s %8s%s\n' "$run" "$launch" "$idle" "$briefing" "$playShare" "$fps" "$rss" "$gone" \
    "${BASTIRON_RENDERER:-auto}" "$refused"
done
