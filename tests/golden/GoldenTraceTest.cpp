// The golden traces: each scripted game, replayed from its stored input, gives the stored
// digests of its state and its screens, frame by frame. A change that keeps what the game does
// keeps them; one that means to change it records them anew:
//   BASTIRON_REWRITE_TRACES=1 ./build-tests/bastiron_tests --gtest_filter='GoldenTrace*'
// which plays each scenario with its reactive player and keeps the run only if its stored
// input replays to the same digests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/golden/GoldenTrace.h"

namespace bastiron::golden {
namespace {

std::string TracePath(const std::string& name) {
  return std::string(BASTIRON_SOURCE_DIR) + "/tests/golden/traces/" + name + ".trace";
}

class GoldenTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTrace, ReplaysToTheStoredDigestsFrameByFrame) {
  const std::string path = TracePath(GetParam());
  if (std::getenv("BASTIRON_REWRITE_TRACES")) {
    const Trace recorded = RecordScenario(GetParam());
    ASSERT_EQ(recorded.outcome.rfind("FAILED", 0), std::string::npos) << recorded.outcome;
    Trace replayed;
    const std::string report = ReplayAndCompare(GetParam(), recorded, &replayed);
    ASSERT_EQ(report, "") << "the scenario's input does not replay to its own run";
    std::ofstream(path, std::ios::binary) << WriteTrace(recorded);
    std::printf("%s: %s; %zu inputs, %zu records\n", GetParam().c_str(), recorded.outcome.c_str(),
                recorded.input.size(), recorded.records.size());
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no trace at " << path;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  Trace stored;
  std::string error;
  ASSERT_TRUE(ParseTrace(text, stored, error)) << path << ": " << error;
  Trace actual;
  EXPECT_EQ(ReplayAndCompare(GetParam(), stored, &actual), "")
      << path << " (recorded: " << stored.outcome << "; this run: " << actual.outcome << ")";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenTrace, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bastiron::golden
