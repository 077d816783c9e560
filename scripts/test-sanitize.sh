#!/usr/bin/env bash
# Builds the game and its whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize and runs the suite. The first report of either sanitizer ends the program
# under test, so any report fails its test and this script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="${JOBS:-$(nproc)}"
checks="halt_on_error=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_SANITIZE=ON -DBASTIRON_BENCH=OFF
# The build runs the picture and sound generators (sanitized too). Memory that a build tool's
# libraries (cairo, fontconfig) still hold when it exits is not looked for; everything else is.
ASAN_OPTIONS="$checks:detect_leaks=0" cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS="$checks:detect_leaks=1"
# A fresh compose of the whole screen after every pass of the pump costs several times more
# here: the tests compare the presented screen with one every 8th pass.
export BASTIRON_SCREEN_CHECK_EVERY=8
cd build-sanitize
# Sanitized code runs a few times slower: a test that waits on the real clock gets a second try
# when the machine is busy; a sanitizer report fails on every try.
ctest --output-on-failure -j"$jobs" --timeout 1800 --repeat until-pass:2 -E '^e2e[.]'
# The real game under a virtual display: LeakSanitizer's own tracer fails when the game exits with
# its display and sound threads, so leaks are looked for in the tests above only. The package, the
# desktops (Wayland's decoration plugin keeps fontconfig, which a sanitized build tears down) and the
# recorded sound run in the normal suite only.
ASAN_OPTIONS="$checks:detect_leaks=0" ctest --output-on-failure --timeout 1800 -R '^e2e[.](play|nodisplay|screen|replay)$'
