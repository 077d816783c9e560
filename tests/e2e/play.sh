#!/usr/bin/env bash
# The end-to-end run of the game built here: a copy of the program in a scratch folder with
# the build's data beside it, so the player's files it writes stay out of the build folder.
# Usage: play.sh <program> <build folder with graphics, sound, music, misc> [script, default session.sh]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
data=$2
script=${3:-session.sh}

work=$(mktemp -d)
trap '[ -z "${E2E_KEEP:-}" ] && rm -rf "$work"' EXIT
cp "$program" "$work/bastiron"
for folder in graphics sound music; do ln -s "$data/$folder" "$work/$folder"; done
mkdir "$work/misc"
find "$data/misc" -maxdepth 1 -type f ! -iname config.txt ! -iname settings.txt ! -name '.*' -exec cp {} "$work/misc/" \;
# The keys and the board as a fresh game writes them.
{
  printf 'DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n'
  for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Corvane\r\n'; done
  for score in 10000 9000 8000 7000 6000 5000 4000 3000 2000 1000; do printf '%s\r\n' "$score"; done
} >"$work/misc/config.txt"
# Last time's choices: "Bring it on!" (no question to answer) and the skip checked.
printf 'Tester\r\n2\r\n1\r\n' >"$work/misc/settings.txt"

xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/$script" "$work/bastiron" "$work"
