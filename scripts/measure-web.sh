#!/usr/bin/env bash
# Figures of the game's web page (download, first screen, processor per frame, memory) in the
# installed Chromium: a measurement to read, not a test. Builds the page first when missing.
# Usage: bash scripts/measure-web.sh [seconds of play, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/page/sw.js ] || bash scripts/web.sh --build
bash scripts/install-web-deps.sh --test >/dev/null
node tests/web/measure.mjs build-web/page "${1:-20}"
