#!/usr/bin/env bash
# Runs the end-to-end group again and again while both processors are loaded: a busy loop on one,
# the rest of the suite, over and over, on the other. A check that looks at the wrong moment or a
# run that shares something with another shows up here before it costs a hand-in.
# Usage: scripts/e2e-under-load.sh [runs, default 10] [build folder, default build-tests]
# Prints each run's result and its tests' times, then "N passed, N failed" for the runs.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=$(cd "${2:-build-tests}" && pwd) || exit 2
[ -x "$build/bastiron" ] || {
  echo "no game in $build: build it first (bash scripts/test.sh)" >&2
  exit 2
}
logs=$(mktemp -d)
echo "logs in $logs"

# The load, each in a process group of its own so that it ends with this script.
loaders=()
setsid bash -c 'while :; do :; done' &
loaders+=($!)
# The other tests (the two ctest runs share the build folder's log of the last run; the results
# here are read from each run's own output).
setsid bash -c "cd '$build' && while :; do ctest -E '^e2e[.]' -j1 --timeout 900 >/dev/null 2>&1; done" &
loaders+=($!)
stop_load() { for pid in "${loaders[@]}"; do kill -- "-$pid" 2>/dev/null; done; }
trap stop_load EXIT

passed=0 failed=0
for ((run = 1; run <= runs; run++)); do
  began=$SECONDS
  if (cd "$build" && ctest -R '^e2e[.]' -j10 --output-on-failure --timeout 900) >"$logs/run-$run.txt" 2>&1; then
    passed=$((passed + 1))
    echo "run $run: passed in $((SECONDS - began)) s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  else
    failed=$((failed + 1))
    echo "run $run: FAILED after $((SECONDS - began)) s; see $logs/run-$run.txt"
    grep -E "\*\*\*|FAIL" "$logs/run-$run.txt" | head -n 10
  fi
  grep -E "Test +#" "$logs/run-$run.txt" | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.*/  \1/'
done
echo "e2e under load: $passed passed, $failed failed"
((failed == 0))
