// The help dialog's topics and answers, and the About dialog's animation, buttons and close.
#include "core/DataFiles.h"
#include "shell/Menus.h"
#include "tests/shell/ShellTestSupport.h"

namespace bastiron {
namespace {

using testing::ShellTest;

class HelpAbout : public ShellTest {
 protected:
  FrmHelpControls& h() { return d().Help; }
  FrmAboutControls& a() { return d().About; }
  void ClickTopic(int index) {
    h().ListTopic->listIndex = index;
    FrmHelp_ListTopic_Click(g());
  }
  // Lets the virtual clock run for `ms` while events are handled.
  void Run(std::uint32_t ms) {
    const std::uint32_t end = t.backend.TickCount() + ms;
    while (static_cast<std::int32_t>(t.backend.TickCount() - end) < 0) t.ws.WaitForEvents(end);
  }
};

TEST_F(HelpAbout, TwelveTopicsInOrder) {
  const char* topics[kHelpTopics] = {
      "How do I Play this game",
      "Who are you?",
      "Did You Write this program",
      "Are you proud of what you wrote?",
      "Where did you steal the graphics?",
      "Your game makes no sense",
      "I don't like your gameplay",
      "Have you even beat this game?",
      "What are SAMs and ICBMs",
      "Version history",
      "Cheats",
      "TroubleShooting",
  };
  g().ws.RunToEnd(MnuHelpTopics_Click(g()));
  EXPECT_EQ(d().FrmHelp.caption, "Help");
  ASSERT_EQ(h().ListTopic->items.size(), static_cast<std::size_t>(kHelpTopics));
  for (int i = 0; i < kHelpTopics; ++i) EXPECT_EQ(h().ListTopic->items[i], topics[i]);
  EXPECT_EQ(h().TxtAnswer->caption, "Click a topic on the left to get some Help\r\n");
  EXPECT_TRUE(h().TxtAnswer->readOnly && h().TxtAnswer->multiLine && h().TxtAnswer->scrollBars);
}

TEST_F(HelpAbout, AnswersReplaceEachOther) {
  g().ws.RunToEnd(MnuHelpTopics_Click(g()));
  ClickTopic(7);
  EXPECT_EQ(h().TxtAnswer->caption, "I didn't have time to try to beat it. I'm to busy");
  ClickTopic(7);
  EXPECT_EQ(h().TxtAnswer->caption, "I didn't have time to try to beat it. I'm to busy");
  ClickTopic(8);
  EXPECT_EQ(h().TxtAnswer->caption,
            "S.A.M.s are Surface to Air Missiles\r\nICBMs are InterContinental Balistic Missiles, these are missiles "
            "with range greater than 5500 km");
  ClickTopic(11);
  const std::string trouble = h().TxtAnswer->caption;
  EXPECT_EQ(trouble, HelpAnswer(11));
  // No entry chosen: nothing changes.
  ClickTopic(-1);
  EXPECT_EQ(h().TxtAnswer->caption, trouble);
  // Every topic has an answer of its own.
  for (int i = 0; i < kHelpTopics; ++i)
    for (int j = i + 1; j < kHelpTopics; ++j) EXPECT_STRNE(HelpAnswer(i), HelpAnswer(j));
  // Reopening starts from the greeting again.
  CloseDialog(g(), d().FrmHelp);
  EXPECT_TRUE(m().Main.enabled);
  g().ws.RunToEnd(MnuHelpTopics_Click(g()));
  EXPECT_EQ(h().TxtAnswer->caption, kHelpIntro);
}

TEST_F(HelpAbout, PlayAndTroubleShootingTellWhatIsTrueOnThisSystem) {
  const std::string play = HelpAnswer(0);
  for (const char* words : {"Space pauses", "Alt+Enter"}) EXPECT_NE(play.find(words), std::string::npos) << words;
  // The game never changes the desktop's cursor: no tip about a control panel. What helps
  // instead: the pause frees the pointer, the sound switches and device, the window and
  // where the player's files are.
  const std::string trouble = HelpAnswer(11);
  EXPECT_EQ(trouble.find("Control panel"), std::string::npos);
#ifdef __EMSCRIPTEN__
  // In a page: the page's own keys for the two the browser keeps, its storage, touch.
  for (const char* words : {"Press Space", "Sound (F4)", "Music (F9)", "Close Game is F10", "Alt+Enter",
                            "browser's storage", "Turn it sideways"})
    EXPECT_NE(trouble.find(words), std::string::npos) << words;
  EXPECT_NE(play.find("tap"), std::string::npos);
#else
  for (const char* words : {"Press Space", "Sound (F4)", "Music (F5)", "default output", "Alt+Enter",
                            "misc folder beside the program", "~/.local/share/bastiron"})
    EXPECT_NE(trouble.find(words), std::string::npos) << words;
#endif
}

TEST_F(HelpAbout, ACheatsAnswerThatCannotBeRead) {
  // The passage is there, but its words are scrambled: no word of the codes shows.
  const std::string cheats = HelpAnswer(10);
  EXPECT_GT(cheats.size(), 100u);
  for (const char* word : {"KEEP", "WARM", "GREEN", "HILLTOP", "CLOCKRATE", "cheat", "secret"})
    EXPECT_EQ(cheats.find(word), std::string::npos) << word;
}

TEST_F(HelpAbout, AboutAnimatesAndTheDoubleClickSpeedsItUp) {
  g().ws.RunToEnd(MnuAbout1_Click(g()));
  EXPECT_EQ(d().FrmAbout.caption, "About me?");
  EXPECT_EQ(a().LblVersion->caption, "Version: 2.0 Final");
  EXPECT_EQ(a().LblVersion->toolTip, "This will never END!");
  EXPECT_EQ(a().ImMascot->toolTip, "Don't double click me! I'm warning you... if you do i'll never go back!");
  EXPECT_EQ(a().ImStrangerPortrait->toolTip, "You don't know me. I don't know you! keep it that way!");
  EXPECT_TRUE(a().CmdCredit->isDefault);
  EXPECT_EQ(a().CmdOK->toolTip, "had enough?");
  EXPECT_EQ(a().CmdRequirements->toolTip, "Is your system good enough for my game?");
  EXPECT_FALSE(a().TxtAbout->caption.empty());
  EXPECT_EQ(a().stem, datafiles::MascotCalm());
  EXPECT_EQ(a().TimerMascot->Interval(), 1000);
  EXPECT_TRUE(a().TimerMascot->Enabled());
  EXPECT_TRUE(a().ImMascot->picture);
  EXPECT_TRUE(a().ImStrangerPortrait->picture);

  // Each tick shows the current frame, then steps: 0, 1, 0, 1 ...
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    shown.push_back(a().frame);
    FrmAbout_TimerMascot_Timer(g());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));

  FrmAbout_ImMascot_DblClick(g());
  EXPECT_EQ(a().stem, datafiles::MascotAngry());
  EXPECT_EQ(a().TimerMascot->Interval(), 100);
  EXPECT_EQ(a().frame, 0);
  EXPECT_EQ(a().ImMascot->toolTip,
            "I told you not to click it! Die! Now you cant change me back! oh wait, unloading forms will! DOH!");
  // Ten frames a second through 0 to 3: in one second ten steps bring frame 0 round to 2.
  Run(1000);
  EXPECT_EQ(a().frame, 2);
  shown.clear();
  a().frame = 0;
  for (int i = 0; i < 6; ++i) {
    shown.push_back(a().frame);
    FrmAbout_TimerMascot_Timer(g());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  // A second double-click starts the fast animation from frame 0 again.
  FrmAbout_ImMascot_DblClick(g());
  EXPECT_EQ(a().frame, 0);

  // A missing frame leaves the picture in place and the animation goes on.
  const platform::Picture kept = a().ImMascot->picture;
  a().stem = datafiles::MiscFolder() / "nosuchpicture";
  FrmAbout_TimerMascot_Timer(g());
  EXPECT_EQ(a().ImMascot->picture, kept);
  EXPECT_EQ(a().frame, 1);

  // Closing stops the timer; the next opening starts with the slow animation.
  a().CmdOK->onClick();
  EXPECT_FALSE(t.ws.IsLoaded(d().FrmAbout));
  EXPECT_FALSE(a().TimerMascot->Enabled());
  EXPECT_TRUE(m().Main.enabled);
  g().ws.RunToEnd(MnuAbout1_Click(g()));
  EXPECT_EQ(a().stem, datafiles::MascotCalm());
  EXPECT_EQ(a().TimerMascot->Interval(), 1000);
  EXPECT_EQ(a().ImMascot->toolTip, "Don't double click me! I'm warning you... if you do i'll never go back!");
}

TEST_F(HelpAbout, CreditsAndRequirements) {
  g().ws.RunToEnd(MnuAbout1_Click(g()));
  a().CmdCredit->onClick();
  a().CmdRequirements->onClick();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Credits");
  EXPECT_EQ(boxes[0].style, platform::MsgBoxStyle::Information);
  EXPECT_EQ(boxes[1].title, "System Requirements");
  EXPECT_EQ(boxes[1].style, platform::MsgBoxStyle::Information);
  for (const char* need : {"Linux", "SDL2", "mouse", "clock ticks"})
    EXPECT_NE(boxes[1].text.find(need), std::string::npos) << need;
}

TEST_F(HelpAbout, DoubleClickingThePictureWithTheMouse) {
  g().ws.RunToEnd(MnuAbout1_Click(g()));
  t.ws.Refresh();
  const int x = a().ImMascot->ScreenX() + 60, y = a().ImMascot->ScreenY() + 60;
  const std::uint32_t now = t.backend.TickCount();
  t.backend.ScheduleClick(now, x, y);
  t.backend.ScheduleClick(now + 100, x, y);
  Run(150);
  EXPECT_EQ(a().stem, datafiles::MascotAngry());
}

}  // namespace
}  // namespace bastiron
