#include "shell/Menus.h"

#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/BuiltinPictures.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "shell/Dialogs.h"
#include "shell/Startup.h"
#include "world/FrameLoop.h"

namespace bastiron {

namespace MsgBoxResult = platform::MsgBoxResult;
namespace MsgBoxStyle = platform::MsgBoxStyle;

void AttachMenus(Game& g) {
  auto& m = g.main;
  m.MnuNew1->onClick = [&g] { g.ws.Start(MnuNew1_Click(g)); };
  m.MnuClose->onClick = [&g] { g.ws.Start(MnuClose_Click(g)); };
  m.MnuScore1->onClick = [&g] { g.ws.Start(MnuScore1_Click(g)); };
  m.MnuExit1->onClick = [&g] { g.ws.Start(MnuExit1_Click(g)); };
  m.MnuSound1->onClick = [&g] { MnuSound1_Click(g); };
  m.MnuMusic1->onClick = [&g] { MnuMusic1_Click(g); };
  m.MnuColourBlind->onClick = [&g] { g.ws.Start(MnuColourBlind_Click(g)); };
  m.MnuClassicLook->onClick = [&g] { g.ws.Start(MnuClassicLook_Click(g)); };
  m.MnuConfig1->onClick = [&g] { g.ws.Start(MnuConfig1_Click(g)); };
  m.MnuHelpTopics->onClick = [&g] { g.ws.Start(MnuHelpTopics_Click(g)); };
  m.MnuAbout1->onClick = [&g] { g.ws.Start(MnuAbout1_Click(g)); };
  // Opening the Game, Settings or Help menu only makes its little noise.
  g.ws.onMenuOpen = [&g](platform::MenuItem&) { PlayEffect(g, datafiles::MenuOpens()); };
}

platform::Sequence<> MnuNew1_Click(Game& g) { return OpenDialog(g, g.dialogs->FrmNew); }

platform::Sequence<> MnuClose_Click(Game& g) {
  auto& m = g.main;
  PlayEffect(g, datafiles::DialogOpens());
  const int answer = co_await g.ws.Ask("Are you sure you want to close the current game?",
                                       MsgBoxStyle::Question | MsgBoxStyle::YesNo, "Close");
  if (answer != MsgBoxResult::Yes) co_return;
  g.state.GamePlay = PlayState::None;
  EndPlay(g);  // the paused game's play goes
  co_await CloseScreen(g);
  m.MnuClose->enabled = false;
  m.MnuNew1->enabled = true;
  g.ws.SetCaption(m.Main, kMainCaption);
}

platform::Sequence<> MnuScore1_Click(Game& g) { return OpenHighScores(g); }

platform::Sequence<> MnuExit1_Click(Game& g) {
  co_await MainUnload(g);
  throw ProgramExit{0};
}

platform::Sequence<> MnuConfig1_Click(Game& g) { return OpenDialog(g, g.dialogs->FrmConfig); }

platform::Sequence<> MnuHelpTopics_Click(Game& g) { return OpenDialog(g, g.dialogs->FrmHelp); }

platform::Sequence<> MnuAbout1_Click(Game& g) { return OpenDialog(g, g.dialogs->FrmAbout); }

namespace {
// A choice of look switched from the menu is kept for the next session (a file that cannot be
// written leaves it for this one).
platform::Sequence<> SwitchLook(Game& g, bool Look::*choice) {
  Look look = g.look;
  look.*choice = !(look.*choice);
  SetLook(g, look);
  const std::string path = LookFilePath(g);
  const auto lock = co_await platform::FolderLock::Take(g.ws, platform::FolderOfFile(path));
  WriteLookFile(path, look);
}
}  // namespace

platform::Sequence<> MnuColourBlind_Click(Game& g) { return SwitchLook(g, &Look::colourBlind); }
platform::Sequence<> MnuClassicLook_Click(Game& g) { return SwitchLook(g, &Look::classic); }

namespace {
// Every label of a window and of the panels on it.
void EdgeLabels(platform::Control& c, bool edged) {
  if (c.Kind() == platform::ControlKind::Label) c.edged = edged;
  for (const auto& child : c.Children()) EdgeLabels(*child, edged);
}
}  // namespace

void SetLook(Game& g, const Look& look) {
  const bool friendlyBefore = g.look.colourBlind, classicBefore = g.look.classic;
  g.look = look;
  // Colour-blind friendly: the lamps of the side strips, the status bar and the banner's strip in
  // colours that stay apart without red and green, each kind of lamp with a shape of its own.
  auto& m = g.main;
  if (look.colourBlind != friendlyBefore) {
    auto& media = g.ws.GetMedia();
    const char* friendly = look.colourBlind ? "Friendly" : "";
    for (auto [image, name] : {std::pair{m.ImLeftSlider, "ImLslider"}, std::pair{m.ImRightSlider, "ImRslider"},
                               std::pair{m.ImStatusBack, "ImBackB"}, std::pair{m.PicSlider, "PicSlider"}})
      if (auto picture = LoadBuiltinPicture(media, std::string(name) + friendly)) image->picture = picture;
  }
  // Colour-blind friendly: the reds of the texts turn to a colour apart from the greens beside them.
  if (look.colourBlind != friendlyBefore || (look.colourBlind && look.classic != classicBefore)) {
    if (look.colourBlind) {
      g.ws.labelInk = [classic = look.classic](platform::Color c) { return FriendlyTextColour(c, classic); };
    } else {
      g.ws.labelInk = nullptr;
    }
    g.ws.Invalidate();
  }
  g.main.MnuColourBlind->checked = look.colourBlind;
  g.main.MnuClassicLook->checked = look.classic;
  // In the new look every text of the main window, its panels and the About dialog's title
  // stands on an edge that sets it apart from the pictures behind it, whatever its colour.
  EdgeLabels(g.main.Main, !look.classic);
  if (g.dialogs && g.dialogs->About.LblTitle) g.dialogs->About.LblTitle->edged = !look.classic;
  // The briefing's small text larger in the new look, as large as every briefing fits.
  if (g.campaign && g.campaign->LblBriefText)
    g.campaign->LblBriefText->font.size = look.classic ? kBriefTextPoints : BriefTextPointsThatFit(g);
  // The board's OK button is dark green: its text black reads 4.1:1 on it, white 5.1:1.
  if (g.campaign && g.campaign->CmdOK)
    g.campaign->CmdOK->foreColor = look.classic ? platform::Rgb(0, 0, 0) : platform::Rgb(255, 255, 255);
}

}  // namespace bastiron
