#!/usr/bin/env bash
# A session recorded in the real window replays to the same end: the game built here plays a
# session under a virtual X display (session.sh) with --record, then the journal is replayed
# without a window (--replay --headless) and in the window (--replay), and each replay must end
# with the recording's score, mission and checksum. The player's files stay as the recording
# left them.
# Usage: replay.sh <program> <build folder with graphics, sound, music, misc>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
data=$2

source "$here/game-folder.sh"
make_game "$program" "$data"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "replay: FAIL: $*" >&2
  exit 1
}
journal="$work/session.journal"
printf '#!/bin/sh\nexec "%s" --record "%s"\n' "$work/bastiron" "$journal" >"$work/recording"
chmod +x "$work/recording"

bash "$here/with-display.sh" 1024x768 bash "$here/session.sh" "$work/recording" "$work" | tee "$work/session.log"
[ -s "$journal" ] || fail "no journal was written"
recorded=$(grep '^recorded ' "$work/session.log") || fail "the recording reported nothing"
echo "replay: $recorded ($(du -h "$journal" | cut -f1))"
want=$(tail -n 1 "$journal" | awk '{print $3, $4, $5}')
files_before=$(cat "$work/misc/config.txt" "$work/misc/settings.txt" | md5sum)

"$work/bastiron" --replay "$journal" --headless >"$work/headless.log" 2>&1 || {
  cat "$work/headless.log"
  fail "the headless replay did not end as the recording did"
}
got=$(awk '/^score /{s=$2} /^mission /{m=$2} /^checksum /{c=$2} END {print s, m, c}' "$work/headless.log")
[ "$got" = "$want" ] || fail "headless replay: score, mission, checksum '$got', recorded '$want'"
echo "replay: headless replay ends with score, mission, checksum $got as recorded"

bash "$here/with-display.sh" 1024x768 "$work/bastiron" --replay "$journal" >"$work/window.log" 2>&1 || {
  cat "$work/window.log"
  fail "the replay in the window did not end as the recording did"
}
got=$(awk '/^score /{s=$2} /^mission /{m=$2} /^checksum /{c=$2} END {print s, m, c}' "$work/window.log")
[ "$got" = "$want" ] || fail "window replay: score, mission, checksum '$got', recorded '$want'"
echo "replay: the replay in the window ends as recorded too"

[ "$(cat "$work/misc/config.txt" "$work/misc/settings.txt" | md5sum)" = "$files_before" ] ||
  fail "a replay changed the player's files"

"$work/bastiron" --replay "$work/missing.journal" --headless 2>"$work/missing.log" && fail "a missing journal replayed"
grep -q "cannot open" "$work/missing.log" || fail "no clear message for a missing journal: $(cat "$work/missing.log")"
head -c 200 "$journal" >"$work/cut.journal"
status=0
"$work/bastiron" --replay "$work/cut.journal" --headless 2>"$work/cut.log" || status=$?
[ "$status" = 3 ] || fail "a cut journal ended with status $status"
echo "replay: a cut journal is refused: $(cat "$work/cut.log")"
