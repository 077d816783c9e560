// The control configuration dialog: IsAllowed, CheckConflicts, the key boxes, the modes,
// OK, Cancel and Reset, and what OK stores.
#include "platform/TextFile.h"
#include "shell/Menus.h"
#include "tests/shell/ShellTestSupport.h"

namespace bastiron {
namespace {

namespace Key = platform::Key;
using testing::ShellTest;

// A complete, well-formed config file: the marker line, the three keys left to right, the mode
// code, then ten names and their ten scores, every line ended by CR LF. Tests compare whole files
// with it byte for byte, so a changed space or line end makes them fail.
constexpr const char* kDefaultConfig =
    "DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n"
    "Corvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\n"
    "10000\r\n9000\r\n8000\r\n7000\r\n6000\r\n5000\r\n4000\r\n3000\r\n2000\r\n1000\r\n";

class ControlConfig : public ShellTest {
 protected:
  FrmConfigControls& c() { return d().Config; }
  // Writes the live settings directly, touching neither the dialog nor the config file. Call it
  // before Open when the boxes should show these keys, because the dialog fills them from the
  // settings as it loads.
  void SetKeys(const char* l, const char* mid, const char* r, const char* mode = "km") {
    s().KeyLeft = l;
    s().KeyMiddle = mid;
    s().KeyRight = r;
    s().ControlMode = ControlMode::FromStoredText(mode);
  }
  void Open() { g().ws.RunToEnd(MnuConfig1_Click(g())); }
  void Focus(platform::Control* box) { t.ws.SetFocus(*box); }
};

TEST_F(ControlConfig, IsAllowedTakesLettersOnly) {
  struct Case {
    int code;
    int allowed;
  };
  // Codes just outside the letter ranges ('@', '[', '`', '{') pin both ends of each range. 65 +
  // 256 would pass as 'A' if the code were cut to one byte, and -65 would pass if its sign were
  // dropped.
  const Case cases[] = {
      {'A', -1}, {'M', -1}, {'Z', -1}, {'a', -1}, {'q', -1}, {'z', -1}, {'@', 0}, {'[', 0}, {'`', 0},
      {'{', 0},  {'0', 0},  {'9', 0},  {' ', 0},  {8, 0},    {0, 0},    {200, 0}, {-65, 0}, {65 + 256, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(IsAllowed(k.code), k.allowed == -1) << k.code;
}

TEST_F(ControlConfig, CheckConflictsReportsTheFirstProblem) {
  struct Case {
    const char *l, *mid, *r;
    const char* message;  // nullptr: no problem
    int focus;            // box that gets the focus: 0 left, 1 middle, 2 right, -1 unchanged
  };
  // The rows also fix the order of the checks: equal keys are looked for before empty ones, so two
  // empty keys give the conflict message and only a single empty key gives "No input".
  const Case cases[] = {
      {"A", "S", "D", nullptr, -1},
      {"A", "A", "D", "Error! Conflicts with controls!", -1},
      {"A", "S", "A", "Error! Conflicts with controls!", -1},
      {"A", "D", "D", "Error! Conflicts with controls!", -1},
      {"", "", "D", "Error! Conflicts with controls!", -1},  // two empty keys are equal
      {"", "S", "D", "Error! No input", 0},
      {"A", "", "D", "Error! No input", 1},
      {"A", "S", "", "Error! No input", 2},
  };
  SetKeys("A", "S", "D");
  Open();
  platform::Control* boxesByIndex[] = {c().TxtLeftKey, c().TxtMiddleKey, c().TxtRightKey};
  for (const Case& k : cases) {
    // Only the settings change here while the boxes keep showing A, S and D, so the outcome shows
    // that CheckConflicts judges the settings and not the captions.
    SetKeys(k.l, k.mid, k.r);
    boxes.clear();
    // Starts each row from a control that is not a key box; otherwise a focus left over from the
    // previous row could hide a wrong move or look like one.
    Focus(c().CmdReset);
    g().ws.RunToEnd(CheckConflicts(g()));
    // -1 stands for true, and the flag must return to 0 once the keys are good.
    EXPECT_EQ(c().ConflictFound, k.message ? -1 : 0) << k.l << k.mid << k.r;
    if (!k.message) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << k.l << k.mid << k.r;
    EXPECT_EQ(boxes[0].text, k.message);
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(t.ws.Focused(), k.focus < 0 ? c().CmdReset : boxesByIndex[k.focus]) << k.l << k.mid << k.r;
  }
}

TEST_F(ControlConfig, LoadShowsTheKeysAndTheMode) {
  struct Case {
    const char* mode;
    int option;  // 0 km, 1 ko, 2 mo
    bool keysEnabled;
    const char* descriptionStart;
  };
  const Case cases[] = {
      {"km", 0, true, "Use keyboard and mouse to fire missiles."},
      {"ko", 1, true, "This mode will only allow you to use the mouse to aim."},
      {"mo", 2, false, "This mode will only allow you to use mouse. The keyboard will be disabled."},
      {"zz", 0, true, "Use keyboard and mouse to fire missiles."},  // an unknown code: the dialog as created
  };
  for (const Case& k : cases) {
    SetKeys("Q", "W", "E", k.mode);
    Open();
    EXPECT_EQ(d().FrmConfig.caption, "Control Config");
    platform::Control* options[] = {c().OptKeysAndMouse, c().OptKeysOnly, c().OptMouseOnly};
    // Exactly one option may be chosen, whichever mode is loaded.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(options[i]->value != 0, i == k.option) << k.mode;
    for (platform::Control* x : {c().FrameKey, c().LblLeftKey, c().LblMiddleKey, c().LblRightKey, c().TxtLeftKey,
                                 c().TxtMiddleKey, c().TxtRightKey})
      EXPECT_EQ(x->enabled, k.keysEnabled) << k.mode << ' ' << x->Name();
    // rfind from position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(c().LblDescription->caption.rfind(k.descriptionStart, 0), 0u) << k.mode;
    EXPECT_EQ(c().TxtLeftKey->caption, "Q");
    EXPECT_EQ(c().TxtMiddleKey->caption, "W");
    EXPECT_EQ(c().TxtRightKey->caption, "E");
    // Opening must not rewrite the mode: "zz" is shown as keyboard and mouse, yet its stored text
    // stays "zz".
    EXPECT_EQ(s().ControlMode.StoredText(), k.mode);
    // Unloads the dialog, so the next row's Open loads it afresh from the new settings.
    FrmConfig_CmdCancel_Click(g());
  }
}

TEST_F(ControlConfig, TypedLettersTakeEffectAtOnceAndCancelGivesThemBack) {
  SetKeys("A", "S", "D");
  Open();
  Focus(c().TxtMiddleKey);
  // A lower-case letter is turned into a capital both in the box and in the live setting, without
  // waiting for OK.
  Type("q");
  EXPECT_EQ(c().TxtMiddleKey->caption, "Q");
  EXPECT_EQ(s().KeyMiddle, "Q");
  // A digit or a punctuation key changes no launcher key.
  for (const char* typed : {"5", ";", " "}) {
    Type(typed);
    EXPECT_EQ(s().KeyMiddle, "Q") << typed;
  }
  Focus(c().OptKeysOnly);
  FrmConfig_SelectMode(g(), c().OptKeysOnly);
  EXPECT_EQ(s().ControlMode.StoredText(), "ko");
  FrmConfig_CmdCancel_Click(g());
  // Cancel brings back the key and the mode held when the dialog opened, undoing both "Q" and
  // "ko".
  EXPECT_EQ(s().KeyMiddle, "S");
  EXPECT_EQ(s().ControlMode.StoredText(), "km");
  EXPECT_FALSE(t.ws.IsLoaded(d().FrmConfig));
  EXPECT_TRUE(m().Main.enabled);
  // Neither the live changes nor Cancel writes to the config file.
  EXPECT_EQ(FileBytes(ConfigPath()), "");
}

TEST_F(ControlConfig, AnEmptiedBoxAsksForInputWhenLeft) {
  SetKeys("A", "S", "D");
  Open();
  Focus(c().TxtRightKey);
  // Puts the caret behind the only letter, so that Backspace has something to delete.
  c().TxtRightKey->selStart = 1;
  PressKey(Key::Back);
  Type("\b");
  EXPECT_EQ(c().TxtRightKey->caption, "");
  EXPECT_EQ(s().KeyRight, "D");  // the key stays until a letter is typed
  boxes.clear();
  PressKey(Key::Tab);
  ASSERT_FALSE(boxes.empty());
  // Leaving an empty box has its own wording, with a capital I, unlike the "No input" of
  // CheckConflicts.
  EXPECT_EQ(boxes[0].text, "Error! No Input");
  EXPECT_EQ(boxes[0].title, "");
  // The focus comes back to the empty box instead of moving on with Tab.
  EXPECT_EQ(t.ws.Focused(), c().TxtRightKey);
}

TEST_F(ControlConfig, OkRefusesConflictsInEveryMode) {
  for (const char* mode : {"km", "ko", "mo"}) {
    SetKeys("A", "S", "D", mode);
    // Known contents on disk let the test prove that a refused OK writes nothing.
    WriteBytes(ConfigPath(), kDefaultConfig);
    Open();
    // Set after Open and past the boxes, so the clash exists even in "mo", where the key boxes are
    // disabled.
    s().KeyMiddle = "A";  // the middle key set to the left key's letter
    boxes.clear();
    g().ws.RunToEnd(FrmConfig_CmdOK_Click(g()));
    ASSERT_FALSE(boxes.empty()) << mode;
    EXPECT_EQ(boxes[0].text, "Error! Conflicts with controls!");
    EXPECT_TRUE(t.ws.IsLoaded(d().FrmConfig)) << mode;
    EXPECT_EQ(FileBytes(ConfigPath()), kDefaultConfig);
    // The refused OK left the dialog loaded; close it before the next mode opens it again.
    FrmConfig_CmdCancel_Click(g());
  }
}

TEST_F(ControlConfig, ModeOptionsSwitchTheKeyBoxes) {
  SetKeys("J", "K", "L");
  Open();
  t.ws.Refresh();
  FrmConfig_SelectMode(g(), c().OptMouseOnly);
  EXPECT_EQ(s().ControlMode.StoredText(), "mo");
  EXPECT_FALSE(c().TxtMiddleKey->enabled);
  EXPECT_EQ(c().TxtMiddleKey->caption, "K");  // disabled boxes keep their text
  FrmConfig_SelectMode(g(), c().OptKeysOnly);
  EXPECT_EQ(s().ControlMode.StoredText(), "ko");
  EXPECT_TRUE(c().TxtMiddleKey->enabled);
  EXPECT_TRUE(c().FrameKey->enabled);
  EXPECT_EQ(c().LblDescription->caption,
            "This mode will only allow you to use the mouse to aim. If you click your mouse, nothing will happen. Only "
            "the keyboard will be recongnized. ");
  FrmConfig_SelectMode(g(), c().OptKeysAndMouse);
  EXPECT_EQ(s().ControlMode.StoredText(), "km");
}

TEST_F(ControlConfig, ResetThenOkStoresTheDefaults) {
  // A name and a padded score that differ from the defaults show that OK carries the table over
  // byte for byte, the spaces around 12345 included.
  const std::string table =
      "Ace\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\n"
      " 12345 \r\n9000\r\n8000\r\n7000\r\n6000\r\n5000\r\n4000\r\n3000\r\n2000\r\n1000\r\n";
  WriteBytes(ConfigPath(), "DO NOT MODIFY THIS FILE\r\nQ\r\nW\r\nE\r\nmo\r\n" + table);
  SetKeys("Q", "W", "E", "mo");
  Open();
  FrmConfig_CmdReset_Click(g());
  EXPECT_EQ(c().OptKeysAndMouse->value, -1);
  EXPECT_EQ(c().TxtLeftKey->caption, "A");
  EXPECT_EQ(c().TxtMiddleKey->caption, "S");
  EXPECT_EQ(c().TxtRightKey->caption, "D");
  // Reset changes the dialog but not the file. The first 38 bytes are the marker line (25), three
  // key lines (9) and the mode line (4).
  EXPECT_EQ(FileBytes(ConfigPath()).substr(0, 38), "DO NOT MODIFY THIS FILE\r\nQ\r\nW\r\nE\r\nmo\r\n");
  boxes.clear();
  g().ws.RunToEnd(FrmConfig_CmdOK_Click(g()));
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(t.ws.IsLoaded(d().FrmConfig));
  EXPECT_TRUE(m().Main.enabled);
  EXPECT_EQ(FileBytes(ConfigPath()), "DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n" + table);
}

TEST_F(ControlConfig, ADamagedFileIsReplacedAndTheKeysStayInForce) {
  // 60 bytes are the 38 of the marker, keys and mode, two whole name lines of 9, and "Corv" of the
  // third, so the table breaks off early.
  WriteBytes(ConfigPath(), std::string(kDefaultConfig).substr(0, 60));  // too short: damaged
  SetKeys("A", "S", "D");
  Open();
  Focus(c().TxtLeftKey);
  Type("z");
  boxes.clear();
  g().ws.RunToEnd(FrmConfig_CmdOK_Click(g()));
  // Only the first and last messages are pinned down; others may come between them.
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Open File Error");
  EXPECT_EQ(boxes.back().text, "Exiting Configurations...");
  EXPECT_EQ(boxes.back().title, "Exit");
  EXPECT_EQ(boxes.back().style, platform::MsgBoxStyle::Information);
  EXPECT_FALSE(t.ws.IsLoaded(d().FrmConfig));
  // The typed key stays live although the rewritten file holds the default "A", so settings and
  // file differ after this OK.
  EXPECT_EQ(s().KeyLeft, "Z");
  EXPECT_EQ(FileBytes(ConfigPath()), kDefaultConfig);
}

}  // namespace
}  // namespace bastiron
