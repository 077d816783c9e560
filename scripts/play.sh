#!/usr/bin/env bash
# Installs what is missing, builds Bastiron and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_TESTS=OFF -DBASTIRON_BENCH=OFF
cmake --build build -j"$(nproc)" --target bastiron
exec ./build/bastiron
