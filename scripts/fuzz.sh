#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for a bounded time, starting from a copy of its seed corpus in
# tests/fuzz/corpus/<target>/. A crash, a hang, a sanitizer report or a wrongly handled file fails
# the run; the input that caused it is left in build-fuzz/crashes/<target>/ (add it to the seed
# corpus once the reader is mended, so the normal suite replays it).
#   FUZZ_SECONDS  time per target (default 25)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-25}"
jobs="${JOBS:-$(nproc)}"
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_FUZZ=ON \
  -DBASTIRON_TESTS=OFF -DBASTIRON_BENCH=OFF
cmake --build build-fuzz -j"$jobs" --target bastiron_fuzz
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=()
for seeds in tests/fuzz/corpus/*/; do
  target="$(basename "$seeds")"
  work="build-fuzz/corpus/$target"
  crashes="build-fuzz/crashes/$target"
  mkdir -p "$work" "$crashes"
  cp "$seeds"* "$work"/
  echo "== fuzz_$target for ${seconds}s"
  if ! "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" 2> "build-fuzz/fuzz_$target.log"; then
    tail -n 60 "build-fuzz/fuzz_$target.log"
    failed+=("$target")
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" "build-fuzz/fuzz_$target.log" || true
done
if ((${#failed[@]})); then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "all fuzz targets ran ${seconds}s without a fault"
