// The game on the headless back end over the null media: no pictures, no fonts, no sound
// lengths. A build without SDL runs these tests alone, so the game library and the headless
// back end are shown to build, link and play with no media library at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/headless/NullMedia.h"
#include "tests/scenarios/LevelHarness.h"
#include "threats/LevelTable.h"

namespace bastiron {
namespace {

namespace fs = std::filesystem;

TEST(NullMediaGame, PlaysTheFirstSecondsOfALevel) {
  const fs::path folder = fs::temp_directory_path() / ("bastiron-nullmedia-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    testing::TestGame t(folder.string(), platform::CreateNullMedia());
    t.ws.SetUserDataFolder(folder.string());
    t.ws.autoAnswer = [](const std::string&, int, const std::string&) { return platform::MsgBoxResult::Ok; };
    GameState& s = t.state();
    s.BaseFrameInterval = 50;
    s.ControlMode = ControlMode::Option::KeysAndMouse;
    s.KeyLeft = "A";
    s.KeyMiddle = "S";
    s.KeyRight = "D";
    s.LevelNum = 0;
    StartGameVar(t.game);
    testing::OpenField(t);
    t.backend.quitAfterTick = 60 * 1000;

    const std::string clockBefore = t.main().LblTimeLeft->caption;
    int launched = 0;
    const int frames = testing::PlayUntil(t, [&](int frame) {
      for (const Entity& e : s.Entities[EntityKind::Icbm]) launched += e.Active;
      return frame >= 100;
    });
    EXPECT_EQ(frames, 100);
    EXPECT_GT(launched, 0) << "no enemy missile flew";
    EXPECT_NE(t.main().LblTimeLeft->caption, clockBefore) << "the level clock stood still";
    EXPECT_EQ(s.CityCount, 8);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace bastiron
