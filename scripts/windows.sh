#!/usr/bin/env bash
# The Windows build, cross-compiled on Debian: installs what is missing (mingw-w64, wine, NSIS),
# builds SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and libpng from Debian's own source
# packages (once; kept in build-windows/deps), builds the game with its data and writes
#   build-windows/Bastiron-windows-x64.zip     the program, its DLLs, data, fonts and licences
#   build-windows/Bastiron-setup-x64.exe       an installer with a Start-menu entry and an uninstaller
# --tests builds the tests for Windows as well (scripts/test-windows.sh runs them under wine).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build-windows
DEPS=$OUT/deps
PREFIX=$DEPS/prefix
TOOLCHAIN=$ROOT/cmake/windows/mingw-w64-x86_64.cmake
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-6}
TESTS=OFF
[ "${1:-}" = --tests ] && TESTS=ON

PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 nsis dpkg-dev cmake ninja-build pkg-config
  vorbis-tools fonttools zip unzip imagemagick sox xvfb xauth xdotool x11-utils
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-liberation2 fonts-comic-neue)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
APT=(apt-get -o DPkg::Lock::Timeout=600)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ((${#missing[@]})); then
  $SUDO "${APT[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO "${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# ---------------------------------------------------------------- the libraries, from Debian's sources
SOURCES=(libsdl2 libpng1.6 freetype libsdl2-image libsdl2-ttf libsdl2-mixer)
sources_listed() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
build_library() {  # name, source folder, cmake options...
  local name=$1 src=$2
  shift 2
  local stamp=$PREFIX/.built-$(basename "$src")
  # Its licence goes into the download with it.
  mkdir -p "$PREFIX/licences"
  for licence in LICENSE.txt LICENSE.TXT LICENSE COPYING.txt; do
    if [ -f "$src/$licence" ]; then
      cp "$src/$licence" "$PREFIX/licences/$name.txt"
      [ "$name" = freetype ] && [ -f "$src/docs/FTL.TXT" ] && cat "$src/docs/FTL.TXT" >>"$PREFIX/licences/$name.txt"
      break
    fi
  done
  [ -f "$stamp" ] && return
  echo "windows.sh: building $name for Windows"
  cmake -S "$src" -B "$DEPS/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=ON "$@" >"$DEPS/build/$name.log"
  cmake --build "$DEPS/build/$name" >>"$DEPS/build/$name.log"
  cmake --install "$DEPS/build/$name" >>"$DEPS/build/$name.log"
  touch "$stamp"
}
mkdir -p "$DEPS/src" "$DEPS/build" "$PREFIX"
export BASTIRON_WINDOWS_PREFIX=$PREFIX
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
export PKG_CONFIG_PATH=
libs_start=$(date +%s)
for pkg in "${SOURCES[@]}"; do
  if ! compgen -G "$DEPS/src/$pkg-[0-9]*/CMakeLists.txt" >/dev/null; then
    if ! sources_listed; then
      # The source packages of the same suites the machine installs from.
      sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
        $SUDO tee /etc/apt/sources.list.d/bastiron-deb-src.sources >/dev/null
      if [ ! -s /etc/apt/sources.list.d/bastiron-deb-src.sources ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
          $SUDO tee /etc/apt/sources.list.d/bastiron-deb-src.list >/dev/null
        $SUDO rm -f /etc/apt/sources.list.d/bastiron-deb-src.sources
      fi
      $SUDO "${APT[@]}" update -qq
    fi
    (cd "$DEPS/src" && "${APT[@]}" source -qq "$pkg" >/dev/null 2>&1) ||
      (cd "$DEPS/src" && "${APT[@]}" update -qq && "${APT[@]}" source -qq "$pkg" >/dev/null)
  fi
done
src_of() { compgen -G "$DEPS/src/$1-[0-9]*/CMakeLists.txt" | head -1 | xargs dirname; }
build_library sdl2 "$(src_of libsdl2)" -DSDL_STATIC=OFF -DSDL_TEST=OFF
build_library libpng "$(src_of libpng1.6)" -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
build_library freetype "$(src_of freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
# Pictures through stb_image (JPEG, PNG) and the library's own GIF reader; no codec library.
build_library sdl2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
build_library sdl2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# WAVE by the library itself, Ogg Vorbis through its own stb_vorbis.
build_library sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF
cp /usr/share/doc/libz-mingw-w64/copyright "$PREFIX/licences/zlib.txt"
echo "windows.sh: libraries ready in $(($(date +%s) - libs_start)) s"

# ---------------------------------------------------------------- the data, from a native build
# The generators run natively; after scripts/test.sh its build folder has the data already.
if [ -n "${BASTIRON_NATIVE_BUILD:-}" ]; then
  NATIVE=$BASTIRON_NATIVE_BUILD
elif [ -f build-tests/assets/art/BuiltinArtData.cpp ] && [ -d build-tests/music ] && [ -d build-tests/icons ]; then
  NATIVE=$ROOT/build-tests
else
  NATIVE=$ROOT/build
  bash scripts/install-deps.sh
  source scripts/build-lib.sh
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_TESTS=OFF -DBASTIRON_BENCH=OFF >/dev/null
  cmake --build build --target bastiron_data bastiron_icon_png
fi

# ---------------------------------------------------------------- the game
# Wine keeps its own Windows in a prefix of the build's own (the build runs the default
# configuration writer and the tests' discovery under it), with a server kept up for the build's
# many short runs and ended with the script.
source tests/windows/wine.sh
start_wine "$OUT"
trap stop_wine EXIT
game_start=$(date +%s)
# -O2 as the other builds (GCC 12 warns falsely of overlapping copies in std::string at -O3),
# and the symbols left out of the download.
cmake -S . -B "$OUT/game" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
  -DBASTIRON_WINDOWS_PREFIX="$PREFIX" -DBASTIRON_DATA_FROM="$NATIVE" -DBASTIRON_TESTS=$TESTS -DCMAKE_UNITY_BUILD=ON \
  >"$OUT/game-configure.log"
cmake --build "$OUT/game"
cmake --build "$OUT/game" --target bastiron_windows_package
cp "$OUT/game/Bastiron-windows-x64.zip" "$OUT/game/Bastiron-setup-x64.exe" "$OUT/"
echo "windows.sh: the game built and packed in $(($(date +%s) - game_start)) s"
ls -l "$OUT/Bastiron-windows-x64.zip" "$OUT/Bastiron-setup-x64.exe"
