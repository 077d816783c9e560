#!/usr/bin/env bash
# The browser's build tested: installs what is missing (Chromium and the page test's npm
# packages too), builds the page, runs the tests that need no SDL compiled to WebAssembly
# under node (web.*), then plays the page in Chromium (web.page, then web.offline: the page as an
# app that works offline, about a minute; then web.touch: by touch alone on an emulated phone and
# tablet, about two minutes; then the page's mix recorded in play and judged, about a minute, after
# scripts/test.sh; screenshots in build-web/shots/page, .../offline, .../touch, the mix in .../mix).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh --test
# After scripts/test.sh its build folder has the generated data: it is not generated again.
if [ -f build-tests/assets/art/BuiltinArtData.cpp ] && [ -d build-tests/music ]; then
  export BASTIRON_NATIVE_BUILD=$PWD/build-tests
fi
export NODE_PATH=/usr/share/nodejs
# The page and the tests that need no SDL in one build folder, so the game is compiled once.
if [ -f build-web/CMakeCache.txt ]; then cmake build-web -DBASTIRON_WEB_TESTS=ON >/dev/null; fi
bash scripts/web.sh --build
cmake build-web -DBASTIRON_WEB_TESTS=ON >/dev/null
cmake --build build-web -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target bastiron_tests_nosdl
(cd build-web && ctest --output-on-failure -R '^web\.' --timeout 600)

# A skipped page test fails here: this script installed everything it needs.
for test in page.test.mjs offline.test.mjs touch.test.mjs; do
  bash tests/web/page.sh build-web/page "build-web/shots/${test%%.*}" "$test" ||
    { status=$?; [ "$status" = 77 ] && exit 1; exit "$status"; }
done
# The page's mix recorded and judged against the native build's files (about a minute).
if [ -n "${BASTIRON_NATIVE_BUILD:-}" ]; then
  bash tests/web/mix.sh build-web/page "$BASTIRON_NATIVE_BUILD" build-web/shots/mix ||
    { status=$?; [ "$status" = 77 ] && exit 1; exit "$status"; }
else
  echo "web mix: not recorded: it needs the mix report of a native build (bash scripts/test.sh first)"
fi
