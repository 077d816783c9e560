// The new-game dialog: its load with and without a settings file, the two mocking
// questions, Go with its refusal, the difficulty table, the callsign codes, Cancel.
#include "core/Settings.h"
#include "platform/Toolkit.h"
#include "shell/Menus.h"
#include "tests/shell/ShellTestSupport.h"

namespace bastiron {
namespace {

namespace MsgBoxResult = platform::MsgBoxResult;
using testing::ShellTest;

// Compared whole with the box's text, so the blanks around the line break count. The two literals
// join into one string, and the blank that ends the first keeps "click" and "no" apart.
const char* const kSissyText =
    "Are you a sissy? cos that's what you're behaving like, \r\n fps will be capped at 10 fps cos you're SLOW! click "
    "no to select REAL SPEED";
// Expected when the medium option is chosen at load, which is also what happens with no settings
// file.
const char* const kSlowText =
    "Are you slow? looks like it! \r\nthis mode will be capped at 15 fps for your SLOWNESS! \r\nselect no to change "
    "to REAL SPEED";

// The fixture opens the dialog through its menu command, as a player would, and reads the outcome
// from the controls, the game state, the settings file and the recorded message boxes.
class NewGame : public ShellTest {
 protected:
  FrmNewControls& c() { return d().New; }
  // Runs the command to its end, so on return the dialog is loaded and its load questions have
  // been answered. A test that wants a particular answer must therefore fill `answers` before
  // calling this.
  void Open() { g().ws.RunToEnd(MnuNew1_Click(g())); }
  bool Chosen(platform::Control* option) { return option->value != 0; }
};

TEST_F(NewGame, ControlsCaptionsTooltipsAndLimits) {
  Open();
  EXPECT_EQ(d().FrmNew.caption, "New Game");
  EXPECT_FALSE(d().FrmNew.controlBox);
  struct Expect {
    platform::Control* control;
    const char* caption;
    const char* tip;
  };
  const Expect expected[] = {
      {c().OptEasy, "Rookie   [10 FPS MAX]", "SISSY!"},
      {c().OptMed, "SLOW       [15 FPS MAX]", "1337 = Elite ..."},
      {c().OptHard, "Bring it on!   [20 FPS] ", "Hard mode, can you handle it? [20 FPS MAX]"},
      {c().ChSkip, "Skip Introduction missions", "skips mission 1, 2, and 3"},
      {c().CmdGo, "Lock and Load", "Letsa GO"},
      {c().CmdCancel, "Abort! Abort!", "Cancel"},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(e.control->caption, e.caption);
    EXPECT_EQ(e.control->toolTip, e.tip);
  }
  EXPECT_EQ(c().TxtName->toolTip, "Please INPUT Your I.D. Commander");
  EXPECT_TRUE(c().CmdGo->isDefault);

  // Sixteen characters are taken whole, a seventeenth cannot be typed.
  t.ws.SetFocus(*c().TxtName);
  // The field opens with a callsign in it. Emptying it and putting the caret at the start leaves
  // all sixteen places free, so of the seventeen letters typed, A to Q, just the Q is dropped.
  c().TxtName->caption.clear();
  c().TxtName->selStart = 0;
  Type("ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(c().TxtName->caption, "ABCDEFGHIJKLMNOP");
}

// No settings file is written here, so the dialog falls back on its defaults: callsign Corvane,
// the medium option and the introduction skipped. The medium default is what brings up the slow
// question.
TEST_F(NewGame, WithoutSettingsTheSlowQuestionComesFirst) {
  Open();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kSlowText);
  EXPECT_EQ(boxes[0].title, "SLOWA$$");
  EXPECT_EQ(boxes[0].style, platform::MsgBoxStyle::YesNo);
  EXPECT_EQ(boxes[0].over, &m().Main) << "the question comes as the dialog loads, before it shows";
  EXPECT_EQ(t.ws.ActiveForm(), &d().FrmNew);
  EXPECT_EQ(c().TxtName->caption, "Corvane");
  EXPECT_EQ(s().Callsign, "Corvane");
  EXPECT_TRUE(Chosen(c().OptMed));
  EXPECT_EQ(c().ChSkip->value, 1);
  EXPECT_TRUE(t.ws.IsLoaded(d().FrmNew));
  EXPECT_FALSE(m().Main.enabled);
  EXPECT_TRUE(Requested("sound/open.wav"));
}

TEST_F(NewGame, LoadTakesTheSettingsAndAsksAccordingly) {
  struct Case {
    const char* bytes;
    int option;  // 0 easy, 1 medium, 2 hard, -1 none
    const char* question;
    int skip;
  };
  // The settings lines are callsign, difficulty number and skip flag. "Ace, 1, 1" selects the
  // medium option, asks the slow question and ticks the skip box. A difficulty of 9 matches no
  // option and asks nothing, yet the skip flag after it is still taken.
  const Case cases[] = {
      {"Ace\r\n2\r\n0\r\n", 2, nullptr, 0},
      {"Ace\r\n1\r\n1\r\n", 1, kSlowText, 1},
      {"Ace\r\n0\r\n0\r\n", 0, kSissyText, 0},
      {"Ace\r\n9\r\n1\r\n", -1, nullptr, 1},
  };
  for (const Case& k : cases) {
    WriteBytes(SettingsPath(), k.bytes);
    boxes.clear();
    Open();
    platform::Control* options[] = {c().OptEasy, c().OptMed, c().OptHard};
    // All three options are checked against the expected index, so -1 demands that none is chosen
    // and the other values that exactly one is.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Chosen(options[i]), i == k.option) << k.bytes << " option " << i;
    EXPECT_EQ(c().TxtName->caption, "Ace");
    EXPECT_EQ(s().Callsign, "Ace");
    EXPECT_EQ(c().ChSkip->value, k.skip);
    if (k.question) {
      ASSERT_EQ(boxes.size(), 1u) << k.bytes;
      EXPECT_EQ(boxes[0].text, k.question);
    } else {
      EXPECT_TRUE(boxes.empty()) << k.bytes;
    }
    // Cancel unloads the dialog, so the next round's Open loads it afresh and reads the newly
    // written file.
    FrmNew_CmdCancel_Click(g());
    EXPECT_FALSE(t.ws.IsLoaded(d().FrmNew));
    EXPECT_TRUE(m().Main.enabled);
  }
}

// No switches to the hard option from either slower one and brings a second box with a retort.
// That box has just an OK button, so one listed answer is enough for the pair.
TEST_F(NewGame, AnsweringNoToTheQuestionsChoosesRealSpeed) {
  struct Case {
    const char* bytes;
    const char* title;
    const char* retort;
  };
  const Case cases[] = {
      {"Ace\r\n0\r\n1\r\n", "You SISSY!!", "THAT'S MORE LIKE IT!"},
      {"Ace\r\n1\r\n1\r\n", "SLOWA$$", "GET YOUR TRIGGER FINGER READY!"},
  };
  for (const Case& k : cases) {
    WriteBytes(SettingsPath(), k.bytes);
    boxes.clear();
    answers = {MsgBoxResult::No};
    Open();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, k.title);
    EXPECT_EQ(boxes[1].text, k.retort);
    EXPECT_EQ(boxes[1].title, "");
    EXPECT_EQ(boxes[1].style, platform::MsgBoxStyle::OkOnly);
    EXPECT_TRUE(Chosen(c().OptHard));
    EXPECT_FALSE(Chosen(c().OptEasy) || Chosen(c().OptMed));
    FrmNew_CmdCancel_Click(g());
  }
  // The Rookie answered No: Go then plays at 50 milliseconds per frame.
  WriteBytes(SettingsPath(), "Ace\r\n0\r\n1\r\n");
  // The file still says 0, Rookie, when Go is pressed. The 50 milliseconds checked below show that
  // Go follows the option now chosen in the dialog, not the number that was loaded.
  answers = {MsgBoxResult::No};
  Open();
  GoAndPauseAtFirstFrame();
  EXPECT_EQ(s().BaseFrameInterval, 50);
  EXPECT_EQ(s().ChosenDifficulty, Difficulty::BringItOn);
  EXPECT_EQ(m().LblDifficulty->caption, "Difficulty: Bring it on!   [20 FPS] ");
}

TEST_F(NewGame, ClickingAnOptionAsksItsQuestion) {
  // Difficulty 2 asks nothing at load, so the one box counted after the click can come from the
  // click alone.
  WriteBytes(SettingsPath(), "Ace\r\n2\r\n1\r\n");
  Open();
  ASSERT_TRUE(boxes.empty());
  t.ws.Refresh();
  // A point slightly inside the option's top left corner, in screen coordinates. The click is
  // scheduled for the current tick so that the DoEvents call below delivers it.
  const int x = c().OptEasy->ScreenX() + 4, y = c().OptEasy->ScreenY() + 6;
  t.backend.ScheduleClick(t.backend.TickCount(), x, y);
  t.ws.DoEvents();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kSissyText);
  EXPECT_TRUE(Chosen(c().OptEasy));
}

TEST_F(NewGame, GoRefusesAnEmptyOrBlankCallsign) {
  WriteBytes(SettingsPath(), "Ace\r\n2\r\n1\r\n");
  // The callsign " Ace" is refused too: a leading blank is enough, even with text after it.
  for (const char* typed : {"", " Ace", "   "}) {
    Open();
    boxes.clear();
    c().TxtName->caption = typed;
    // Focus is moved away from the name field first, so finding it there afterwards proves that
    // the refusal put it back.
    t.ws.SetFocus(*c().CmdGo);
    g().ws.RunToEnd(FrmNew_CmdGo_Click(g()));
    ASSERT_EQ(boxes.size(), 1u) << '"' << typed << '"';
    EXPECT_EQ(boxes[0].text, "Please Input Your Correct I.D. Commander");
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_TRUE(t.ws.IsLoaded(d().FrmNew));
    EXPECT_EQ(t.ws.Focused(), c().TxtName);
    // The refusal comes before anything is saved, so the file keeps its old bytes.
    EXPECT_EQ(FileBytes(SettingsPath()), "Ace\r\n2\r\n1\r\n");
    EXPECT_TRUE(m().MnuNew1->enabled);
    FrmNew_CmdCancel_Click(g());
  }
}

TEST_F(NewGame, DifficultyTable) {
  struct Case {
    const char* settings;
    int frameInterval;
    Difficulty difficulty;
    const char* label;
    const char* line2;
  };
  // The interval is milliseconds per frame: 100 gives 10 frames per second, 66 about 15 and 50
  // gives 20.
  const Case cases[] = {
      {"Ace\r\n0\r\n1\r\n", 100, Difficulty::Rookie, "Difficulty: Rookie   [10 FPS MAX]", "0"},
      {"Ace\r\n1\r\n1\r\n", 66, Difficulty::Slow, "Difficulty: SLOW       [15 FPS MAX]", "1"},
      {"Ace\r\n2\r\n1\r\n", 50, Difficulty::BringItOn, "Difficulty: Bring it on!   [20 FPS] ", "2"},
      // No difficulty chosen: the previous values stay and the line is left out.
      {"Ace\r\n5\r\n1\r\n", 77, Difficulty::None, "Difficulty: before", nullptr},
  };
  for (const Case& k : cases) {
    WriteBytes(SettingsPath(), k.settings);
    // 77 and "before" are marker values that no difficulty produces. They show whether Go wrote
    // the interval and label or left them alone, as the row without a difficulty expects.
    s().BaseFrameInterval = 77;
    m().LblDifficulty->caption = "Difficulty: before";
    Open();
    // Cleared after the load, so the value checked below must come from Go itself.
    s().ChosenDifficulty = Difficulty::None;
    GoAndPauseAtFirstFrame();
    EXPECT_EQ(s().BaseFrameInterval, k.frameInterval) << k.settings;
    EXPECT_EQ(s().ChosenDifficulty, k.difficulty) << k.settings;
    EXPECT_EQ(m().LblDifficulty->caption, k.label);
    // With no option chosen the difficulty line is missing altogether, not blank: the file is then
    // "Ace" followed directly by the skip flag.
    EXPECT_EQ(FileBytes(SettingsPath()),
              std::string("Ace\r\n") + (k.line2 ? std::string(k.line2) + "\r\n" : "") + "1\r\n");
    // Ends the paused game, since New Game stays disabled while one is in progress and the next
    // round has to open the dialog again.
    CloseGameIfAny();
  }
}

TEST_F(NewGame, CallsignCodes) {
  struct Case {
    const char* typed;
    bool clockRate;
    int frameInterval;
    bool keepMeWarm;
    int startMission;  // 0: no level select
  };
  // The clock rate is read from the last three characters: "CLOCKRATE 5  " ends in "5  " and gives
  // 5, while "CLOCKRATE 5" ends in "E 5" and gives nothing. The text before them counts as well,
  // as "CLOCKRATEX 50" is refused although " 50" is a number.
  const Case cases[] = {
      {"Corvane", false, 0, false, 0},
      {"CLOCKRATE   5", true, 5, false, 0},  // two blanks and the digit: last three "  5"
      {"CLOCKRATE  12", true, 12, false, 0},
      {"CLOCKRATE 120", true, 120, false, 0},
      {"CLOCKRATE 5  ", true, 5, false, 0},  // blanks after the digits
      {"CLOCKRATE 2.5", true, 2, false, 0},  // rounded half to even
      {"CLOCKRATE 5", false, 0, false, 0},   // last three "E 5" are no number
      {"CLOCKRATE abc", false, 0, false, 0},
      {"CLOCKRATE    ", false, 0, false, 0},
      {"CLOCKRATE", false, 0, false, 0},
      {"clockrate  50", false, 0, false, 0},  // case matters
      {"CLOCKRATEX 50", false, 0, false, 0},
      {"KEEP ME WARM", false, 0, true, 0},
      {"KEEP ME WARM1234", false, 0, true, 0},  // only the beginning is compared
      {"keep me warm", false, 0, false, 0},
      {"KEEP ME WAR", false, 0, false, 0},
      {" KEEP ME WARM", false, 0, false, 0},
      {"GREEN HILLTOP 21", false, 0, false, 21},
      {"GREEN HILLTOP 3", false, 0, false, 3},  // a blank before a single digit
      {"GREEN HILLTOP 10", false, 0, false, 10},
      {"GREEN HILLTOP 2", false, 0, false, 0},  // 3 to 21 only
      {"GREEN HILLTOP 22", false, 0, false, 0},
      {"GREEN HILLTOP 02", false, 0, false, 0},
      {"GREEN HILLTOP ", false, 0, false, 0},
      {"GREEN HILLTOP X5", false, 0, false, 0},
      {"GREEN HILLTOP5", false, 0, false, 0},
      {"green hilltop 21", false, 0, false, 0},
  };
  for (const Case& k : cases) {
    const CallsignCode code = ParseCallsignCode(k.typed);
    EXPECT_EQ(code.clockRate, k.clockRate) << k.typed;
    // The number is compared just for a recognised code; for other callsigns the test makes no
    // demand on what the field holds.
    if (k.clockRate) {
      EXPECT_EQ(code.frameInterval, k.frameInterval) << k.typed;
    }
    EXPECT_EQ(code.keepMeWarm, k.keepMeWarm) << k.typed;
    // Zero can stand for "no level select" because the accepted missions run from 3 to 21.
    EXPECT_EQ(code.greenHilltop, k.startMission != 0) << k.typed;
    if (k.startMission) {
      EXPECT_EQ(code.startMission, k.startMission) << k.typed;
    }
  }
}

TEST_F(NewGame, GoAppliesTheCodesAndStartsTheGame) {
  struct Case {
    const char* typed;
    const char* callsign;
    int cheat;
    int cheatLevel;
    int frameInterval;
  };
  // Levels count from zero, so "GREEN HILLTOP 21" gives cheat level 20. "GREEN HILLTOP 2" is out
  // of range and is treated as a plain callsign: no cheat, and the cheat level keeps the 7 set
  // before Go. The clock rate code replaces the 50 milliseconds of difficulty 2 with its own 5.
  const Case cases[] = {
      {"Ace", "Ace", 0, 7, 50},
      {"CLOCKRATE   5", "Speed Changed", 0, 7, 5},
      {"KEEP ME WARM", "TWEEEEENY COMPASS", -1, -1, 50},
      {"GREEN HILLTOP 21", "GREEN HILLTOP 21", -1, 20, 50},
      {"GREEN HILLTOP 2", "GREEN HILLTOP 2", 0, 7, 50},
  };
  for (const Case& k : cases) {
    WriteBytes(SettingsPath(), "Ace\r\n2\r\n0\r\n");
    Open();
    c().TxtName->caption = k.typed;
    s().Cheat = true;  // Go clears it
    s().CheatLevel = 7;
    s().Score = 1234;
    s().LevelNum = 5;
    GoAndPauseAtFirstFrame();
    // The callsign shows on the status bar once the game runs; the code decides it.
    EXPECT_EQ(s().Callsign, k.callsign);
    // The table writes a set cheat flag as -1, so it is turned into a truth value before the
    // comparison.
    EXPECT_EQ(s().Cheat, k.cheat != 0) << k.typed;
    EXPECT_EQ(s().BaseFrameInterval, k.frameInterval) << k.typed;
    EXPECT_EQ(s().CheatLevel, k.cheatLevel) << k.typed;
    // Score and level were reset for the new game (the level set-up may then move to the
    // chosen mission); nothing has been scored in the first frame.
    EXPECT_EQ(s().Score, 0);
    EXPECT_GE(s().LevelNum, 0);
    // The file keeps the code as typed, so the next game offers it again.
    EXPECT_EQ(FileBytes(SettingsPath()), std::string(k.typed) + "\r\n2\r\n0\r\n");
    EXPECT_FALSE(s().SkipTraining);
    EXPECT_FALSE(t.ws.IsLoaded(d().FrmNew));
    EXPECT_TRUE(m().Main.enabled);
    EXPECT_FALSE(m().MnuNew1->enabled);
    // Close Game is compared with the actual play state, so the check holds whether or not a game
    // is still in progress after the first frame.
    EXPECT_EQ(m().MnuClose->enabled, s().GamePlay != PlayState::None);
    EXPECT_EQ(s().CityScoreStep, 7000);
    EXPECT_EQ(s().NextCityScore, 7000);
    CloseGameIfAny();
  }
}

TEST_F(NewGame, CancelChangesNothing) {
  WriteBytes(SettingsPath(), "Ace\r\n2\r\n1\r\n");
  s().Score = 321;
  s().LevelNum = 4;
  Open();
  // Both edits differ from the file, so a Cancel that saved or applied them would show in the
  // checks below.
  c().TxtName->caption = "Somebody Else";
  c().ChSkip->value = 0;
  FrmNew_CmdCancel_Click(g());
  EXPECT_FALSE(t.ws.IsLoaded(d().FrmNew));
  EXPECT_TRUE(m().Main.enabled);
  EXPECT_EQ(FileBytes(SettingsPath()), "Ace\r\n2\r\n1\r\n");
  // This callsign was put in the state by the load, and the name typed afterwards does not replace
  // it.
  EXPECT_EQ(s().Callsign, "Ace");
  EXPECT_EQ(s().Score, 321);
  EXPECT_EQ(s().LevelNum, 4);
  EXPECT_TRUE(m().MnuNew1->enabled);
}

TEST_F(NewGame, TheCallsignComesSelectedTypingReplacesItAndEscapeCancels) {
  WriteBytes(SettingsPath(), "Ace Of Spades\r\n2\r\n1\r\n");
  Open();
  ASSERT_EQ(t.ws.Focused(), c().TxtName);
  const platform::TextRange sel = platform::Selection(*c().TxtName);
  EXPECT_EQ(sel.from, 0u);
  // The selection's end is the position after the last character, 13 here. The whole name is
  // selected, so the B typed below replaces it and the two e's follow.
  EXPECT_EQ(sel.to, std::string("Ace Of Spades").size());
  Type("Bee");
  EXPECT_EQ(c().TxtName->caption, "Bee");

  PressKey(platform::Key::Escape);
  EXPECT_FALSE(t.ws.IsLoaded(d().FrmNew));
  EXPECT_TRUE(m().Main.enabled);
  // Escape acts as Cancel does: the typed "Bee" reaches neither the file nor the game state.
  EXPECT_EQ(FileBytes(SettingsPath()), "Ace Of Spades\r\n2\r\n1\r\n");
  EXPECT_EQ(s().Callsign, "Ace Of Spades");
}

}  // namespace
}  // namespace bastiron
