#!/usr/bin/env bash
# Bastiron in a browser: installs what is missing, builds the page and serves it (the address is
# printed). The page is the folder build-web/page: any static web host can serve it as it is
# (it holds a .br and a .gz beside each file that compresses, for hosts that send those).
#   bash scripts/web.sh                build, then serve on 127.0.0.1 until Ctrl+C
#   bash scripts/web.sh --lan          the same, and on this machine's network addresses too (printed),
#                                      to play on a phone or tablet on the same network
#   bash scripts/web.sh --port N       serve on port N (8420 unless told: the browser keeps the
#                                      player's scores and the installed app by the address)
#   bash scripts/web.sh --build        build only
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
serve=(--port 8420)
while (($#)); do
  case "$1" in
    --build) build_only=1 ;;
    --lan) serve+=(--lan) ;;
    --port) serve+=(--port "${2:?--port wants a number}"); shift ;;
    *) echo "usage: bash scripts/web.sh [--build] [--lan] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/install-web-deps.sh

# This machine's node needs Debian's node modules on the path for emcc; elsewhere it does no harm.
export NODE_PATH=/usr/share/nodejs
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The pictures, effects, music and icons are generated natively (the same folder as scripts/play.sh),
# or taken from the native build folder BASTIRON_NATIVE_BUILD names (the test scripts' build-tests).
native=${BASTIRON_NATIVE_BUILD:-}
if [ -z "$native" ]; then
  native=$PWD/build
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_TESTS=OFF -DBASTIRON_BENCH=OFF "${launcher[@]}"
  cmake --build build -j"$jobs" --target bastiron_art_data bastiron_audio_data bastiron_builtin_art bastiron_web_icons
fi

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBASTIRON_WEB=ON -DBASTIRON_NATIVE_BUILD="$native" \
  "${launcher[@]}" >/dev/null
cmake --build build-web -j"$jobs" --target bastiron_page

((build_only)) && exit 0
echo "The page is in build-web/page; press Ctrl+C to stop serving it."
exec node tests/web/serve.mjs "${serve[@]}" build-web/page
