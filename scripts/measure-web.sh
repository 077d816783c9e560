#!/usr/bin/env bash
# Figures of the game's web page in the installed Chromium: a measurement to read, not a test.
# Builds the page first when missing.
#   bash scripts/measure-web.sh [seconds]      download, first screen, processor per frame, memory
#                                              (a mission with a shot every 2 s; 20 s unless told)
#   bash scripts/measure-web.sh --frames [seconds] [runs]
#                                              the code's sizes and the game's own time per frame
#                                              (median, p95, max) in a busy battle of the last
#                                              mission (30 s, 3 runs unless told; a screenshot of
#                                              each battle in build-web/shots/frames)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/page/sw.js ] || bash scripts/web.sh --build
bash scripts/install-web-deps.sh --test >/dev/null
if [ "${1:-}" = --frames ]; then
  exec node tests/web/frame-times.mjs build-web/page "${2:-30}" "${3:-3}" build-web/shots/frames
fi
exec node tests/web/measure.mjs build-web/page "${1:-20}"
