#!/usr/bin/env bash
# The Windows program tested under wine: builds it with its tests (scripts/windows.sh --tests),
# runs the tests that need no POSIX-only machinery (ctest in build-windows/game), plays the
# desktop session with the program from the zip (screenshots in build-windows/shots), and
# installs, plays and uninstalls it with the installer. Every wine run has a Windows (prefix)
# of its own inside build-windows/ and its own virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/windows.sh --tests
source tests/windows/wine.sh
start_wine "$PWD/build-windows"
trap stop_wine EXIT
(cd build-windows/game && ctest --output-on-failure -j"$(nproc)" --timeout 600)
stop_wine
bash tests/windows/session.sh build-windows/Bastiron-windows-x64.zip build-windows/shots
bash tests/windows/installer.sh build-windows/Bastiron-setup-x64.exe
