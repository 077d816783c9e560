#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for a bounded time, starting from a copy of its seed corpus in
# tests/fuzz/corpus/<target>/, as many at once as there are processors. A crash, a hang, a
# sanitizer report or a wrongly handled file fails the run; the input that caused it is left in
# build-fuzz/crashes/<target>/ (add it to the seed corpus once the reader is mended, so the
# normal suite replays it).
#   FUZZ_SECONDS  time per target (default 25)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-25}"
jobs="${JOBS:-$(nproc)}"
bash scripts/install-deps.sh
source scripts/build-lib.sh
data=()
[ -f build-tests/assets/art/BuiltinArtData.cpp ] && [ -d build-tests/music ] && data=(-DBASTIRON_DATA_FROM="$PWD/build-tests")
CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBASTIRON_FUZZ=ON \
  -DBASTIRON_TESTS=OFF -DBASTIRON_BENCH=OFF "${data[@]}"
cmake --build build-fuzz --target bastiron_fuzz
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# fuzz_one TARGET: one target's run; its log in build-fuzz/fuzz_TARGET.log, "failed" in
# build-fuzz/fuzz_TARGET.failed when it found something.
fuzz_one() {
  local target=$1 work="build-fuzz/corpus/$1" crashes="build-fuzz/crashes/$1"
  mkdir -p "$work" "$crashes"
  rm -f "build-fuzz/fuzz_$target.failed"
  cp "tests/fuzz/corpus/$target/"* "$work"/
  "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$work" 2>"build-fuzz/fuzz_$target.log" ||
    echo failed >"build-fuzz/fuzz_$target.failed"
}
export -f fuzz_one
export seconds
targets=()
for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'

failed=()
for target in "${targets[@]}"; do
  echo "== fuzz_$target for ${seconds}s"
  if [ -f "build-fuzz/fuzz_$target.failed" ]; then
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
