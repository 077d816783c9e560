// The control configuration dialog: the control mode and the three launcher keys.
// Every accepted change is in force at once; OK checks the keys and stores them,
// Cancel puts back what the dialog found.
#include <cctype>
#include <string>

#include "core/ConfigFile.h"
#include "core/Game.h"
#include "shell/DialogKit.h"
#include "shell/Dialogs.h"

namespace bastiron {

using namespace dialogkit;
namespace MsgBoxStyle = platform::MsgBoxStyle;

namespace {

constexpr const char* kDescriptionKM =
    "Use keyboard and mouse to fire missiles. This will combine both mouse and keyboard so you can click the mouse "
    "and use specific keyboard commands.";
constexpr const char* kDescriptionKO =
    "This mode will only allow you to use the mouse to aim. If you click your mouse, nothing will happen. Only the "
    "keyboard will be recongnized. ";
constexpr const char* kDescriptionMO =
    "This mode will only allow you to use mouse. The keyboard will be disabled. This will automatically determine "
    "which missile launcher to use";

FrmConfigControls& ConfigControls(Game& g) { return g.dialogs->Config; }

// Boxes are numbered 0 left, 1 middle and 2 right, here and in KeyOf; the two must agree, or a
// letter typed in one box would change another launcher's key.
platform::Control* KeyBox(Game& g, int box) {
  auto& c = ConfigControls(g);
  return box == 0 ? c.TxtLeftKey : (box == 1 ? c.TxtMiddleKey : c.TxtRightKey);
}

// Returns the game's own string, not a copy: assigning to it puts the key in force at once.
std::string& KeyOf(Game& g, int box) {
  auto& s = g.state;
  return box == 0 ? s.KeyLeft : (box == 1 ? s.KeyMiddle : s.KeyRight);
}

// An option button holds -1 when chosen and 0 when not. Setting all three here keeps exactly one
// chosen.
void MarkOption(Game& g, platform::Control* option) {
  auto& c = ConfigControls(g);
  for (platform::Control* o : {c.OptKeysAndMouse, c.OptKeysOnly, c.OptMouseOnly}) o->value = o == option ? -1 : 0;
}

void EnableKeys(Game& g, bool on) {
  auto& c = ConfigControls(g);
  for (platform::Control* k :
       {c.FrameKey, c.LblLeftKey, c.LblMiddleKey, c.LblRightKey, c.TxtLeftKey, c.TxtMiddleKey, c.TxtRightKey})
    k->enabled = on;
}

// The cursor goes behind the text: position 1 for "A", 0 for an empty key.
void PutKeysInBoxes(Game& g) {
  for (int box = 0; box < 3; ++box) {
    KeyBox(g, box)->caption = KeyOf(g, box);
    KeyBox(g, box)->selStart = static_cast<int>(KeyOf(g, box).size());
  }
}

}  // namespace

// The ASCII codes of A to Z and a to z. Digits (48 to 57) and control codes such as Backspace (8)
// are refused.
bool IsAllowed(int code) { return (code >= 65 && code <= 90) || (code >= 97 && code <= 122); }

// Needs g.dialogs to exist already. The handlers keep a reference to the game, so it must outlive
// the form.
void BuildFrmConfig(Game& g) {
  auto& form = g.dialogs->FrmConfig;
  auto& c = ConfigControls(g);
  SetUpDialog(form, "Control Config", 528, 292);

  Control* mode = Place(form, ControlKind::Frame, "FraMode", 12, 8, 200, 104, "Control Mode");
  c.OptKeysAndMouse = Place(*mode, ControlKind::OptionButton, "OptKM", 14, 22, 176, 20, "Keyboard and Mouse");
  c.OptKeysOnly = Place(*mode, ControlKind::OptionButton, "OptKO", 14, 48, 176, 20, "Keyboard Only");
  c.OptMouseOnly = Place(*mode, ControlKind::OptionButton, "OptMO", 14, 74, 176, 20, "Mouse Only");
  c.OptKeysAndMouse->value = -1;
  c.OptKeysAndMouse->tabIndex = 0;
  c.OptKeysOnly->tabIndex = 1;
  c.OptMouseOnly->tabIndex = 2;

  c.FrameKey = Place(form, ControlKind::Frame, "FrameKey", 224, 8, 286, 104, "Keyboard Settings");
  // Holds the addresses of the pointers in the controls' structure, so the loop below can fill
  // them in while it builds each row.
  struct Row {
    platform::Control** label;
    platform::Control** box;
    const char* labelName;
    const char* boxName;
    const char* caption;
    const char* tip;
  };
  const Row rows[3] = {
      {&c.LblLeftKey, &c.TxtLeftKey, "LblL", "TxtLSM", "Fire Left Side Missile",
       "Enter a letter for firing the left side missile launcher"},
      {&c.LblMiddleKey, &c.TxtMiddleKey, "LblM", "TxtMM", "Fire Middle Missile",
       "Enter a letter for firing the middle missile launcher"},
      {&c.LblRightKey, &c.TxtRightKey, "LblR", "TxtRSM", "Fire Right Side Missiles",
       "Enter a letter for firing the right side missile launcher"},
  };
  // Rows lie 26 apart: labels at 25, 51 and 77, boxes at 21, 47 and 73. Tab places 3 to 5 follow
  // the option buttons' 0 to 2 and precede the buttons' 6 to 8. The handlers take `i` by value
  // because it is gone when they run.
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    *r.label = Place(*c.FrameKey, ControlKind::Label, r.labelName, 14, 25 + 26 * i, 200, 18, r.caption);
    *r.box = Place(*c.FrameKey, ControlKind::TextBox, r.boxName, 226, 21 + 26 * i, 40, 22);
    (*r.box)->maxLength = 1;
    (*r.box)->alignment = platform::Align::Center;
    (*r.box)->font = DialogFont(9.75, true);
    (*r.box)->toolTip = r.tip;
    (*r.box)->tabIndex = 3 + i;
    (*r.box)->onKeyPress = [&g, i](int& character) { FrmConfig_KeyPress(g, i, character); };
    (*r.box)->onLostFocus = [&g, i] { g.ws.Start(FrmConfig_KeyLostFocus(g, i)); };
  }

  Control* about = Place(form, ControlKind::Frame, "FraDescription", 12, 120, 498, 88, "Mode Description");
  c.LblDescription = Place(*about, ControlKind::Label, "LblDescription", 12, 22, 474, 58, kDescriptionKM);
  c.LblDescription->wordWrap = true;

  c.CmdReset = Place(form, ControlKind::Button, "CmdReset", 12, 222, 124, 32, "Reset Controls");
  c.CmdReset->toolTip = "Reset all controls to default";
  c.CmdCancel = Place(form, ControlKind::Button, "CmdCancel", 146, 222, 96, 32, "Cancel");
  c.CmdOK = Place(form, ControlKind::Button, "CmdOK", 252, 222, 258, 32, "OK, All Set! Pay Attention to Backward!");
  c.CmdOK->isDefault = true;
  c.CmdCancel->isCancel = true;  // Escape
  c.CmdReset->tabIndex = 6;
  c.CmdCancel->tabIndex = 7;
  c.CmdOK->tabIndex = 8;

  form.onLoad = [&g] { FrmConfig_Load(g); };
  c.OptKeysAndMouse->onClick = [&g] { FrmConfig_SelectMode(g, ConfigControls(g).OptKeysAndMouse); };
  c.OptKeysOnly->onClick = [&g] { FrmConfig_SelectMode(g, ConfigControls(g).OptKeysOnly); };
  c.OptMouseOnly->onClick = [&g] { FrmConfig_SelectMode(g, ConfigControls(g).OptMouseOnly); };
  // CheckConflicts may wait for a message box, which a plain handler cannot do, so it is handed to
  // Start. Leaving Mouse Only runs no check, but OK checks the keys in every mode.
  c.OptKeysAndMouse->onLostFocus = [&g] { g.ws.Start(CheckConflicts(g)); };
  c.OptKeysOnly->onLostFocus = [&g] { g.ws.Start(CheckConflicts(g)); };
  c.CmdOK->onClick = [&g] { g.ws.Start(FrmConfig_CmdOK_Click(g)); };
  c.CmdCancel->onClick = [&g] { FrmConfig_CmdCancel_Click(g); };
  c.CmdReset->onClick = [&g] { FrmConfig_CmdReset_Click(g); };
}

void FrmConfig_Load(Game& g) {
  auto& c = ConfigControls(g);
  auto& s = g.state;
  // The copies for Cancel come first, since FrmConfig_SelectMode below writes to the game's
  // control mode.
  c.ControlModeBack = s.ControlMode;
  c.KeyLeftBack = s.KeyLeft;
  c.KeyMiddleBack = s.KeyMiddle;
  c.KeyRightBack = s.KeyRight;
  c.ConflictFound = 0;
  // The dialog as it is created: keyboard and mouse chosen, the key boxes enabled.
  MarkOption(g, c.OptKeysAndMouse);
  EnableKeys(g, true);
  c.LblDescription->caption = kDescriptionKM;
  // Selecting the mode already in force stores it again unchanged, but also sets the buttons, key
  // boxes and description to match.
  switch (s.ControlMode.Chosen()) {
    case ControlMode::Option::KeysAndMouse: FrmConfig_SelectMode(g, c.OptKeysAndMouse); break;
    case ControlMode::Option::KeysOnly: FrmConfig_SelectMode(g, c.OptKeysOnly); break;
    case ControlMode::Option::MouseOnly: FrmConfig_SelectMode(g, c.OptMouseOnly); break;
    case ControlMode::Option::Unnamed: break;  // a mode the file names otherwise: the dialog as created
  }
  // Needed for Mouse Only and an unnamed mode, where FrmConfig_SelectMode has not filled the
  // boxes.
  PutKeysInBoxes(g);
}

void FrmConfig_SelectMode(Game& g, platform::Control* option) {
  auto& c = ConfigControls(g);
  auto& s = g.state;
  MarkOption(g, option);
  if (option == c.OptMouseOnly) {
    EnableKeys(g, false);
    c.LblDescription->caption = kDescriptionMO;
    s.ControlMode = ControlMode::Option::MouseOnly;
  } else {
    EnableKeys(g, true);
    // Shows the keys in force again, so a box the player had emptied gets its letter back.
    PutKeysInBoxes(g);
    c.LblDescription->caption = kDescriptionKM;
    // Set for both keyboard modes first; Keyboard Only then replaces the mode and its text.
    s.ControlMode = ControlMode::Option::KeysAndMouse;
    if (option == c.OptKeysOnly) {
      c.LblDescription->caption = kDescriptionKO;
      s.ControlMode = ControlMode::Option::KeysOnly;
    }
  }
}

// Typing "q" (113) puts "Q" in the box and in the game's state, replacing the old letter. Other
// characters leave the stored key alone, so a box emptied with Backspace still has its old key in
// force.
void FrmConfig_KeyPress(Game& g, int box, int& character) {
  if (!IsAllowed(character)) return;  // the box's own editing still applies
  platform::Control* b = KeyBox(g, box);
  b->caption = std::string(1, static_cast<char>(std::toupper(character)));
  b->selStart = 1;
  KeyOf(g, box) = b->caption;
  // The letter is already in the box; zero keeps it from being entered a second time.
  character = 0;
}

// Looks at the box, not the stored key, and brings the player back to it once the message is
// answered.
platform::Sequence<> FrmConfig_KeyLostFocus(Game& g, int box) {
  platform::Control* b = KeyBox(g, box);
  if (!b->caption.empty()) co_return;
  co_await g.ws.Ask("Error! No Input", MsgBoxStyle::OkOnly);
  co_await g.ws.AsHandler([&g, b] { g.ws.SetFocus(*b); });
}

// Leaves its result in ConflictFound: 0 when the keys are usable, -1 when they clash or one is
// missing. Equal keys are tested first, so two empty keys are reported as a conflict and only a
// single empty one as missing input.
platform::Sequence<> CheckConflicts(Game& g) {
  auto& c = ConfigControls(g);
  auto& s = g.state;
  c.ConflictFound = 0;
  if (s.KeyMiddle == s.KeyRight || s.KeyLeft == s.KeyRight || s.KeyLeft == s.KeyMiddle) {
    co_await g.ws.Ask("Error! Conflicts with controls!", MsgBoxStyle::OkOnly);
  } else if (s.KeyLeft.empty() || s.KeyMiddle.empty() || s.KeyRight.empty()) {
    co_await g.ws.Ask("Error! No input", MsgBoxStyle::OkOnly);
    // The first empty key from the left decides which box gets the focus.
    platform::Control* box = s.KeyLeft.empty() ? c.TxtLeftKey : (s.KeyMiddle.empty() ? c.TxtMiddleKey : c.TxtRightKey);
    co_await g.ws.AsHandler([&g, box] { g.ws.SetFocus(*box); });
  } else {
    co_return;
  }
  c.ConflictFound = -1;
}

platform::Sequence<> FrmConfig_CmdOK_Click(Game& g) {
  co_await CheckConflicts(g);
  // The check must have finished, its message included, before this is read. On a conflict the
  // dialog stays open and nothing is written.
  if (ConfigControls(g).ConflictFound == -1) co_return;
  // A failed rewrite has already reported the damage and written the default file.
  const bool written = co_await RewriteKeys(g);
  if (!written) co_await g.ws.Ask("Exiting Configurations...", MsgBoxStyle::Information, "Exit");
  CloseDialog(g, g.dialogs->FrmConfig);
}

// Needed because mode and letters take effect as they are chosen: without these copies back,
// closing would keep them.
void FrmConfig_CmdCancel_Click(Game& g) {
  auto& c = ConfigControls(g);
  auto& s = g.state;
  s.ControlMode = c.ControlModeBack;
  s.KeyLeft = c.KeyLeftBack;
  s.KeyMiddle = c.KeyMiddleBack;
  s.KeyRight = c.KeyRightBack;
  CloseDialog(g, g.dialogs->FrmConfig);
}

// Writes no file and leaves the copies made at load alone, so Cancel can still undo a reset and
// only OK stores it.
void FrmConfig_CmdReset_Click(Game& g) {
  auto& s = g.state;
  FrmConfig_SelectMode(g, ConfigControls(g).OptKeysAndMouse);
  s.KeyLeft = "A";
  s.KeyMiddle = "S";
  s.KeyRight = "D";
  // FrmConfig_SelectMode filled the boxes with the old keys, so they are filled again after the
  // change.
  PutKeysInBoxes(g);
}

}  // namespace bastiron
