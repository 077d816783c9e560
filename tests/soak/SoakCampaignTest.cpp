// Whole campaigns from the New Game dialog to the board, each under a scripted player,
// with the game's invariants checked after every frame and between the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "tests/soak/CampaignDriver.h"

namespace bastiron::soak {
namespace {

struct Case {
  const char* name;
  CampaignPlan plan;
  int firstMission;  // where the game must begin
};
// Test listings name a case by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SoakCampaign : public ::testing::TestWithParam<Case> {};

TEST_P(SoakCampaign, KeepsItsInvariantsToTheBoard) {
  const Case& c = GetParam();
  const CampaignResult r = PlayCampaign(c.plan);
  for (const Violation& v : r.violations) ADD_FAILURE() << Describe(v);
  EXPECT_EQ(r.droppedViolations, 0);
  EXPECT_TRUE(r.gameEnded);
  EXPECT_GE(r.levelsPlayed, 1);
  EXPECT_GT(r.shots, 0);
  ASSERT_FALSE(r.boxTitles.empty());
  if (c.plan.callsign.starts_with("KEEP ME WARM") || c.plan.callsign.starts_with("GREEN HILLTOP") ||
      c.plan.callsign.starts_with("CLOCKRATE")) {
    EXPECT_NE(std::find(r.boxTitles.begin(), r.boxTitles.end(), "Cheater, Cheater, Cheater"), r.boxTitles.end());
  }
  EXPECT_EQ(r.abandoned, c.plan.abandon ? c.plan.games - 1 : 0);
  const int lastMission = r.lastLevelNum == 100 ? 21 : r.lastLevelNum + 1;
  if (!c.plan.abandon) {
    EXPECT_EQ(lastMission - c.firstMission + 1, r.levelsPlayed) << "one level for every mission from the first";
  }
  std::printf("%s: %d levels, %ld frames, %d shots, score %.0f, last mission %d\n", c.name, r.levelsPlayed, r.frames,
              r.shots, r.score, lastMission);
}

CampaignPlan Plan(std::uint32_t seed, int difficulty, bool skip, const char* callsign, bool pauses = false,
                  bool keys = false) {
  CampaignPlan s;
  s.seed = seed;
  s.difficulty = difficulty;
  s.skip = skip;
  s.callsign = callsign;
  s.pauses = pauses;
  s.keys = keys;
  return s;
}

// Two games in one session, the first given up with Close Game.
CampaignPlan Twice(CampaignPlan s) {
  s.games = 2;
  s.abandon = true;
  return s;
}

INSTANTIATE_TEST_SUITE_P(Campaigns, SoakCampaign,
                         ::testing::Values(Case{"RookieFromTraining", Plan(11, 0, false, "Rookie One"), 1},
                                           Case{"SlowSkippingWithPauses", Plan(12, 1, true, "Slowpoke", true), 4},
                                           Case{"HardSkippingOnTheKeys", Plan(13, 2, true, "Hard Case", false, true),
                                                4},
                                           Case{"NinetyNineMissiles", Plan(14, 2, true, "KEEP ME WARM"), 4},
                                           Case{"LevelSelectSeventeen", Plan(15, 1, false, "GREEN HILLTOP 17"), 17},
                                           Case{"FrameRateCode", Plan(16, 0, true, "CLOCKRATE  40"), 4},
                                           Case{"GivenUpThenPlayedAgain", Twice(Plan(17, 1, true, "Twice")), 4}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The seed alone decides a campaign: replayed with the same seed it goes the same way to
// the frame, with another it goes its own way.
TEST(SoakSeed, DecidesTheCampaign) {
  auto play = [](std::uint32_t seed) { return PlayCampaign(Plan(seed, 2, false, "GREEN HILLTOP 21")); };
  const CampaignResult first = play(5), again = play(5), other = play(6);
  EXPECT_TRUE(first.violations.empty() && again.violations.empty() && other.violations.empty());
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.shots, first.shots);
  EXPECT_EQ(again.score, first.score);
  EXPECT_TRUE(other.frames != first.frames || other.score != first.score);
}

}  // namespace
}  // namespace bastiron::soak
