#!/usr/bin/env bash
# Installs what the browser's build of Bastiron needs on Debian 12, on top of
# install-deps.sh (the native build, whose generators make the game's data): Emscripten,
# the stb headers, the Ogg Vorbis encoder, fontTools (the page's fonts are cut down to the
# characters the game shows) and node. With --test also Chromium and the page
# test's npm packages (tests/web/package-lock.json, installed with npm ci).
# Safe to run again: apt-get and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

PACKAGES=(emscripten libstb-dev vorbis-tools fonttools nodejs npm)
if [ "${1:-}" = "--test" ]; then
  PACKAGES+=(chromium)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node installed by other means than Debian's package serves as well.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

if [ "${1:-}" = "--test" ] && ! (cd tests/web && npm ls --silent puppeteer-core >/dev/null 2>&1); then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
