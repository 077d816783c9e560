// The main window as the player first sees it: every control in its place, the play
// field's top-left pixel at screen (24, 125), and a screenshot for review.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/PngWriter.h"
#include "platform/Toolkit.h"
#include "support/TestGame.h"

namespace bastiron {
namespace {

using testing::TestGame;

TEST(MainWindow, PlayFieldAndStatusBarStandWhereTheLayoutPutsThem) {
  TestGame t;
  t.ws.Show(t.main().Main);
  auto& m = t.main();
  EXPECT_EQ(m.PicMain->ScreenX(), 24);
  EXPECT_EQ(m.PicMain->ScreenY(), 125);
  EXPECT_EQ(m.PicMain->PixelWidth(), 969);
  EXPECT_EQ(m.PicMain->PixelHeight(), 505);
  EXPECT_EQ(m.ImBanner->ScreenY(), 37);  // under the caption bar and the menu bar
  EXPECT_EQ(m.ImStatusBack->ScreenY(), 37 + 592);
  EXPECT_EQ(m.LblTimeLeft->ScreenX(), 488);
  EXPECT_EQ(m.Main.caption, "Bastiron By Korvath");
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath");

  // A screenshot of the whole screen for review, with the status panel moved out of the way.
  m.PicBottom->top = 10440 + 20000;
  t.ws.Refresh();
  const auto& shot = t.backend.LastFrame();
  ASSERT_EQ(shot.Width(), 1024);
  ASSERT_EQ(shot.Height(), 768);
  // The play field shows blue until a background is loaded.
  EXPECT_EQ(shot.Pixel(24 + 400, 125 + 200) & 0xFFFFFF, platform::Rgb(0, 0, 255));
  std::filesystem::create_directories(std::string(BASTIRON_DATA_DIR) + "/screenshots");
  EXPECT_TRUE(platform::SavePng(shot, std::string(BASTIRON_DATA_DIR) + "/screenshots/main-window.png"));
}

// The status bar's labels hold the longest texts the game puts into them, in the faces the
// game really draws with: nothing is cut off at the label's edge.
TEST(MainWindow, StatusLabelsHoldTheirLongestTexts) {
  TestGame t;
  auto& m = t.main();
  platform::TextCache text(t.ws.GetMedia());
  const struct {
    const platform::Control* label;
    std::string caption;
  } cases[] = {
      {m.LblDifficulty, "Difficulty: Rookie   [10 FPS MAX]"},
      {m.LblDifficulty, "Difficulty: SLOW       [15 FPS MAX]"},
      {m.LblDifficulty, "Difficulty: Bring it on!   [20 FPS] "},
      {m.LblCallsign, "Commander: GREEN HILLTOP 21"},
      {m.LblLevel, "Level: 21"},
      {m.LblFPS, "FPS: 20 (Max)"},
  };
  for (const auto& c : cases) {
    const int width = text.Width(c.label->font, c.caption);
    EXPECT_LE(width, c.label->PixelWidth()) << c.label->Name() << " \"" << c.caption << "\"";
  }
}

}  // namespace
}  // namespace bastiron
