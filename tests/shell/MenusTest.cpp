// The main window's menus: the commands behind the shortcut keys, their sounds, the
// interlock with the play state, Close Game's question and Exit.
#include "campaign/CampaignPanel.h"
#include "shell/Menus.h"
#include "tests/shell/ShellTestSupport.h"
#include "world/FrameLoop.h"

namespace bastiron {
namespace {

namespace MsgBoxResult = platform::MsgBoxResult;
namespace Key = platform::Key;
using platform::ShiftState::Alt;
using platform::ShiftState::Ctrl;
using testing::PlayOn;
using testing::ShellTest;

class Menus : public ShellTest {
 protected:
  // Enabled state of every item in a fixed order: Game, New, Close, Scores, Exit, Settings,
  // Sound, Music, Config, Help, Topic, About.
  std::vector<bool> States() {
    std::vector<bool> v;
    for (auto* i : {m().MnuGame, m().MnuNew1, m().MnuClose, m().MnuScore1, m().MnuExit1, m().MnuSetting1, m().MnuSound1,
                    m().MnuMusic1, m().MnuConfig1, m().MnuHelp1, m().MnuHelpTopics, m().MnuAbout1})
      v.push_back(i->enabled);
    return v;
  }
  // Runs the frame loop for one frame with the game set up as if a level were playing,
  // notes the menus during play and pauses.
  std::vector<bool> PlayOneFrameAndPause() {
    std::vector<bool> during;
    s().FrameInterval = 50;
    s().LevelClock = 60;
    m().LblTimeLeft->caption = "60.0";
    g().afterFrame = [&] {
      during = States();
      s().GamePlay = PlayState::PauseAsked;
    };
    PlayOn(g());
    g().afterFrame = nullptr;
    return during;
  }
};

TEST_F(Menus, ShortcutsOpenTheirDialogsWithTheOpenSound) {
  struct Case {
    int key, shift;
    platform::Form* (*form)(Game&);
  };
  const Case cases[] = {
      {Key::F2, 0, [](Game& g) { return &g.dialogs->FrmNew; }},
      {Key::F3, 0, [](Game& g) { return &g.campaign->FrmScore; }},
      {'C', Ctrl, [](Game& g) { return &g.dialogs->FrmConfig; }},
      {Key::F1, 0, [](Game& g) { return &g.dialogs->FrmHelp; }},
      {Key::F8, 0, [](Game& g) { return &g.dialogs->FrmAbout; }},
  };
  for (const Case& c : cases) {
    platform::Form& form = *c.form(g());
    t.backend.ClearSoundLog();
    PressKey(c.key, c.shift);
    EXPECT_TRUE(t.ws.IsLoaded(form)) << form.Name();
    EXPECT_EQ(t.ws.ActiveForm(), &form) << form.Name();
    EXPECT_FALSE(m().Main.enabled) << form.Name();
    EXPECT_TRUE(Requested("sound/open.wav")) << form.Name();
    // With a dialog open the main window's shortcuts are out of reach.
    PressKey(Key::F8);
    if (&form != &d().FrmAbout) {
      EXPECT_FALSE(t.ws.IsLoaded(d().FrmAbout)) << form.Name();
    }
    CloseDialog(g(), form);
    EXPECT_TRUE(m().Main.enabled) << form.Name();
    EXPECT_EQ(t.ws.ActiveForm(), &m().Main) << form.Name();
  }
}

TEST_F(Menus, EscapeClosesEveryDialogAsItsCancelOrOkDoes) {
  // New Game and Control Config have a Cancel button, the board an OK button, Help and About
  // their close box.
  for (platform::Form* form : {&d().FrmNew, &d().FrmConfig, &g().campaign->FrmScore, &d().FrmHelp, &d().FrmAbout}) {
    s().KeyLeft = "A";
    s().ControlMode = ControlMode::Option::KeysAndMouse;
    if (form == &d().FrmNew) g().ws.RunToEnd(MnuNew1_Click(g()));
    if (form == &d().FrmConfig) g().ws.RunToEnd(MnuConfig1_Click(g()));
    if (form == &g().campaign->FrmScore) g().ws.RunToEnd(MnuScore1_Click(g()));
    if (form == &d().FrmHelp) g().ws.RunToEnd(MnuHelpTopics_Click(g()));
    if (form == &d().FrmAbout) g().ws.RunToEnd(MnuAbout1_Click(g()));
    ASSERT_EQ(t.ws.ActiveForm(), form) << form->Name();
    if (form == &d().FrmConfig) {  // a launcher key typed, then taken back by Escape
      t.ws.SetFocus(*d().Config.TxtLeftKey);
      Type("q");
      ASSERT_EQ(s().KeyLeft, "Q");
    }
    PressKey(Key::Escape);
    Type("\x1b");  // the key's character, as the back ends send it
    EXPECT_FALSE(t.ws.IsLoaded(*form)) << form->Name();
    EXPECT_TRUE(m().Main.enabled) << form->Name();
    EXPECT_EQ(s().KeyLeft, "A") << form->Name();
  }
}

TEST_F(Menus, OpeningAMenuPlaysThePopupSound) {
  for (int letter : {'G', 'S', 'H'}) {
    t.backend.ClearSoundLog();
    PressKey(letter, Alt);
    EXPECT_TRUE(Requested("sound/popup.wav")) << char(letter);
    EXPECT_FALSE(Requested("sound/open.wav"));
    PressKey(Key::Escape);
  }
}

TEST_F(Menus, InterlockFollowsThePlayState) {
  using V = std::vector<bool>;
  //                 Game   New    Close  Score  Exit   Sett.  Sound  Music  Conf.  Help   Topic  About
  const V atStart = {true, true, false, true, true, true, true, true, true, true, true, true};
  EXPECT_EQ(States(), atStart);

  // A game in progress: New Game off, Close Game on.
  m().MnuNew1->enabled = false;
  m().MnuClose->enabled = true;
  s().GamePlay = PlayState::Running;
  const V during = PlayOneFrameAndPause();
  EXPECT_EQ(during, (V{false, false, true, false, true, false, true, true, true, false, false, false}));
  EXPECT_EQ(States(), (V{true, false, true, true, true, true, true, true, true, true, true, true}));

  // While playing, the shortcut keys reach no command.
  s().GamePlay = PlayState::Running;
  g().afterFrame = [&] {
    PressKey(Key::F1);
    PressKey(Key::F2);
    PressKey('C', Ctrl);
    s().GamePlay = PlayState::PauseAsked;
  };
  PlayOn(g());
  g().afterFrame = nullptr;
  for (platform::Form* f : {&d().FrmHelp, &d().FrmNew, &d().FrmConfig}) EXPECT_FALSE(t.ws.IsLoaded(*f)) << f->Name();

  // Paused, the dialogs can be opened again, but not a new game.
  PressKey(Key::F2);
  EXPECT_FALSE(t.ws.IsLoaded(d().FrmNew));
  PressKey(Key::F1);
  EXPECT_TRUE(t.ws.IsLoaded(d().FrmHelp));
}

TEST_F(Menus, CloseGameAnsweredNoLeavesEverything) {
  m().MnuNew1->enabled = false;
  m().MnuClose->enabled = true;
  s().GamePlay = PlayState::Running;
  PlayOneFrameAndPause();
  const std::string caption = m().Main.caption;
  ASSERT_NE(caption.find(" --GAME PAUSED"), std::string::npos);
  answers = {MsgBoxResult::No};
  t.backend.ClearSoundLog();
  PressKey(kCloseGameKey);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Are you sure you want to close the current game?");
  EXPECT_EQ(boxes[0].title, "Close");
  EXPECT_EQ(boxes[0].style, platform::MsgBoxStyle::Question | platform::MsgBoxStyle::YesNo);
  EXPECT_TRUE(Requested("sound/open.wav"));
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
  EXPECT_EQ(m().Main.caption, caption);
  EXPECT_TRUE(m().MnuClose->enabled);
  EXPECT_FALSE(m().MnuNew1->enabled);
}

TEST_F(Menus, CloseGameAnsweredYesEndsThePausedGame) {
  m().MnuNew1->enabled = false;
  m().MnuClose->enabled = true;
  s().GamePlay = PlayState::Running;
  PlayOneFrameAndPause();
  ASSERT_TRUE(g().play.IsSetAside()) << "the paused game's play waits to be taken up";
  answers = {MsgBoxResult::Yes};
  PressKey(kCloseGameKey);
  EXPECT_FALSE(g().play.Holds()) << "the closed game's play is gone";
  EXPECT_EQ(s().GamePlay, PlayState::None);
  EXPECT_FALSE(m().MnuClose->enabled);
  EXPECT_TRUE(m().MnuNew1->enabled);
  EXPECT_EQ(m().Main.caption, "Bastiron By Korvath");
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath");
  // A new game can be started again.
  PressKey(Key::F2);
  EXPECT_TRUE(t.ws.IsLoaded(d().FrmNew));
}

TEST_F(Menus, ExitEndsAtOnceWithoutAQuestion) {
  m().MnuNew1->enabled = false;
  m().MnuClose->enabled = true;
  s().GamePlay = PlayState::Running;
  PlayOneFrameAndPause();
  t.backend.ClearSoundLog();
  try {
    PressKey('X', Ctrl);
    ADD_FAILURE() << "Exit returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Requested("sound/offline.wav"));
  // Closing the window from the desktop is the same command.
  platform::InputEvent quit;
  quit.type = platform::InputEvent::Type::Quit;
  EXPECT_THROW(t.ws.HandleInput(quit), ProgramExit);
}

// The two choices of look switch from the Settings menu, each on its own, show their tick and
// are kept for the next session; a file that is missing or garbled gives the new look.
// Colour-blind friendly puts other pictures on the window's lamps.
TEST_F(Menus, TheLookChoicesSwitchAndAreKeptForTheNextSession) {
  const std::string path = (userDir / "misc" / "look.txt").string();
  EXPECT_EQ(g().look, Look{});
  m().MnuClassicLook->onClick();
  EXPECT_EQ(g().look, (Look{.classic = true, .colourBlind = false}));
  const platform::Picture usualLamps = m().ImLeftSlider->picture;
  m().MnuColourBlind->onClick();
  EXPECT_NE(m().ImLeftSlider->picture, usualLamps);  // the side strips' lamps in friendly colours and shapes
  m().MnuClassicLook->onClick();
  EXPECT_EQ(g().look, (Look{.classic = false, .colourBlind = true}));
  EXPECT_FALSE(m().MnuClassicLook->checked);
  EXPECT_TRUE(m().MnuColourBlind->checked);
  EXPECT_EQ(ReadLookFile(path), g().look);

  struct Case {
    const char* bytes;
    Look look;
  };
  const Case cases[] = {
      {"classic-look=1\ncolour-blind=0\n", {.classic = true}},
      {"colour-blind=1\n", {.colourBlind = true}},
      {"classic-look=yes\ncolour-blind=1\r\n", {.colourBlind = true}},
      {"", {}},
      {"\x01\xff=1", {}},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadLookFile(path), c.look) << ::testing::PrintToString(std::string(c.bytes));
  }
  std::filesystem::remove(path);
  EXPECT_EQ(ReadLookFile(path), Look{});
}

}  // namespace
}  // namespace bastiron
