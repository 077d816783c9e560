// One libFuzzer target: BASTIRON_FUZZ_TARGET names the entry of FuzzEntries.h it drives.
// A wrong handling of the bytes is reported and ends the run like a crash.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzEntries.h"

namespace {
std::string (*Entry())(bastiron::fuzz::Bytes) {
  for (const auto& target : bastiron::fuzz::kTargets)
    if (std::string_view(target.name) == BASTIRON_FUZZ_TARGET) return target.run;
  std::fprintf(stderr, "no fuzz entry named %s\n", BASTIRON_FUZZ_TARGET);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto run = Entry();
  const std::string fault = run(bastiron::fuzz::Bytes(data, size));
  if (!fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", BASTIRON_FUZZ_TARGET, fault.c_str());
    std::abort();
  }
  return 0;
}
