#!/usr/bin/env bash
# Installs what is missing, builds Bastiron with its tests and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/build-lib.sh
configure build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests
cd build-tests
# The game library, the headless back end and the tests that need no SDL, linked without SDL on
# the null media: the linker shows that SDL stays in the SDL back end and the media layer.
./bastiron_tests_nosdl --gtest_brief=1
run_suite
