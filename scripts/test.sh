#!/usr/bin/env bash
# Installs what is missing, builds Bastiron with its tests and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests -j"$(nproc)"
cd build-tests
ctest --output-on-failure -j"$(nproc)" --timeout 900
cd ..
# The game library, the headless back end and the tests that need no SDL, built without SDL
# on the null media: the linker shows that SDL stays in the SDL back end and the media layer.
cmake -S . -B build-nosdl -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_SDL=OFF
cmake --build build-nosdl -j"$(nproc)" --target bastiron_tests_nosdl
./build-nosdl/bastiron_tests_nosdl
