// The new-game dialog: callsign, difficulty and the skip choice, remembered in the
// settings file; the three callsign codes; and the start of a game.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "campaign/Campaign.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "shell/DialogKit.h"
#include "shell/Dialogs.h"
#include "world/FireControl.h"

namespace bastiron {

using namespace dialogkit;
namespace MsgBoxResult = platform::MsgBoxResult;
namespace MsgBoxStyle = platform::MsgBoxStyle;

namespace {

constexpr const char* kCrLf = "\r\n";

// Reaches through g.dialogs, so the dialogs must exist before any function of the form runs.
FrmNewControls& NewGameControls(Game& g) { return g.dialogs->New; }

// Marks one option of the difficulty group as chosen (without running its handler).
void Choose(Game& g, platform::Control* option) {
  auto& c = NewGameControls(g);
  // A chosen option holds -1 and the others 0, so at most one is ever marked. Passing nullptr
  // matches none of the three and clears the group.
  for (platform::Control* o : {c.OptEasy, c.OptMed, c.OptHard}) o->value = o == option ? -1 : 0;
}

// Selecting an option the way a click does: marked, then its handler runs (its question comes
// once the dialog's load is done, before the dialog shows).
void Select(Game& g, platform::Control* option) {
  // The mark comes first, because the handler may move it to OptHard when the player answers No.
  // OptHard has no question, so selecting it starts nothing.
  Choose(g, option);
  auto& c = NewGameControls(g);
  if (option == c.OptEasy) g.ws.Start(FrmNew_OptEasy_Click(g));
  if (option == c.OptMed) g.ws.Start(FrmNew_OptMed_Click(g));
}

// A number in a piece of the typed text, blanks allowed around it.
bool NumberIn(const std::string& text, double& out) { return platform::ParseNumberField(text, out); }

// rfind with position 0 can match only at the very start, so the rest of the text is not searched.
bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The prefixes are matched in capitals and from the first character; text that fits none of them
// returns the code as it was constructed. Each number is cut from the end of the text, blanks
// included: "CLOCKRATE 50" yields " 50" and so 50, "GREEN HILLTOP 7" yields " 7" and so 7.
CallsignCode ParseCallsignCode(const std::string& typed) {
  CallsignCode code;
  double n = 0;
  // The prefix test must stay in front of substr: it guarantees at least ten characters, so size()
  // - 3 cannot wrap below zero on a short callsign.
  if (BeginsWith(typed, "CLOCKRATE ") && NumberIn(typed.substr(typed.size() - 3), n)) {
    code.clockRate = true;
    // Three characters can write a number beyond the integers ("9e9"): it asks for the longest interval there is.
    code.frameInterval = Round(std::clamp(n, static_cast<double>(std::numeric_limits<int>::min()),
                                          static_cast<double>(std::numeric_limits<int>::max())));
  } else if (BeginsWith(typed, "KEEP ME WARM")) {
    // Only the beginning counts here; whatever follows these words is ignored.
    code.keepMeWarm = true;
  } else if (BeginsWith(typed, "GREEN HILLTOP ") && NumberIn(typed.substr(typed.size() - 2), n) && n > 2 && n < 22) {
    // The bounds in the test above are exclusive, so the whole numbers accepted run from 3 to 21.
    // "GREEN HILLTOP 2" is taken as an ordinary callsign.
    code.greenHilltop = true;
    code.startMission = Round(n);
  }
  return code;
}

// Creates the controls and stores their pointers in g.dialogs->New, where the load and click
// handlers find them. The lambdas hold g by reference, so the form must not be used after the game
// object is gone. The player's own values are filled in later, by FrmNew_Load.
void BuildFrmNew(Game& g) {
  auto& form = g.dialogs->FrmNew;
  auto& c = NewGameControls(g);
  SetUpDialog(form, "New Game", 342, 272);

  Control* callsign = Place(form, ControlKind::Frame, "FraCallsign", 12, 8, 312, 56, "CallSign");
  c.TxtName = Place(*callsign, ControlKind::TextBox, "TxtName", 12, 22, 288, 22);
  c.TxtName->maxLength = kCallsignLength;
  c.TxtName->font = DialogFont(9.75, true);
  c.TxtName->toolTip = "Please INPUT Your I.D. Commander";
  c.TxtName->tabIndex = 0;

  Control* difficulty = Place(form, ControlKind::Frame, "FraDifficulty", 12, 72, 312, 98, "Difficulty");
  c.OptEasy = Place(*difficulty, ControlKind::OptionButton, "OptEasy", 16, 20, 284, 20, "Rookie   [10 FPS MAX]");
  c.OptEasy->toolTip = "SISSY!";
  c.OptMed = Place(*difficulty, ControlKind::OptionButton, "OptMed", 16, 44, 284, 20, "SLOW       [15 FPS MAX]");
  c.OptMed->toolTip = "1337 = Elite ...";
  c.OptHard = Place(*difficulty, ControlKind::OptionButton, "OptHard", 16, 68, 284, 20, "Bring it on!   [20 FPS] ");
  c.OptHard->toolTip = "Hard mode, can you handle it? [20 FPS MAX]";
  c.OptEasy->tabIndex = 1;
  c.OptMed->tabIndex = 2;
  c.OptHard->tabIndex = 3;

  c.ChSkip = Place(form, ControlKind::CheckBox, "ChSkip", 18, 178, 300, 20, "Skip Introduction missions");
  c.ChSkip->toolTip = "skips mission 1, 2, and 3";
  c.ChSkip->value = 1;
  c.ChSkip->tabIndex = 4;

  c.CmdGo = Place(form, ControlKind::Button, "CmdGo", 12, 208, 150, 32, "Lock and Load");
  c.CmdGo->font = DialogFont(9.75, true);
  c.CmdGo->toolTip = "Letsa GO";
  c.CmdGo->isDefault = true;
  c.CmdGo->tabIndex = 5;
  c.CmdCancel = Place(form, ControlKind::Button, "CmdCancel", 174, 208, 150, 32, "Abort! Abort!");
  c.CmdCancel->font = DialogFont(9.75, true);
  c.CmdCancel->toolTip = "Cancel";
  c.CmdCancel->tabIndex = 6;
  c.CmdCancel->isCancel = true;  // Escape

  // Runs at each load of the form, so the fields start from the settings file and not from what
  // was left in them.
  form.onLoad = [&g] { FrmNew_Load(g); };
  // Only Rookie and SLOW get a click handler, since only they ask a question; OptHard needs none.
  c.OptEasy->onClick = [&g] { g.ws.Start(FrmNew_OptEasy_Click(g)); };
  c.OptMed->onClick = [&g] { g.ws.Start(FrmNew_OptMed_Click(g)); };
  // Keeps the state in step while the dialog is open; FrmNew_CmdGo_Click reads the box once more
  // when the game starts.
  c.ChSkip->onClick = [&g] { g.state.SkipTraining = NewGameControls(g).ChSkip->value != 0; };
  c.CmdGo->onClick = [&g] { g.ws.Start(FrmNew_CmdGo_Click(g)); };
  c.CmdCancel->onClick = [&g] { FrmNew_CmdCancel_Click(g); };
}

// Fills the dialog from the settings file, or with defaults when it cannot be read. Restoring goes
// through Select, so a remembered Rookie or SLOW asks its question again each time the dialog
// opens.
void FrmNew_Load(Game& g) {
  auto& c = NewGameControls(g);
  auto& s = g.state;
  // Clears the group first: if the saved mode is none of the three difficulties below, no option
  // stays marked from an earlier opening.
  Choose(g, nullptr);
  const auto settings = ReadSettingsFile(SettingsFilePath(g));
  if (settings) {
    s.Callsign = settings->callsign;
    s.ChosenDifficulty = DifficultyOf(settings->diffMode);
    c.ChSkip->value = settings->skip;
    c.TxtName->caption = s.Callsign;
    if (s.ChosenDifficulty == Difficulty::BringItOn)
      Select(g, c.OptHard);
    else if (s.ChosenDifficulty == Difficulty::Slow)
      Select(g, c.OptMed);
    else if (s.ChosenDifficulty == Difficulty::Rookie)
      Select(g, c.OptEasy);
  } else {
    // Without settings the dialog offers SLOW and skips the introduction; nothing is written until
    // the player starts a game.
    s.Callsign = "Corvane";
    c.TxtName->caption = s.Callsign;
    Select(g, c.OptMed);
    c.ChSkip->value = 1;
  }
  // The callsign comes selected, so that typing a new one replaces it.
  c.TxtName->selStart = static_cast<int>(c.TxtName->caption.size());
  // The selection runs backwards from the end of the text: "Corvane" gives selStart 7 and
  // selLength -7, which covers all seven letters.
  c.TxtName->selLength = -c.TxtName->selStart;
  g.dialogs->FrmNew.focus = c.TxtName;
}

// Yes keeps Rookie as already marked; No moves the mark to OptHard. The move uses Choose, so it
// sets off no further handler.
platform::Sequence<> FrmNew_OptEasy_Click(Game& g) {
  const std::string text = std::string("Are you a sissy? cos that's what you're behaving like, ") + kCrLf +
                           " fps will be capped at 10 fps cos you're SLOW! " + "click no to select REAL SPEED";
  const int answer = co_await g.ws.Ask(text, MsgBoxStyle::YesNo, "You SISSY!!");
  if (answer == MsgBoxResult::No) {
    Choose(g, NewGameControls(g).OptHard);
    co_await g.ws.Ask("THAT'S MORE LIKE IT!", MsgBoxStyle::OkOnly);
  }
}

// Works as the Rookie question does: the option is already marked while the message waits, and
// only No changes it.
platform::Sequence<> FrmNew_OptMed_Click(Game& g) {
  const std::string text = std::string("Are you slow? looks like it! ") + kCrLf + "this mode will be " +
                           "capped at 15 fps for your SLOWNESS! " + kCrLf + "select no to change to REAL SPEED";
  const int answer = co_await g.ws.Ask(text, MsgBoxStyle::YesNo, "SLOWA$$");
  if (answer == MsgBoxResult::No) {
    Choose(g, NewGameControls(g).OptHard);
    co_await g.ws.Ask("GET YOUR TRIGGER FINGER READY!", MsgBoxStyle::OkOnly);
  }
}

// Takes the choices over into the game state, applies a callsign code, saves the settings and then
// runs the briefings. The text is copied before the first wait, so every later step sees the same
// callsign.
platform::Sequence<> FrmNew_CmdGo_Click(Game& g) {
  auto& c = NewGameControls(g);
  auto& s = g.state;
  auto& m = g.main;
  const std::string typed = c.TxtName->caption;
  // The empty test must come first, as the second looks at the first character. A leading blank is
  // refused too, which also rejects a callsign made only of blanks.
  if (typed.empty() || typed[0] == ' ') {
    co_await g.ws.Ask("Please Input Your Correct I.D. Commander", MsgBoxStyle::OkOnly);
    g.ws.SetFocus(*c.TxtName);
    co_return;
  }
  // Drops a cheat left from the previous game; only a code in the new callsign sets it again
  // below.
  s.Cheat = false;
  s.Callsign = typed;

  // The difficulty: the first option chosen, in the order Rookie, SLOW, Bring it on!.
  struct Choice {
    platform::Control* option;
    // Milliseconds per frame, in line with the captions: 1000 / 100 is 10 frames a second, 1000 /
    // 66 about 15 and 1000 / 50 is 20.
    int frameInterval;
    Difficulty difficulty;
  };
  // Stays empty when no option is marked; the frame interval, difficulty and label then keep their
  // earlier values.
  std::optional<int> diffCode;
  for (const Choice& d : {Choice{c.OptEasy, 100, Difficulty::Rookie}, Choice{c.OptMed, 66, Difficulty::Slow},
                          Choice{c.OptHard, 50, Difficulty::BringItOn}}) {
    if (d.option->value == 0) continue;
    s.BaseFrameInterval = d.frameInterval;
    s.ChosenDifficulty = d.difficulty;
    m.LblDifficulty->caption = "Difficulty: " + d.option->caption;
    diffCode = static_cast<int>(d.difficulty);
    break;
  }

  // Must follow the difficulty loop, because CLOCKRATE replaces the interval set there. With Bring
  // it on! and "CLOCKRATE 100" the interval goes from 50 to 100, while ChosenDifficulty stays
  // BringItOn.
  const CallsignCode code = ParseCallsignCode(typed);
  if (code.clockRate) {
    s.BaseFrameInterval = code.frameInterval;
    s.Callsign = "Speed Changed";
  } else if (code.keepMeWarm) {
    s.Cheat = true;
    s.CheatLevel = -1;
    s.Callsign = "TWEEEEENY COMPASS";
  } else if (code.greenHilltop) {
    s.Cheat = true;
    // Missions are typed counting from 1, levels count from 0: "GREEN HILLTOP 12" sets CheatLevel
    // to 11.
    s.CheatLevel = code.startMission - 1;
  }

  // The file keeps the callsign as typed, so the next game offers the same code again.
  s.SkipTraining = c.ChSkip->value == 1;
  {
    // Another game of the same player may be saving its choices at this moment.
    const std::string path = SettingsFilePath(g);
    // The lock lives until the end of this inner block, so it covers the write but is not held
    // through the briefings.
    const auto lock = co_await platform::FolderLock::Take(g.ws, platform::FolderOfFile(path));
    WriteSettingsFile(path, typed, diffCode, s.SkipTraining ? 1 : 0);
  }

  // One game at a time: the item stays disabled until MnuClose_Click, or other code that ends the
  // game, enables it again.
  m.MnuNew1->enabled = false;
  s.Score = 0;
  s.LevelNum = 0;
  s.CityScoreStep = 7000;
  s.NextCityScore = 7000;
  // The dialog closes before the briefings are awaited; otherwise it would stay open for as long
  // as they run.
  CloseDialog(g, g.dialogs->FrmNew);
  SetGameCursor(g, datafiles::NormalCursor());
  co_await Briefings(g, 0);
  // The briefings can end without a game in play, so the state is looked at only after the wait,
  // and Close is offered only when there is something to close.
  if (s.GamePlay != PlayState::None) m.MnuClose->enabled = true;
}

// Writes no settings, so the next opening shows the choices last saved.
void FrmNew_CmdCancel_Click(Game& g) { CloseDialog(g, g.dialogs->FrmNew); }

}  // namespace bastiron
