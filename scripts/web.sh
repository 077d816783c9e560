#!/usr/bin/env bash
# Bastiron in a browser: installs what is missing, builds the page and serves it on
# 127.0.0.1 (a port the system chooses; the address is printed). The page is the folder
# build-web/page: any static web host can serve it as it is.
#   bash scripts/web.sh            build, then serve until Ctrl+C
#   bash scripts/web.sh --build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-web-deps.sh

# This machine's node needs Debian's node modules on the path for emcc; elsewhere it does no harm.
export NODE_PATH=/usr/share/nodejs
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
jobs=$(nproc)

# The pictures, effects and music are generated natively (the same folder as scripts/play.sh), or
# taken from the native build folder BASTIRON_NATIVE_BUILD names (the test scripts' build-tests).
native=${BASTIRON_NATIVE_BUILD:-}
if [ -z "$native" ]; then
  native=$PWD/build
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_TESTS=OFF -DBASTIRON_BENCH=OFF "${launcher[@]}"
  cmake --build build -j"$jobs" --target bastiron_art_data bastiron_audio_data bastiron_builtin_art
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBASTIRON_WEB=ON -DBASTIRON_NATIVE_BUILD="$native" \
  "${launcher[@]}" >/dev/null
cmake --build build-web -j"$jobs" --target bastiron_web

[ "${1:-}" = "--build" ] && exit 0
echo "The page is in build-web/page; press Ctrl+C to stop serving it."
exec node tests/web/serve.mjs build-web/page
