#!/usr/bin/env bash
# A player's session with the Windows program from the zip, under wine on a virtual X display of
# its own: the zip unpacked into a scratch folder (in a folder named as a player might name it,
# not in ASCII), then the desktop session (tests/e2e/session.sh:
# F2, the first game's question, a callsign, play, pause, Ctrl+X, exit status 0, settings written
# into the unpacked folder), sound through SDL's disk audio driver (what was mixed must be heard),
# the screen kept at the main window, the briefing and in play.
# Usage: session.sh <Bastiron-windows-x64.zip> <folder for the screenshots>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$(realpath "$1")
shots=$(mkdir -p "$2" && realpath "$2")
source "$here/wine.sh"

work=$(mktemp -d -p "$(dirname "$zip")" wine-session.XXXXXX)
trap 'stop_wine; [ -z "${E2E_KEEP:-}" ] && remove_run_folder "$work"; true' EXIT
games="$work/Spiele für Jörg"
mkdir "$games"
(cd "$games" && unzip -q "$zip")
cat >"$work/bastiron" <<WRAP
#!/bin/sh
exec wine "$games/Bastiron/bastiron.exe" "\$@"
WRAP
chmod +x "$work/bastiron"

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/mixed.raw
start=$(date +%s)
status=0
# Wine's own desktop process starts with the prefix's server and must find the display: both
# start inside it.
export WINEPREFIX=$work/wine
E2E_SHOTS=$shots bash "$here/../e2e/with-display.sh" 1024x768 bash -c \
  'source "$1/wine.sh" && start_wine "$2" && bash "$1/../e2e/session.sh" "$2/bastiron" "$3/Bastiron" fresh' \
  session "$here" "$work" "$games" || status=$?
if [ "$status" != 0 ]; then
  cp "$games/Bastiron/stderr.txt" "$shots/" 2>/dev/null
  echo "windows session: FAIL (status $status); the screen and the game's messages are in $shots" >&2
  exit "$status"
fi
# The mix SDL wrote (32-bit floats, stereo, 44.1 kHz): the effects and the music were heard.
rms=$(sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$work/mixed.raw" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
seconds=$(sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$work/mixed.raw" -n stat 2>&1 | awk '/Length/ {print $3}')
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || { echo "windows session: FAIL: the mix is silent (RMS $rms)" >&2; exit 1; }
echo "windows session: passed in $(($(date +%s) - start)) s; ${seconds} s of sound mixed, RMS $rms; screenshots in $shots"
