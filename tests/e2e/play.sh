#!/usr/bin/env bash
# The end-to-end run of the game built here: a copy of the program in a scratch folder with
# the build's data beside it, so the player's files it writes stay out of the build folder.
# Usage: play.sh <program> <build folder with graphics, sound, music, misc> [script, default session.sh]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
data=$2
script=${3:-session.sh}

source "$here/game-folder.sh"
make_game "$program" "$data"
trap '[ -z "${E2E_KEEP:-}" ] && rm -rf "$work"' EXIT

status=0
bash "$here/with-display.sh" 1024x768 bash "$here/$script" "$work/bastiron" "$work" || status=$?
if [ "$status" != 0 ]; then
  # What the run saw stays for whoever reads the failure: its screenshots and the game's messages.
  kept="${E2E_FAILURES:-$PWD/e2e-failures}/${script%.sh}-$(date +%H%M%S)-$$"
  mkdir -p "$kept"
  cp "$work"/*.png "$work"/stderr.txt "$kept/" 2>/dev/null
  echo "e2e: the failed run's screenshots and messages are kept in $kept:" >&2
  ls "$kept" >&2
  [ -s "$work/stderr.txt" ] && tail -n 20 "$work/stderr.txt" >&2
fi
exit "$status"
