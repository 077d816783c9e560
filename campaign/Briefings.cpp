// The briefing of each mission: the picture panel slides in over the closed status
// panel, shows the mission's picture and number, plays its music, types out its text
// and waits for a key, then slides away and the level opens.
#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "threats/LevelTable.h"
#include "world/FireControl.h"

namespace bastiron {

using platform::Control;
using platform::InputEvent;

namespace {

// How long one pass of the briefing's wait sleeps at most once the whole text is shown; a key
// or a timer falling due ends the sleep at once, so the wait can be long and cost the machine
// little.
constexpr std::uint32_t kIdleWaitMs = 100;

// A picture of the data folders; nullptr when it cannot be loaded (the caller keeps the old one).
platform::Picture LoadDataPicture(Game& g, const std::filesystem::path& relative) {
  return g.ws.GetMedia().LoadPicture(g.ws.DataPath(relative));
}

// The level's backdrop goes into the play field, from where the opening copies it into
// the drawing buffers. A missing picture leaves the previous backdrop.
void LoadPlayFieldPicture(Game& g, const std::filesystem::path& relative) {
  const platform::Picture picture = LoadDataPicture(g, relative);
  if (!picture) return;
  Control& field = g.PicMain();
  field.canvas.Fill(field.backColor);
  platform::BlendBlit(field.canvas, 0, 0, *picture, 0, 0, picture->Width(), picture->Height());
}

// One turn of the briefing's message handling. The main window stays locked for the
// whole briefing, so the window system gives none of its controls any input; the
// briefing panel holds the focus and takes the typed characters itself, so that a key
// that types a character ends the wait and nothing else on the window reacts. A finger
// landing anywhere and a game controller's Start are a touch or controller player's key.
platform::Sequence<> ServeBriefingPanel(Game& g, std::uint32_t waitMs) {
  auto& ws = g.ws;
  auto& backend = ws.GetBackend();
  Control& panel = *g.main.PicBriefPanel;
  if (waitMs) waitMs = ws.MsToNextTimer(waitMs);
  if (waitMs) co_await ws.Wait({platform::LoopWait::Kind::Events, waitMs});
  while (auto event = backend.PollInput()) {
    const bool panelHasKeys = g.main.Main.focus == &panel && ws.ActiveForm() == &g.main.Main;
    const bool tapOrStart = event->type == InputEvent::Type::TouchDown ||
                            (event->type == InputEvent::Type::KeyDown && event->key == platform::Key::PadStart);
    if ((event->type == InputEvent::Type::Char || tapOrStart) && panelHasKeys) {
      int character = tapOrStart ? ' ' : event->character;
      if (panel.onKeyPress) panel.onKeyPress(character);
    } else {
      co_await ws.HandleOneEvent(*event);
    }
  }
  co_await ws.HandleEvents();
}

}  // namespace

platform::Sequence<> Briefings(Game& g, int seqMode) {
  auto& s = g.state;
  auto& m = g.main;
  auto& c = *g.campaign;
  auto& ws = g.ws;
  Control& panel = *m.PicBriefPanel;

  ws.SetFocus(panel);
  s.GamePlay = PlayState::Sequence;
  g.LockMain(true);
  PinCursor(g);
  co_await ws.HandleEvents();

  for (;;) {
    if (seqMode == 1) {
      c.LblAnyKey->visible = false;
    } else {
      c.LblAnyKey->visible = true;
      StartGameVar(g);  // may move LevelNum on (the skipped training, the level select)
      const std::string n = std::to_string(s.LevelNum + 1);
      const platform::Picture picture = LoadDataPicture(
          g, s.LevelNum <= 9 ? datafiles::MissionPicture(s.LevelNum + 1) : datafiles::SpaceMissionPicture());
      if (picture) panel.picture = picture;
      c.LblMissionNum->caption = "Mission " + n;
      c.LblMissionNum->visible = true;
      StopMusic(g);
      PlayMusic(g, datafiles::MissionTrack(s.LevelNum + 1));
    }
    PlayEffect(g, datafiles::BriefingPanelOpens());
    co_await ws.SleepFor(5);
    while (panel.left < 0) {
      panel.left += 100;
      co_await SlideStep(g);
    }
    if (seqMode == 0) break;
    const bool gameEnded = co_await RunTally(g);
    if (gameEnded) co_return;  // the campaign is complete and the game has ended
    seqMode = 0;
  }

  LoadPlayFieldPicture(g, datafiles::Backdrop(s.LevelNum + 1));
  if (s.LevelNum >= 3 && s.LevelNum <= 8)
    SetGameCursor(g, datafiles::AttackCursor());
  else if (s.LevelNum >= 9)
    SetGameCursor(g, datafiles::Attack2Cursor());
  s.BriefText = BriefingText(s.LevelNum);

  // Type the text out a letter at a time until a key is pressed; the rest is then not shown.
  std::size_t shown = 0;
  s.BriefKeyHit = false;
  while (!s.BriefKeyHit && !ws.QuitRequested()) {
    const bool typing = shown < s.BriefText.size();
    if (typing) {
      ++shown;
      c.LblBriefText->caption = s.BriefText.substr(0, shown);
      PlayEffect(g, datafiles::BriefingLetter());
      co_await ws.SleepFor(15);
    }
    // The focus goes to the panel in the one instant the window is enabled; the window
    // ends the pass locked as it began, so nothing needs repainting for it.
    panel.enabled = true;
    m.Main.enabled = true;
    ws.SetFocus(panel);
    m.Main.enabled = false;
    PinCursor(g);
    co_await ServeBriefingPanel(g, typing ? 0 : kIdleWaitMs);
  }
  s.BriefKeyHit = false;
  PlayEffect(g, datafiles::BriefingPanelCloses());
  while (panel.left > kPanelOut) {
    panel.left -= 40;
    co_await SlideStep(g);
  }
  c.LblMissionNum->visible = false;
  c.LblBriefText->caption.clear();
  co_await OpenScreen(g);
}

}  // namespace bastiron
