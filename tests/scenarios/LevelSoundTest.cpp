// What a player hears during whole levels: the scripted gunner defends missions 4, 8,
// 11, 15 and 19 and the headless sound log says which effects were asked for and which
// sounded. Every city or site lost, every aircraft down and every siren must be heard
// from its first to its last sample, whatever routine explosions and launches do.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "core/Game.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"

namespace bastiron {
namespace {

using testing::TestGame;

// The groups the table of heard effects is kept in, by the effect's file name.
std::string GroupOf(const std::string& path) {
  auto has = [&](const char* part) { return path.find(part) != std::string::npos; };
  if (has("explodespecial")) return "aircraft down";
  if (has("explodestructure")) return "city or site lost";
  if (has("siren")) return "siren";
  if (has("bonus")) return "crate";
  if (has("explode")) return "explosion";
  if (has("shoot") || has("speed")) return "launch";
  return "other";
}

struct Tally {
  int heard = 0, asked = 0, cut = 0;
};

// Parameter: the mission (from 1) and whether the original single voice is kept.
class LevelSound : public ::testing::TestWithParam<std::tuple<int, bool>> {
 protected:
  // Plays the mission to its all clear with the gunner.
  void PlayMission(int mission, bool singleVoice) {
    t.backend.SetSingleVoice(singleVoice);
    testing::PlayMissionWithGunner(t, mission);
  }

  std::map<std::string, Tally> Table() const {
    std::map<std::string, Tally> table;
    for (const auto& e : t.backend.SoundLog()) {
      if (e.what != "effect" && e.what != "joined" && e.what != "dropped") continue;
      Tally& row = table[GroupOf(e.path)];
      ++row.asked;
      row.heard += e.what != "dropped";
      row.cut += e.cut;
    }
    return table;
  }

  TestGame t;
};

TEST_P(LevelSound, KeySoundsAreHeardWhole) {
  const auto [mission, singleVoice] = GetParam();
  PlayMission(mission, singleVoice);
  for (const auto& [group, row] : Table())
    std::printf("mission %d, %s: %-18s heard %4d of %4d (cut short %d)\n", mission,
                singleVoice ? "one voice" : "voices", group.c_str(), row.heard, row.asked, row.cut);
  int key = 0, lost = 0;
  for (const auto& e : t.backend.SoundLog()) {
    const std::string group = GroupOf(e.path);
    if (group != "aircraft down" && group != "city or site lost" && group != "siren") continue;
    ++key;
    const bool whole = (e.what == "effect" || e.what == "joined") && !e.cut;
    lost += !whole;
    if (!singleVoice) {
      EXPECT_TRUE(whole) << e.path << " at " << e.tick << ": " << e.what << (e.cut ? ", cut" : "");
    }
  }
  if (mission >= 8) {
    EXPECT_GT(key, 0) << "the mission should bring aircraft or losses";
  }
  if (singleVoice && key > 3) {
    EXPECT_GT(lost, 0) << "the original feel drops effects while another plays";
  }
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelSound,
                         ::testing::Combine(::testing::Values(4, 8, 11, 15, 19), ::testing::Bool()),
                         [](const auto& info) {
                           return "Mission" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "OneVoice" : "Voices");
                         });

}  // namespace
}  // namespace bastiron
