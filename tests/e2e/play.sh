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

xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/$script" "$work/bastiron" "$work"
