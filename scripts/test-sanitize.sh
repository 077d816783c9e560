#!/usr/bin/env bash
# Builds the game and its whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize and runs the suite. The first report of either sanitizer ends the program
# under test, so any report fails its test and this script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/build-lib.sh
checks="halt_on_error=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The pictures, sounds and music come from the normal build when it has made them (scripts/test.sh):
# the generators are deterministic, so they are not run a second time.
data=()
[ -f build-tests/assets/art/BuiltinArtData.cpp ] && [ -d build-tests/music ] && data=(-DBASTIRON_DATA_FROM="$PWD/build-tests")
configure build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_SANITIZE=ON -DBASTIRON_BENCH=OFF "${data[@]}"
# Without the normal build's data the build runs the picture and sound generators (sanitized too).
# Memory that a build tool's libraries (cairo, fontconfig) still hold when it exits is not looked
# for; everything else is.
ASAN_OPTIONS="$checks:detect_leaks=0" cmake --build build-sanitize
export ASAN_OPTIONS="$checks:detect_leaks=1"
# A fresh compose of the whole screen after every pass of the pump costs several times more
# here: the tests compare the presented screen with one every 8th pass.
export BASTIRON_SCREEN_CHECK_EVERY=8
cd build-sanitize
# Sanitized code runs a few times slower: a test that waits on the real clock gets a second try
# when the machine is busy; a sanitizer report fails on every try. The real game's runs under a
# virtual display are the play, the screen, the replay and the no-display cases; the package, the
# desktops (Wayland's decoration plugin keeps fontconfig, which a sanitized build tears down) and
# the recorded sound run in the normal suite only.
run_suite --repeat until-pass:2 -E '^e2e[.](install|package|sound|windowmanager|wayland)$'
