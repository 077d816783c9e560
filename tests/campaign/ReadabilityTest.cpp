// Every text the player must read stands 4.5:1 from what lies behind it, on every screen of the
// game, in the new look: the play screen, the briefing, the tally, the dialogs, the board, a
// message box and the menus. Where the design gives a text its colour, the look gives it an edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/Input.h"
#include "platform/PngWriter.h"
#include "shell/Menus.h"
#include "tests/campaign/CampaignFixture.h"
#include "tests/scenarios/Gunner.h"
#include "tests/support/TextContrast.h"
#include "threats/LevelTable.h"

namespace bastiron::testing {
namespace {

class Readability : public CampaignTest, public ::testing::WithParamInterface<Look> {
 protected:
  platform::Surface Screen() {
    platform::Surface screen;
    t.ws.Compose(screen);
    return screen;
  }
  // Measures the screen as it is now; `name` says which screen it is.
  void Measure(const std::string& name) {
    const platform::Surface screen = Screen();
    if (const char* dir = std::getenv("BASTIRON_READABILITY_SHOTS")) {
      // bench/screens.sh lays these out side by side, one look a column.
      std::string file = (GetParam().colourBlind ? "colour-blind/" : "new/") + name + ".png";
      std::replace(file.begin(), file.end(), ' ', '-');
      std::filesystem::create_directories((std::filesystem::path(dir) / file).parent_path());
      platform::SavePng(screen, (std::filesystem::path(dir) / file).string());
    }
    for (const TextRim& rim : MeasureScreen(t.ws)) {
      report += name + ": " + rim.what + " " + std::to_string(rim.clear) + "/" + std::to_string(rim.pixels);
      if (rim.clear < rim.pixels)
        report += " weakest " + std::to_string(rim.weakest).substr(0, 4) + " at (" + std::to_string(rim.weakX) + ", " +
                  std::to_string(rim.weakY) + ")";
      report += "\n";
      if (rim.clear < rim.pixels) weak += name + ": " + rim.what + ";\n";
    }
    screens.insert(name);
  }
  void ClickAt(int x, int y) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::MouseDown;
    e.button = 1;
    e.x = x;
    e.y = y;
    t.ws.HandleInput(e);
    e.type = platform::InputEvent::Type::MouseUp;
    t.ws.HandleInput(e);
  }
  void OpenMenu(int index) {
    const auto titles = platform::MenuTitleRects(*std::make_unique<platform::TextCache>(t.ws.GetMedia()), m().Main);
    const platform::ScreenRect r = titles[static_cast<std::size_t>(index)];
    ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  }

  std::string report, weak;
  std::set<std::string> screens;
};

TEST_P(Readability, EveryTextOnEveryScreenStandsOut) {
  SetLook(g(), GetParam());
  t.backend.quitAfterTick = 3600 * 1000;
  bool briefed = false;
  int briefedLevel = -1;
  int waitsInTally = 0;
  t.backend.onWait = [&](platform::HeadlessBackend& b) {
    const auto& text = c().LblBriefText->caption;
    const bool briefing = m().PicBriefPanel->left == 0;
    if (briefing && !text.empty() && text == s().BriefText && briefedLevel != s().LevelNum) {
      briefedLevel = s().LevelNum;
      if (!briefed) Measure("briefing");
      briefed = true;
      b.ScheduleKey(b.TickCount() + 5, 'K');
    }
    if (m().LblStart->visible && m().LblStart->caption == "2" && !screens.contains("countdown")) Measure("countdown");
    // The tally as its rows, counts and messages come in, a few times while its console is in.
    if (m().PicStatusConsole->left == 9920 && ++waitsInTally % 40 == 0 && waitsInTally <= 400) Measure("tally");
  };
  Gunner gunner{t};
  int frame = 0;
  g().afterFrame = [&] {
    ++frame;
    gunner.AfterFrame(frame);
    if (frame == 160) Measure("play");
    if (s().LevelNum > 0) s().GamePlay = PlayState::PauseAsked;
  };
  m().MnuNew1->onClick();
  auto& n = g().dialogs->New;
  n.TxtName->caption = "Pilot";
  n.ChSkip->value = 0;
  Measure("new game");
  n.CmdGo->onClick();
  t.backend.onWait = nullptr;
  g().afterFrame = nullptr;

  // A question in a message box, answered No.
  t.ws.autoAnswer = nullptr;
  t.backend.onWait = [&](platform::HeadlessBackend& b) {
    if (t.ws.Forms().back()->Name() != "MsgBox" || screens.contains("message box")) return;
    Measure("message box");
    b.ScheduleKey(b.TickCount() + 5, 0x1B);
  };
  g().ws.RunToEnd(MnuClose_Click(g()));
  t.backend.onWait = nullptr;
  OpenMenu(1);
  Measure("settings menu");
  t.ws.CloseMenu();
  g().ws.RunToEnd(MnuConfig1_Click(g()));
  Measure("control config");
  CloseDialog(g(), g().dialogs->FrmConfig);
  g().ws.RunToEnd(MnuHelpTopics_Click(g()));
  g().dialogs->Help.ListTopic->listIndex = 0;
  FrmHelp_ListTopic_Click(g());
  Measure("help");
  CloseDialog(g(), g().dialogs->FrmHelp);
  g().ws.RunToEnd(MnuAbout1_Click(g()));
  Measure("about");
  CloseDialog(g(), g().dialogs->FrmAbout);
  g().ws.RunToEnd(MnuScore1_Click(g()));
  Measure("board");

  EXPECT_EQ(screens.size(), 11u) << report;
  EXPECT_TRUE(weak.empty()) << weak << "\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Looks, Readability, ::testing::Values(Look{}, Look{.colourBlind = true}),
                         [](const auto& info) { return info.param.colourBlind ? "ColourBlindFriendly" : "New"; });

// The briefing's text is drawn larger in the new look, and every mission's briefing still fits
// its label, in either look.
TEST(ReadableBriefing, EveryBriefingFitsItsLabelInEitherLook) {
  TestGame t;
  platform::TextCache text(t.ws.GetMedia());
  const platform::Control& label = *t.game.campaign->LblBriefText;
  for (bool classic : {true, false}) {
    SetLook(t.game, Look{.classic = classic});
    for (int level = 0; level < kLevels; ++level) {
      const auto lines = platform::WrapText(text, label.font, BriefingText(level), label.PixelWidth(), false);
      EXPECT_LE(static_cast<int>(lines.size()) * text.LineHeight(label.font), label.PixelHeight())
          << "mission " << level + 1 << (classic ? " classic" : " new look") << ", " << lines.size() << " lines";
    }
  }
}

// The dialogs' theme draws menus, fields, selections and tooltips on plain faces: each text colour
// on its face.
TEST(ReadableTheme, EveryTextColourStandsOutFromItsFace) {
  using namespace platform;
  struct Pair {
    const char* what;
    Color text, face;
  };
  for (const Pair& p : {Pair{"labels, buttons and menus", Classic::Text, Classic::Face},
                        Pair{"a lit menu item, a selection", Classic::HighlightText, Classic::Highlight},
                        Pair{"text in a field", Classic::WindowText, Classic::Window},
                        Pair{"a tooltip", Classic::InfoText, Classic::InfoBack},
                        Pair{"a caption where it starts", Classic::CaptionText, Classic::CaptionLeft}})
    EXPECT_GE(ContrastRatio(p.text, p.face), 4.5) << p.what;
}

}  // namespace
}  // namespace bastiron::testing
