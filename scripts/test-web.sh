#!/usr/bin/env bash
# The browser's build tested: installs what is missing (Chromium and the page test's npm
# packages too), builds the page, runs the tests that need no SDL compiled to WebAssembly
# under node (web.*), then plays the page in Chromium (web.page; screenshots in build-web/shots).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh --test
bash scripts/web.sh --build

export NODE_PATH=/usr/share/nodejs
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B build-web-tests -DCMAKE_BUILD_TYPE=Release -DBASTIRON_WEB=ON -DBASTIRON_WEB_TESTS=ON \
  -DBASTIRON_NATIVE_BUILD="$PWD/build" "${launcher[@]}" >/dev/null
cmake --build build-web-tests -j"$(nproc)" --target bastiron_tests_nosdl
(cd build-web-tests && ctest --output-on-failure -R '^web\.' --timeout 600)

bash tests/web/page.sh build-web/page build-web/shots || { status=$?; [ "$status" = 77 ] && exit 1; exit "$status"; }
