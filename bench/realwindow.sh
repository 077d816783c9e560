#!/usr/bin/env bash
# The real window's look book: the SDL game on X displays of its own, played through xdotool, and
# screenshots with the pointer drawn in (bench/WindowShot.cpp) of missions 1, 4, 8, 12, 16 and 21
# in play, a busy chain (mission 21, a salvo across the field), cities and sites lost (mission 4
# left undefended) and the cursor over an explosion (mission 12), in the classic look and the new,
# side by side on one contact sheet (OUT_FOLDER/contact-sheet.png; the shots in classic/ and new/).
#   bash bench/realwindow.sh PROGRAM_FOLDER OUT_FOLDER
# PROGRAM_FOLDER holds `bastiron` and its data folders (a build folder). Missions after the first
# are reached with the callsign "GREEN HILLTOP n". The game plays on the real clock, so two runs
# never show quite the same moment. Four games play at once; about three minutes in all.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$1" && pwd)
mkdir -p "$2"
top=$(cd "$2" && pwd)
source "$here/../tests/e2e/xdisplay.sh"
source "$here/../tests/e2e/game-folder.sh"
source "$here/../tests/e2e/main-window.sh"
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
c++ -std=c++20 -O2 "$here/WindowShot.cpp" -lX11 -lXfixes -o "$tools/windowshot"

# One scene on a display of its own: LOOK NAME MISSION WHAT, LOOK classic or new, WHAT one of
# play, chain, fall, cursor.
scene() {
  local look=$1 name=$2 mission=$3 what=$4 display_pid pid gunner= callsign i out=$top/$1 options=()
  [ "$look" = classic ] && options=(--classic-look)
  shot() { "$tools/windowshot" "$work/$1.ppm" && convert "$work/$1.ppm" "$out/$1.png"; }
  start_display 1024x768 || return 1
  make_game "$program/bastiron" "$program"
  printf 'Tester\r\n2\r\n0\r\n' >"$work/misc/settings.txt"
  SDL_AUDIODRIVER=dummy "$work/bastiron" "${options[@]}" 2>"$work/stderr.txt" &
  pid=$!
  finish() {
    [ -n "$gunner" ] && kill "$gunner" 2>/dev/null
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    kill "$display_pid" 2>/dev/null
    wait "$display_pid" 2>/dev/null
    rm -rf "$work"
  }
  if ! wait_main_window; then
    echo "realwindow: $name: no main window" >&2
    finish
    return 1
  fi
  callsign="Pilot"
  ((mission > 2)) && callsign="GREEN HILLTOP $mission"
  xdotool key F2
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 40 "$callsign"
  sleep 0.3
  xdotool key Return
  sleep 4  # the briefing slides in and types; a key ends it
  xdotool key space
  sleep 6  # the panel slides out, the field opens and counts down
  case $what in
    play)
      (
        for ((i = 0; ; i++)); do
          xdotool mousemove $((120 + (i * 373) % 780)) $((210 + (i * 151) % 260)) click 1 2>/dev/null || exit 0
          sleep 0.35
        done
      ) &
      gunner=$!
      sleep 7
      shot "$name"
      ;;
    chain)
      sleep 1
      for ((i = 0; i < 24; i++)); do
        xdotool mousemove $((150 + (i % 12) * 60)) $((270 + (i / 12) * 70 + (i % 3) * 20)) click 1
        sleep 0.06
      done
      for i in a b c d e; do
        sleep 0.3
        shot "$name-$i"
      done
      ;;
    fall)
      for i in a b c; do
        sleep 15
        shot "$name-$i"
      done
      ;;
    cursor)
      sleep 3
      xdotool mousemove 512 330 click 1
      for i in a b c d; do
        sleep 0.2
        shot "$name-$i"
      done
      ;;
  esac
  finish
}

names=()
run() {
  scene "$@" &
  names+=("$!")
  if ((${#names[@]} >= 4)); then
    wait "${names[0]}" || true
    names=("${names[@]:1}")
  fi
}
for look in classic new; do
  mkdir -p "$top/$look"
  for m in 1 4 8 12 16 21; do run "$look" "$(printf 'mission-%02d' "$m")" "$m" play; done
  run "$look" chain 21 chain
  run "$look" cities-lost 4 fall
  run "$look" cursor 12 cursor
done
wait
rows=()
for shot in "$top"/new/*.png; do
  name=$(basename "$shot" .png)
  [ -f "$top/classic/$name.png" ] || continue
  montage -label "$name: classic" "$top/classic/$name.png" -label "$name: new" "$shot" \
    -tile 2x1 -geometry 512x384+6+6 -pointsize 14 "$top/row-$name.png"
  rows+=("$top/row-$name.png")
done
convert "${rows[@]}" -append -depth 8 "$top/contact-sheet.png"
rm -f "${rows[@]}"
echo "$top/contact-sheet.png"
