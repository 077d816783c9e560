#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (xdisplay.sh) and ends the display with it.
# Usage: with-display.sh WIDTHxHEIGHT command [arg ...]
# The command's exit status is this script's.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xdisplay.sh"
size=$1
shift

display_pid=
cpid=
finish() {
  [ -n "$cpid" ] && kill "$cpid" 2>/dev/null
  if [ -n "$display_pid" ]; then
    kill "$display_pid" 2>/dev/null
    wait "$display_pid" 2>/dev/null
  fi
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

start_display "$size" || exit 1
# In the background, so that a TERM from the test runner ends the display at once.
"$@" &
cpid=$!
wait "$cpid"
status=$?
cpid=
exit "$status"
