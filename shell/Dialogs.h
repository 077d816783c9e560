#pragma once
// The shell's dialog windows. Each dialog is built once and lives as long as the game;
// opening one runs its load steps, closing it unloads it (the next opening starts afresh).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/ControlMode.h"
#include "platform/Controls.h"
#include "platform/WindowSystem.h"

namespace bastiron {

class Game;

// The new-game dialog.
struct FrmNewControls {
  platform::Control* TxtName = nullptr;
  platform::Control* OptEasy = nullptr;
  platform::Control* OptMed = nullptr;
  platform::Control* OptHard = nullptr;
  platform::Control* ChSkip = nullptr;
  platform::Control* CmdGo = nullptr;
  platform::Control* CmdCancel = nullptr;
};

// The control configuration dialog.
struct FrmConfigControls {
  platform::Control* OptKeysAndMouse = nullptr;
  platform::Control* OptKeysOnly = nullptr;
  platform::Control* OptMouseOnly = nullptr;
  platform::Control* FrameKey = nullptr;
  platform::Control* LblLeftKey = nullptr;
  platform::Control* LblMiddleKey = nullptr;
  platform::Control* LblRightKey = nullptr;
  platform::Control* TxtLeftKey = nullptr;
  platform::Control* TxtMiddleKey = nullptr;
  platform::Control* TxtRightKey = nullptr;
  platform::Control* LblDescription = nullptr;
  platform::Control* CmdReset = nullptr;
  platform::Control* CmdCancel = nullptr;
  platform::Control* CmdOK = nullptr;
  // The values found when the dialog was opened (Cancel puts them back).
  ControlMode ControlModeBack;
  std::string KeyLeftBack, KeyMiddleBack, KeyRightBack;
  int ConflictFound = 0;
};

// The help dialog.
struct FrmHelpControls {
  platform::Control* ListTopic = nullptr;
  platform::Control* TxtAnswer = nullptr;
};

// The About dialog and its animation.
struct FrmAboutControls {
  platform::Control* TxtAbout = nullptr;
  platform::Control* ImMascot = nullptr;
  platform::Control* ImStrangerPortrait = nullptr;
  platform::Control* LblVersion = nullptr;
  platform::Control* LblTitle = nullptr;
  platform::Control* CmdOK = nullptr;
  platform::Control* CmdCredit = nullptr;
  platform::Control* CmdRequirements = nullptr;
  std::unique_ptr<platform::Timer> TimerMascot;
  std::filesystem::path stem;  // the animation shown: datafiles::MascotCalm() or MascotAngry()
  int frame = 0;
  int lastFrame = 1;
};

struct Dialogs {
  platform::Form FrmSplash{"FrmSplashL"};
  platform::Form FrmNew{"FrmNew"};
  platform::Form FrmConfig{"FrmConfig"};
  platform::Form FrmHelp{"FrmHelp"};
  platform::Form FrmAbout{"FrmAbout"};

  FrmNewControls New;
  FrmConfigControls Config;
  FrmHelpControls Help;
  FrmAboutControls About;

  // The display mode in force when the program started (the splash window's record).
  platform::DisplayMode SavedDisplayMode;
};

// Opens a dialog as every menu command does: the "open" sound, the dialog loaded and shown,
// the main window disabled.
platform::Sequence<> OpenDialog(Game& g, platform::Form& dialog);
// What every dialog does when it closes: the main window is enabled and shown again.
void ReturnToMain(Game& g, const platform::Form& closing);
// Closes (unloads) a dialog; its unload enables and shows the main window.
void CloseDialog(Game& g, platform::Form& dialog);

// --- the new-game dialog ---
void BuildFrmNew(Game& g);
void FrmNew_Load(Game& g);
platform::Sequence<> FrmNew_OptEasy_Click(Game& g);
platform::Sequence<> FrmNew_OptMed_Click(Game& g);
platform::Sequence<> FrmNew_CmdGo_Click(Game& g);
void FrmNew_CmdCancel_Click(Game& g);
// The callsign codes: what a typed callsign does to the game's settings.
struct CallsignCode {
  bool clockRate = false;     // "CLOCKRATE " + a number in the last three characters
  int frameInterval = 0;      //   the frame interval it asks for
  bool keepMeWarm = false;    // "KEEP ME WARM": 99 missiles per launcher
  bool greenHilltop = false;  // "GREEN HILLTOP " + a mission 3 to 21 in the last two characters
  int startMission = 0;       //   the mission it starts at
};
CallsignCode ParseCallsignCode(const std::string& typed);

// --- the control configuration dialog ---
void BuildFrmConfig(Game& g);
void FrmConfig_Load(Game& g);
// Whether a character code is a letter "A" to "Z" or "a" to "z".
bool IsAllowed(int code);
platform::Sequence<> CheckConflicts(Game& g);
void FrmConfig_SelectMode(Game& g, platform::Control* option);
// A character typed into one of the key boxes (0 left, 1 middle, 2 right).
void FrmConfig_KeyPress(Game& g, int box, int& character);
platform::Sequence<> FrmConfig_KeyLostFocus(Game& g, int box);
platform::Sequence<> FrmConfig_CmdOK_Click(Game& g);
void FrmConfig_CmdCancel_Click(Game& g);
void FrmConfig_CmdReset_Click(Game& g);

// --- help and About ---
void BuildFrmHelp(Game& g);
void BuildFrmAbout(Game& g);
void FrmHelp_ListTopic_Click(Game& g);
void FrmAbout_Load(Game& g);
void FrmAbout_TimerMascot_Timer(Game& g);
void FrmAbout_ImMascot_DblClick(Game& g);
platform::Sequence<> FrmAbout_CmdCredit_Click(Game& g);
platform::Sequence<> FrmAbout_CmdRequirements_Click(Game& g);
// The help topics and their answers, in list order.
constexpr int kHelpTopics = 12;
const char* HelpTopic(int index);
const char* HelpAnswer(int index);
// The first text of the answer box.
extern const char* const kHelpIntro;

}  // namespace bastiron
