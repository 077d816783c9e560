#!/usr/bin/env bash
# Installs everything Bastiron needs to build, generate its data, run and test
# on Debian 12. Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libfreetype-dev libx11-dev
  libcairo2-dev libgif-dev libjpeg62-turbo-dev libpng-dev
  libfluidsynth-dev fluid-soundfont-gm vorbis-tools
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fonts-comic-neue
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-utils imagemagick libx11-dev
  # bench/realwindow.sh draws the pointer into its screenshots through XFixes.
  libxfixes-dev
  dpkg-dev file desktop-file-utils appstream lintian
  # SDL draws a window's title bar on Wayland only with this plugin (it is a recommendation,
  # which --no-install-recommends leaves out): without it the window has no frame at all.
  libdecor-0-plugin-1-cairo
  # The end-to-end tests on real desktops: a window manager and a Wayland compositor.
  openbox weston wmctrl
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
