#include "shell/Startup.h"

#include <filesystem>
#include <string>

#include "campaign/CampaignPanel.h"
#include "core/BuiltinPictures.h"
#include "core/ConfigFile.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Music.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Sound.h"
#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shell/DialogKit.h"
#include "shell/Dialogs.h"
#include "shell/Menus.h"
#include "world/FireControl.h"

namespace bastiron {

namespace MsgBoxStyle = platform::MsgBoxStyle;

namespace {

constexpr int kSplashWidth = 289, kSplashHeight = 258;

// Ends the program after a display message, before anything was changed.
[[noreturn]] void Terminate() { throw ProgramExit{1}; }

// The display mode: the game shows a 1024 by 768 screen. The window-system layer says
// whether it can show one (ours scales it to any display, so it always can) and restores
// whatever it changed at exit.
platform::Sequence<> CheckDisplay(Game& g) {
  auto& s = g.state;
  auto& backend = g.ws.GetBackend();
  platform::DisplayMode& saved = g.dialogs->SavedDisplayMode;
  saved = backend.CurrentDisplayMode();
  s.DisplayChanged = false;
  if (saved.width == platform::kScreenWidth) co_return;  // only the width is compared

  // The display record of our layer has no refresh rate, so one test stands for the
  // two of 75 and 60 Hz.
  platform::DisplayMode wanted = saved;
  wanted.width = platform::kScreenWidth;
  wanted.height = platform::kScreenHeight;
  wanted.bitsPerPixel = 16;
  if (!backend.TestDisplayMode(wanted)) {
    co_await g.ws.Ask(std::string("Warning! Your Screen Resolution is not 1024x768x16") + "\r\n" +
                          "Your system cannot run at 1024x768x16! This program will Terminate!",
                      MsgBoxStyle::Exclamation, "Error");
    Terminate();
  }
  s.DisplayChanged = true;
  s.DisplayChangeResult = backend.SetDisplayMode(wanted) ? 0 : -1;
  switch (s.DisplayChangeResult) {
    case 1:
      co_await g.ws.Ask("The computer must be restarted in order for the graphics mode to work", MsgBoxStyle::Question);
      Terminate();
    case -1:
      co_await g.ws.Ask("The display driver failed the specified graphics mode", MsgBoxStyle::Critical);
      Terminate();
    case -2: co_await g.ws.Ask("The graphics mode is not supported", MsgBoxStyle::Critical); Terminate();
    case -3: co_await g.ws.Ask("Unable to write settings to the registry", MsgBoxStyle::Critical); Terminate();
    case -4: co_await g.ws.Ask("An invalid set of flags was passed in", MsgBoxStyle::Critical); Terminate();
    default: break;
  }
}

platform::Picture MissileIcon(Game& g) { return g.ws.GetMedia().LoadPicture(g.ws.DataPath(datafiles::MissileIcon())); }

// The status displays of the main window and the status panel. The campaign's controls
// are found by name, so a control it does not have is simply left out.
void BuildStatusDisplays(Game& g) {
  auto& m = g.main;
  const platform::Picture missile = MissileIcon(g);

  for (int i = 0; i < 30; ++i) {
    if (platform::Control* icon = m.Main.Find("ImRemainMissile(" + std::to_string(i) + ")")) {
      icon->visible = false;
      icon->picture = missile;
    }
  }
  m.PicStatusConsole->left = 15360;
  m.PicBriefPanel->left = -9600;
  for (const char* name : {"LblRemainCity", "LblRemainMissile"})
    if (platform::Control* label = m.Main.Find(name)) label->width = 15;
  if (g.campaign->LblBriefText) g.campaign->LblBriefText->caption = "";

  for (auto* bank : {&m.ImLeftMissiles, &m.ImMiddleMissiles, &m.ImRightMissiles}) {
    for (int i = 0; i < 10; ++i) {
      platform::Control* icon = (*bank)[static_cast<std::size_t>(i)];
      icon->visible = true;
      icon->picture = missile;
      if (i > 0) icon->left = (*bank)[static_cast<std::size_t>(i - 1)]->left + icon->width;
      icon->ZOrderFront();
    }
  }
  for (platform::Control* label :
       {m.LblTimes[0], m.LblTimes[1], m.LblTimes[2], m.LblLeftCount, m.LblMiddleCount, m.LblRightCount})
    label->ZOrderFront();
  // Pictures and labels come to the front only among themselves: the status panel (the
  // curtain of the transitions) and the banner above it still cover them.
  m.PicBottom->ZOrderFront();
  m.ImBanner->ZOrderFront();
}

}  // namespace

std::string UserArrowCursorPath(const std::string& fromDesktop) {
  const std::string variable = "%SYSTEMROOT%";
  if (fromDesktop.compare(0, variable.size(), variable) == 0)
    return "c:\\windows" + fromDesktop.substr(variable.size());
  return fromDesktop;
}

// A save cut off (the game killed, the machine stopped) leaves its temporary file beside the
// player's file. Every save holds the folder's lock from its temporary file to the rename, so
// what is found while holding the lock is no other game's save under way.
platform::Sequence<> RemoveInterruptedSaves(Game& g) {
  for (const std::string& path : {ConfigFilePath(g), SettingsFilePath(g), LookFilePath(g)}) {
    const std::filesystem::path file = platform::PathOf(path);
    const std::string folder = platform::TextOf(file.parent_path());
    const auto lock = co_await platform::FolderLock::Take(g.ws, folder);
    if (lock->Held()) platform::RemoveInterruptedWrites(folder, platform::TextOf(file.filename()));
  }
}

void BuildFrmSplash(Game& g) {
  auto& splash = g.dialogs->FrmSplash;
  splash.caption = kMainCaption;
  splash.borderStyle = platform::BorderStyle::None;
  splash.showCaptionBar = false;
  splash.controlBox = false;
  splash.visible = false;
  splash.backColor = platform::Rgb(0, 0, 0);
  splash.picture = LoadBuiltinPicture(g.ws.GetMedia(), "FrmSplashL");
  splash.Move(dialogkit::Px((platform::kScreenWidth - kSplashWidth) / 2),
              dialogkit::Px((platform::kScreenHeight - kSplashHeight) / 2), dialogkit::Px(kSplashWidth),
              dialogkit::Px(kSplashHeight));
}

platform::Sequence<> StartUp(Game& g) {
  co_await CheckDisplay(g);
  g.state.UserArrowCursor = UserArrowCursorPath(g.ws.GetBackend().UserArrowCursor());
  g.ws.Show(g.dialogs->FrmSplash);
  g.ws.Refresh();
  g.ws.PlaySound(g.ws.DataPath(datafiles::Establishing()));
  co_await MainLoad(g);
}

platform::Sequence<> MainLoad(Game& g) {
  auto& s = g.state;
  auto& m = g.main;
  auto& ws = g.ws;

  s.Callsign = "Corvane";
  s.ChosenDifficulty = Difficulty::Slow;
  co_await ws.HandleEvents();
  s.MusicStatus = "        ";
  s.LevelNum = -1;
  s.GamePlay = PlayState::None;
  s.LevelSeconds = 60;

  SetGameCursor(g, datafiles::DefaultCursor());

  m.PicBottom->top = 1200;
  m.PicBottom->ZOrderFront();
  if (auto bottom = ws.GetMedia().LoadPicture(ws.DataPath(datafiles::StatusPanelPicture())))
    m.PicBottom->picture = bottom;
  m.ImBanner->ZOrderFront();

  g.random.Randomize(ws.GetTickCount());
  StopMusic(g);
  PlayMusic(g, datafiles::TitleTrack(Int(g.random.Next() * 4 + 1)));

  BuildStatusDisplays(g);

  co_await RemoveInterruptedSaves(g);
  co_await ReadStartupConfig(g);
  SetLook(g, ReadLookFile(LookFilePath(g)));

  ws.Show(g.dialogs->FrmSplash);
  ws.Refresh();
  ws.Show(m.Main);
  ws.Unload(g.dialogs->FrmSplash);
  ws.SetCaption(m.Main, m.Main.caption);
  m.Main.focus = m.PicMain;
}

platform::Sequence<> MainUnload(Game& g) {
  auto& s = g.state;
  PlayEffect(g, datafiles::GoingOffline());
  co_await g.ws.HandleEvents();
  // The player asked to leave: the window goes now, whatever the rest of the ending takes.
  g.ws.GetBackend().CloseWindow();
  StopMusic(g);
  g.ws.GetBackend().DrainEffects(1000);  // the farewell plays out before the window goes
  // The game's cursors belong to its own window, so there is no system arrow to give back;
  // a cursor file the desktop named is put back all the same.
  if (!s.UserArrowCursor.empty()) SetGameCursor(g, datafiles::FromText(s.UserArrowCursor));
  if (s.DisplayChanged) {
    g.ws.GetBackend().RestoreDisplayMode();
    s.DisplayChangeResult = 0;
  }
}

}  // namespace bastiron
