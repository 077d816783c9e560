# Sourced by the build and test scripts: how a build folder is configured and how its suite runs.

# configure FOLDER [cmake option ...]: configures a Ninja build folder of the sources here, as a unity
# build (the source files of a library compiled together in batches: a third less work). A folder
# that another generator made is made anew (CMake refuses to switch generators in place). Debugging
# information is kept to line tables (-g1): enough for every backtrace of a failed test or a sanitizer
# report, and a third less work for the compiler than full information.
configure() {
  local folder=$1
  shift
  if [ -f "$folder/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$folder/CMakeCache.txt"; then
    rm -rf "$folder"
  fi
  cmake -S . -B "$folder" -G Ninja -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@"
}

# run_suite [ctest option ...], in a build folder: the whole suite. Each test of the game takes
# one processor slot of cpu-slots.json, so no more of them run at once than there are processors,
# while the end-to-end runs, which mostly wait on the real clock, go on beside them. The longest
# tests start first (the times of the last run, or else those kept in tests/ctest-costs.txt), so
# no long test is left running alone at the end.
run_suite() {
  mkdir -p Testing/Temporary
  [ -s Testing/Temporary/CTestCostData.txt ] || cp ../tests/ctest-costs.txt Testing/Temporary/CTestCostData.txt
  ctest --output-on-failure -j"$(($(nproc) + 8))" --resource-spec-file cpu-slots.json --timeout 900 "$@"
}
