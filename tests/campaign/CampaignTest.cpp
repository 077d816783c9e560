/*
 * Drives the campaign's steps one at a time on a headless game in virtual time: briefing texts,
 * the sliding panel, countdown, tally, end of game and the score board. RunToEnd carries each step
 * to its end, and a briefing runs on through the opening of the field and the countdown into the
 * level, so those tests ask for a pause after the first played frame to get control back. What
 * shows only in passing is sampled by an onWait hook, which must be cleared before the locals it
 * captures go away. Sounds, recorded message boxes and the final state are checked afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/ConfigFile.h"
#include "core/DataFiles.h"
#include "core/Numbers.h"
#include "platform/Input.h"
#include "tests/campaign/CampaignFixture.h"
#include "world/FrameLoop.h"

namespace bastiron::testing {
namespace {

namespace Key = platform::Key;
using platform::Rgb;

// Pauses the level's frame loop after its first frame, so that the chain of calls unwinds.
void PauseAfterFirstFrame(Game& g) {
  // The hook stays set after this function returns and holds a reference to g, so the game must
  // outlive it. It changes GamePlay only from Running, so a frame in another state leaves that
  // state as it is.
  g.afterFrame = [&g] {
    if (g.state.GamePlay == PlayState::Running) g.state.GamePlay = PlayState::PauseAsked;
  };
}

TEST(BriefingTexts, FirstAndLastMissionCharacterForCharacter) {
  EXPECT_EQ(BriefingText(0),
            "Welcome Commander, This is a training mission. To skip briefing missions in the future, press THE ANY "
            "KEY \r\nYou MUST conserve missiles because there will be no reinforcements to help you. You can trigger "
            "a huge chain reaction with just one missile. The engineers always fill your missile banks to 23 "
            "missiles. DO NOT waste them. You will recieve no points in these training missions (mission 1, 2, "
            "3)These drone missiles are just to help you get use to the controls, they should pose no threat. "
            "However, we cannot disarm them once they are released ");
  EXPECT_EQ(BriefingText(20),
            "We have found a new system of planets that are inhabitable, We are going to jump off to the other "
            "planets and establish a new coloney there. This is the last mission, IT IS impossible for you to win "
            "this round, They are throwing everything at you, if you do win, you're cheating! if you do win and did "
            "not cheat, you will get a huge reward...10000 points!!)");
  EXPECT_EQ(BriefingText(2),
            "We are detecting massive weather anomalies....  \r\nThe drones are faster.  In real combat, the enemy may "
            "even use different paint for ICBMs shell to camoflage with the background. ");
  // Levels count from 0, so 0 to 20 are missions 1 to 21. The length check catches a level whose
  // text was left blank.
  for (int level = 0; level < 21; ++level) EXPECT_GT(BriefingText(level).size(), 30u) << level;
  // A level on either side of the range gives an empty text instead of reading beyond the list.
  EXPECT_EQ(BriefingText(-1), "");
  EXPECT_EQ(BriefingText(21), "");
}

TEST(Ordinal, ReadsAsEnglish) {
  // The last digit picks the ending except for 11 to 13, which take "th". The hundreds must not
  // hide that exception: 101 ends like 1, but 111 ends like 11.
  const std::map<int, std::string> cases{{1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},
                                         {10, "10th"}, {11, "11th"}, {12, "12th"},   {13, "13th"},
                                         {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}};
  for (const auto& [place, text] : cases) EXPECT_EQ(Ordinal(place), text);
}

TEST(ClosingRemark, NamesTheLevelReached) {
  const std::string head = "Take a look at the help files, you'll find cheats which may be helpful\r\n";
  // Levels 14 and 15 sit on the two sides of the change in wording. Level 100 is the number a
  // completed campaign leaves in LevelNum, so it has to read well here too.
  const std::map<int, std::string> cases = {
      {14, head + "tsk, tsk, tsk, you didn't even reach the fun part, there are 21 levels, you reached level 14. You "
                  "get to 'see' stealth planes in later levels ! "},
      {15, head + "You reached level 15. Good Job"},
      {100, head + "You reached level 100. Good Job"},
      {0, head + "tsk, tsk, tsk, you didn't even reach the fun part, there are 21 levels, you reached level 0. You "
                 "get to 'see' stealth planes in later levels ! "},
  };
  for (const auto& [level, remark] : cases) EXPECT_EQ(ClosingRemark(level), remark) << level;
}

TEST_F(CampaignTest, CloseScreenSlidesThePanelUpAndFreesTheWindow) {
  // 10440 is the top of the open panel and 1200 that of the closed one. Starting from the closed
  // position must give the same end state and the same single sound.
  for (const int from : {10440, 1200}) {
    m().PicBottom->top = from;
    // The window is disabled first, so that finding it enabled afterwards shows that CloseScreen
    // did it.
    g().ws.SetEnabled(m().Main, false);
    t.backend.ClearSoundLog();
    g().ws.RunToEnd(CloseScreen(g()));
    EXPECT_EQ(m().PicBottom->top, 1200);
    EXPECT_TRUE(m().Main.enabled);
    EXPECT_EQ(t.backend.Clip(), (platform::Rect{0, 0, 1024, 768})) << "the cursor is free again";
    EXPECT_EQ(Requests("restoreup.wav"), 1);
  }
}

TEST_F(CampaignTest, BriefingPanelTakesKeysAndHoldsTheFocusOnlyDuringASequence) {
  int ch = 'q';
  // Cleared here because the flag is the only trace the key press leaves for this check.
  s().BriefKeyHit = false;
  BriefPanelKeyPress(g(), ch);
  EXPECT_TRUE(s().BriefKeyHit);

  struct Case {
    bool mainLocked;
    PlayState gamePlay;
    bool takesItBack;
  };
  // Both conditions are needed: the main window locked and a sequence running. The other three
  // cases each break one of them, and the focus must then stay where the player put it.
  for (const Case& k : {Case{true, PlayState::Sequence, true}, Case{false, PlayState::Sequence, false},
                        Case{true, PlayState::Running, false}, Case{true, PlayState::SetUp, false}}) {
    // The focus is moved to the field before each call, so a panel that holds it afterwards must
    // have taken it back.
    m().Main.focus = m().PicMain;
    g().LockMain(k.mainLocked);
    s().GamePlay = k.gamePlay;
    BriefPanelLostFocus(g());
    EXPECT_EQ(m().Main.focus == m().PicBriefPanel, k.takesItBack) << static_cast<int>(k.gamePlay) << k.mainLocked;
    // The rule reads the state, not the window's flag.
    m().Main.focus = m().PicMain;
    // A locked window is normally a disabled one. Setting enabled to mainLocked gives the opposite
    // pairing, so a rule that looked at the window's flag would now give the wrong answer in every
    // case.
    m().Main.enabled = k.mainLocked;
    BriefPanelLostFocus(g());
    EXPECT_EQ(m().Main.focus == m().PicBriefPanel, k.takesItBack) << "with the window's flag turned over";
  }
}

// A touch player's key is a tap anywhere, a controller player's is Start; like a key, either one
// counts only once the text is being typed.
TEST_F(CampaignTest, ATapOrAControllersStartEndsTheBriefing) {
  using platform::InputEvent;
  const InputEvent tap{.type = InputEvent::Type::TouchDown, .x = 900, .y = 700, .finger = 3};
  const InputEvent start{.type = InputEvent::Type::KeyDown, .key = Key::PadStart};
  for (const InputEvent& closing : {tap, start}) {
    SCOPED_TRACE(static_cast<int>(closing.type));
    m().PicBottom->top = 1200;  // closed, as a game starts
    s().GamePlay = PlayState::None;
    s().LevelNum = 0;
    s().BaseFrameInterval = 66;
    // All inputs are timed from this moment: the first arrives at once, the one that counts 300 ms
    // later, and its release 50 ms after that.
    const std::uint32_t now = t.ws.GetTickCount();
    t.backend.ScheduleInput(now, closing);  // while the panel slides in: no effect
    t.backend.ScheduleInput(now + 300, closing);
    InputEvent lift = closing;
    // The release must match the press, finger up for a tap and key up for Start, or the touch or
    // key would still be held when the next round begins.
    lift.type = closing.type == InputEvent::Type::TouchDown ? InputEvent::Type::TouchUp : InputEvent::Type::KeyUp;
    t.backend.ScheduleInput(now + 350, lift);
    std::size_t typed = 0;
    std::vector<std::optional<platform::Rect>> areas;  // what a small screen was told to show larger
    t.backend.onWait = [&](platform::HeadlessBackend& b) {
      // The longest text seen is kept, because the label is emptied again once the briefing is
      // over.
      typed = std::max(typed, c().LblBriefText->caption.size());
      // Only changes are recorded, so an area that stays the same over many waits appears once and
      // the list shows the order of the areas.
      if (b.shownArea && (areas.empty() || areas.back() != b.shownArea)) areas.push_back(b.shownArea);
    };
    // Without this the run below would go on playing the level instead of returning after its
    // first frame.
    PauseAfterFirstFrame(g());
    int seqMode = 0;
    g().ws.RunToEnd(Briefings(g(), seqMode));
    t.backend.onWait = nullptr;
    EXPECT_GT(typed, 10u);
    // The first mission's text is hundreds of characters long, so a count this small means the
    // input cut the typing short. The lower bound shows that the early input did not do so.
    EXPECT_LT(typed, 25u) << "the wait ended while the text was typed";
    EXPECT_EQ(s().GamePlay, PlayState::PauseAsked) << "the level was played";
    // The numbers are left, top, right and bottom edges. The field is thus 993 - 24 = 969 by 630 -
    // 125 = 505 pixels, the size of the main picture's canvas.
    const std::optional<platform::Rect> panel = platform::Rect{0, 213, 640, 613}, field{{24, 125, 993, 630}};
    EXPECT_EQ(areas, (std::vector{panel, field})) << "the briefing panel, then the field";
  }
}

// What the countdown label showed, and for how long.
struct Shown {
  std::string caption;
  double size;
  int top;  // pixels
  platform::Color color;
  // Virtual milliseconds from the first wait that saw this state to the first wait that saw
  // another one.
  std::uint32_t ms;
  // Every member takes part, the time included. Exact equality works because the clock is virtual
  // and does not depend on the speed of the machine.
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  // The colour is written in hexadecimal, and the stream must go back to decimal before the time
  // or that would come out in hexadecimal as well.
  return os << '"' << s.caption << "\" " << s.size << "pt top " << s.top << " colour " << std::hex << s.color
            << std::dec << " for " << s.ms << " ms";
}

TEST_F(CampaignTest, CountDownShowsItsTextsForTheirTimesThenPlays) {
  const platform::Color red = Rgb(255, 0, 0), black = Rgb(0, 0, 0);
  // Each step adds 12 points to the size and moves the label up 14 pixels: 30 at 200, 42 at 186,
  // 54 at 172, 66 at 158. A digit is red for 300 ms and black for 150; GO! has no black phase.
  // Together that makes 3 * 450 + 300 = 1650 ms.
  const std::vector<Shown> digits = {{"3", 30, 200, red, 300},   {"3", 30, 200, black, 150}, {"2", 42, 186, red, 300},
                                     {"2", 42, 186, black, 150}, {"1", 54, 172, red, 300},   {"1", 54, 172, black, 150},
                                     {"GO!", 66, 158, red, 300}};
  struct Case {
    int levelNum;
    std::vector<Shown> first;
    int warnings;
  };
  // Levels 2 and 3 are the border between training and combat. From level 3 on a red alert of one
  // second comes first and the warning sounds three times; before that there is neither.
  const Case cases[] = {
      {0, {{"Incoming Drones In...", 24, 204, red, 1000}}, 0},
      {2, {{"Incoming Drones In...", 24, 204, red, 1000}}, 0},
      {3, {{"RED ALERT! RED ALERT!", 24, 204, red, 1000}, {"Incoming Enemy ICBM's In...", 24, 204, red, 1000}}, 3},
      {20, {{"RED ALERT! RED ALERT!", 24, 204, red, 1000}, {"Incoming Enemy ICBM's In...", 24, 204, red, 1000}}, 3},
  };
  for (const Case& k : cases) {
    s().LevelNum = k.levelNum;
    s().GamePlay = PlayState::SetUp;
    s().FrameInterval = 50;
    s().LevelClock = 60;
    m().LblTimeLeft->caption = "60.0";
    g().ws.SetEnabled(m().Main, false);
    t.backend.ClearSoundLog();
    PauseAfterFirstFrame(g());

    // Every change of the label that was on screen across a wait, with the time it stayed.
    std::vector<Shown> seen;
    // The time at which the newest entry of seen first appeared.
    std::uint32_t since = 0;
    bool playingWhileShown = false;
    platform::Control& label = *m().LblStart;
    // Called at each wait, so it sees what was really on screen while time passed. A text that is
    // set and replaced between two waits is not recorded.
    t.backend.onWait = [&](platform::HeadlessBackend& b) {
      // Tested before the early return below, so that waits on which the label did not change are
      // checked too.
      if (label.visible && s().GamePlay == PlayState::Running) playingWhileShown = true;
      if (!seen.empty()) {
        Shown& last = seen.back();
        // The label's position is kept in units of 15 to the pixel, while Shown holds pixels.
        const bool same = label.visible && last.caption == label.caption && last.size == label.font.size &&
                          last.color == label.foreColor && last.top == label.top / 15;
        // Returning without touching since lets several waits on the same text add up to one
        // duration.
        if (same) return;
        // The label has changed or gone, so the previous entry is closed with the time it was up.
        last.ms = b.TickCount() - since;
      }
      since = b.TickCount();
      if (label.visible)
        seen.push_back({label.caption, label.font.size, label.top / 15, label.foreColor, 0});
      else if (!seen.empty() && seen.back().ms)
        t.backend.onWait = nullptr;
    };
    g().ws.RunToEnd(CountDown(g()));
    t.backend.onWait = nullptr;

    // The opening texts differ by level but the digits do not, so the full list is put together
    // from both parts.
    std::vector<Shown> expected = k.first;
    expected.insert(expected.end(), digits.begin(), digits.end());
    EXPECT_EQ(seen, expected) << k.levelNum;
    EXPECT_FALSE(label.visible);
    EXPECT_FALSE(playingWhileShown) << "play starts only after GO! has gone";
    EXPECT_EQ(label.left, 264 * 15);
    EXPECT_EQ(Requests("warning.wav"), k.warnings);
    EXPECT_EQ(s().GamePlay, PlayState::PauseAsked) << "the level's loop ran";
    EXPECT_TRUE(m().Main.enabled);
  }
}

TEST_F(CampaignTest, OpenScreenSlidesThePanelDownOrGoesStraightToTheCountdown) {
  // The first start is a closed panel that has to slide, the second one that is already open. Both
  // must reach the countdown with the field open and after one sound.
  for (const int from : {1200, 10440}) {
    m().PicBottom->top = from;
    s().LevelNum = 0;
    s().FrameInterval = 50;
    s().LevelClock = 60;
    m().LblTimeLeft->caption = "60.0";
    t.backend.ClearSoundLog();
    int topAtCountdown = 0;
    t.backend.onWait = [&](platform::HeadlessBackend&) {
      // Zero means not yet seen, so only the first sight of the countdown label is recorded. Later
      // positions would not show whether the panel was open in time.
      if (m().LblStart->visible && !topAtCountdown) topAtCountdown = m().PicBottom->top;
    };
    PauseAfterFirstFrame(g());
    g().ws.RunToEnd(OpenScreen(g()));
    t.backend.onWait = nullptr;
    EXPECT_EQ(topAtCountdown, 10440) << "the panel is open before the countdown";
    EXPECT_EQ(m().PicBottom->top, 10440);
    EXPECT_EQ(Requests("restoredown.wav"), 1);
    EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
  }
}

TEST_F(CampaignTest, BriefingIgnoresEarlyAndCharacterlessKeysAndStopsTypingAtAKey) {
  s().LevelNum = 0;
  s().Score = 0;
  s().BaseFrameInterval = 66;
  s().CityScoreStep = s().NextCityScore = 7000;
  const std::uint32_t now = t.ws.GetTickCount();
  // Of these four keys only the last may end the briefing. The first comes too early, and the
  // arrow and function keys carry no character.
  t.backend.ScheduleKey(now, 'X');  // while the panel slides in
  t.backend.ScheduleKey(now + 60, Key::Left);
  t.backend.ScheduleKey(now + 90, Key::F1);
  t.backend.ScheduleKey(now + 300, Key::Return);

  std::string typed;
  std::string number;
  // The value 1 marks that nothing has been recorded yet. The panel rests at 0 when shown and at
  // -9600 when away, so neither position can be mistaken for it.
  int panelLeftWhileTyping = 1;
  t.backend.onWait = [&](platform::HeadlessBackend&) {
    if (!c().LblBriefText->caption.empty()) {
      // Overwritten at each wait while the label has text, so it ends as the last state before the
      // label was cleared.
      typed = c().LblBriefText->caption;
      if (panelLeftWhileTyping == 1) panelLeftWhileTyping = m().PicBriefPanel->left;
      if (c().LblMissionNum->visible) number = c().LblMissionNum->caption;
    }
  };
  PauseAfterFirstFrame(g());
  int seqMode = 0;
  g().ws.RunToEnd(Briefings(g(), seqMode));
  t.backend.onWait = nullptr;

  const std::string& text = BriefingText(0);
  // Compares only as many characters as were typed, which proves that the typing starts at the
  // beginning and leaves nothing out.
  EXPECT_EQ(text.compare(0, typed.size(), typed), 0) << "a prefix of the text";
  EXPECT_GT(typed.size(), 10u);
  EXPECT_LT(typed.size(), 25u);
  EXPECT_EQ(number, "Mission 1");
  EXPECT_EQ(panelLeftWhileTyping, 0);
  EXPECT_TRUE(c().LblAnyKey->visible);
  EXPECT_FALSE(g().ws.IsLoaded(g().dialogs->FrmHelp)) << "F1 reaches no menu during a briefing";
  // Handed over to the level: the panel away, its labels idle, the field open, the level played.
  EXPECT_EQ(m().PicBriefPanel->left, -9600);
  EXPECT_FALSE(c().LblMissionNum->visible);
  EXPECT_EQ(c().LblBriefText->caption, "");
  EXPECT_EQ(m().PicBottom->top, 10440);
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
  EXPECT_FALSE(s().BriefKeyHit);
  EXPECT_EQ(Requests("m1.wav", true), 1);
  EXPECT_EQ(Requests("Lslidero.wav"), 1);
  EXPECT_EQ(Requests("Lsliderc.wav"), 1);
}

TEST_F(CampaignTest, MissionPictureChangesBetweenMissionsTenAndEleven) {
  // A picture that fails to load gives an empty list, so the comparison below fails with the
  // file's name instead of the test crashing on a null picture.
  auto pixels = [&](const std::filesystem::path& relative) {
    auto picture = g().ws.GetMedia().LoadPicture(g().ws.DataPath(relative));
    return picture ? picture->Pixels() : std::vector<std::uint32_t>{};
  };
  // The map runs in key order, so level 2 comes first, then 9 and 10. Levels count from 0 and
  // files from 1: level 9 is mission 10 with its own picture, level 10 is mission 11 with the
  // space picture.
  for (const auto& [level, file] : std::map<int, std::filesystem::path>{{9, datafiles::MissionPicture(10)},
                                                                        {10, datafiles::SpaceMissionPicture()},
                                                                        {2, datafiles::MissionPicture(3)}}) {
    s().LevelNum = level;
    s().BaseFrameInterval = 50;
    // Ends the typing early, as the text does not matter here. The time is taken anew in each
    // round because the clock has moved on.
    t.backend.ScheduleKey(t.ws.GetTickCount() + 100, Key::Space);
    PauseAfterFirstFrame(g());
    int seqMode = 0;
    g().ws.RunToEnd(Briefings(g(), seqMode));
    ASSERT_TRUE(m().PicBriefPanel->picture) << file;
    EXPECT_EQ(m().PicBriefPanel->picture->Pixels(), pixels(file)) << file;
    const std::string n = std::to_string(level + 1);
    EXPECT_EQ(m().PicMain->canvas.Pixels().size(), 969u * 505u);
    EXPECT_EQ(Requests("m" + n + ".wav", true), 1) << file;
  }
}

// What the tally showed at its fullest.
struct TallyView {
  // The counts and the bonus are peaks over the whole tally, and a flag stays true once it was
  // seen. All of them can be gone again by the time the tally ends.
  int cityIcons = 0;
  int missileIcons = 0;
  bool times = false;
  std::string count;
  double bonus = 0;
  bool bonusCity = false;
};

class TallyTest : public CampaignTest {
 protected:
  // Plays one tally on the state the test has set up and returns what it showed. The caller sets
  // cities, launchers, level and score first; this sets only the running sequence and the panel's
  // place on screen.
  TallyView Run() {
    TallyView v;
    t.backend.onWait = [&](platform::HeadlessBackend&) {
      int cities = 0, missiles = 0;
      // A city icon counts only when it is visible and has a picture, since the tally idles these
      // by taking the picture away. The missile icons are idled by hiding them.
      for (auto* icon : c().ImRemainCity) cities += icon->visible && icon->picture;
      for (auto* icon : c().ImRemainMissile) missiles += icon->visible;
      v.cityIcons = std::max(v.cityIcons, cities);
      v.missileIcons = std::max(v.missileIcons, missiles);
      v.times = v.times || c().LblRemainTimes->visible;
      if (c().LblRemainMissileCount->visible) v.count = c().LblRemainMissileCount->caption;
      // The leading zero keeps stod from throwing on an empty caption and turns one that starts
      // with a dot into a plain fraction: ".1230000" reads as 0.123.
      v.bonus = std::max(v.bonus, std::stod("0" + c().LblTallyBonus->caption));
      v.bonusCity = v.bonusCity || c().LblBonusCityMsg->visible;
    };
    s().GamePlay = PlayState::Sequence;
    m().PicBriefPanel->left = 0;
    // RunTally answers true when the tally finished the campaign, as after mission 21, and false
    // when the game goes on.
    ended = g().ws.RunToEnd(RunTally(g()));
    t.backend.onWait = nullptr;
    return v;
  }
  bool ended = false;
};

// The digits behind the counters read as 0.n with seven places: padded on the right.
TEST(TallyDecoration, ShowsTheDrawnNumberAfterTheDotInSevenDigits) {
  const std::pair<int, const char*> cases[] = {
      {1, ".1000000"}, {123, ".1230000"}, {999999, ".9999990"}, {1234567, ".1234567"}, {9999998, ".9999998"}};
  for (const auto& [n, shown] : cases) EXPECT_EQ(TallyDecoration(n), shown) << n;
}

TEST_F(TallyTest, CountsCitiesAndMissilesAndPoursTheBonus) {
  struct Case {
    const char* what;
    int levelNum;  // the mission just won
    int left, middle, right;
    int cheat, cheatLevel;
    double bonus;
    int missileIcons;
    const char* count;  // "" for the icon row
  };
  // Eight cities pay 800 and each missile 20, so full banks give 800 + 69 * 20 = 2180. Up to 29
  // missiles appear as a row of icons; from 30 on there is one icon with a count beside it. The
  // missiles are shown even where training pays nothing.
  const Case cases[] = {
      {"mission 4, full banks", 4, 23, 23, 23, 0, 0, 2180, 1, "69"},
      {"training pays nothing", 3, 23, 23, 23, 0, 0, 0, 1, "69"},
      {"29 as icons", 5, 10, 10, 9, 0, 0, 800 + 29 * 20, 29, ""},
      {"30 as a count", 5, 10, 10, 10, 0, 0, 800 + 30 * 20, 1, "30"},
      {"a lost site counts 0", 6, -1, 5, 5, 0, 0, 800 + 10 * 20, 10, ""},
      {"unlimited missiles: no row", 6, 99, 99, 99, -1, -1, 800, 0, ""},
      {"level select alone: the row", 21 - 1, 5, 5, 5, -1, 20, 800 + 15 * 20, 15, ""},
  };
  for (const Case& k : cases) {
    // Set up anew for every case, because a tally changes the launchers and clears the icons of
    // the one before.
    StandingField(k.left, k.middle, k.right);
    s().LevelNum = k.levelNum;
    s().Cheat = k.cheat != 0;
    s().CheatLevel = k.cheatLevel;
    s().Score = 5000;
    s().NextCityScore = s().CityScoreStep = 7000;
    const TallyView v = Run();
    EXPECT_EQ(v.cityIcons, 8) << k.what;
    EXPECT_EQ(v.bonus, k.bonus) << k.what;
    EXPECT_EQ(s().Score, 5000 + k.bonus) << k.what;
    EXPECT_EQ(v.missileIcons, k.missileIcons) << k.what;
    // A count that is not empty is expected exactly when the times sign was seen, so the sign and
    // the number must come together.
    EXPECT_EQ(v.times, *k.count != 0) << k.what;
    EXPECT_EQ(v.count, k.count) << k.what;
    EXPECT_FALSE(ended);
    // A lost launcher holds -1 and must come back as an empty one. Counting the -1 itself would
    // have made the bonus 20 too small.
    if (k.left == -1) {
      EXPECT_EQ(s().MissilesL, 0) << k.what;
    }
    // Both panels home and every tally control idle again.
    EXPECT_EQ(m().PicBriefPanel->left, -9600) << k.what;
    EXPECT_EQ(m().PicStatusConsole->left, 15360) << k.what;
    // A width of 15 is a single pixel, the folded state from which the next tally starts.
    EXPECT_EQ(c().LblRemainCity->width, 15);
    EXPECT_EQ(c().LblRemainMissile->width, 15);
    EXPECT_FALSE(c().LblRemainTimes->visible || c().LblRemainMissileCount->visible || c().LblBonusCityMsg->visible);
    for (auto* icon : c().ImRemainMissile) EXPECT_FALSE(icon->visible);
    for (auto* icon : c().ImRemainCity) EXPECT_FALSE(icon->picture);
    EXPECT_EQ(c().LblTallyBonus->caption, "0");
    EXPECT_EQ(c().LblTallyScore->caption, NumText(5000 + k.bonus));
  }
}

TEST_F(TallyTest, EarnsAtMostOneReserveCityAtTheHighestThresholdReached) {
  struct Case {
    float score, minRC;
    int earned;
    float minRCAfter;
  };
  // A score of 21000 against 7000 passes three steps but earns one city and moves the threshold
  // one step, to 14000. The last two rows show the upper end: 700000 still earns a city, while
  // 800000 against a threshold of 707000 earns none and leaves it unchanged.
  const Case cases[] = {
      {7000, 7000, 1, 14000},   {6999, 7000, 0, 7000},       {21000, 7000, 1, 14000},
      {21000, 14000, 1, 21000}, {700000, 700000, 1, 707000}, {800000, 707000, 0, 707000},
  };
  for (const Case& k : cases) {
    StandingField(0, 0, 0);
    s().LevelNum = 2;  // no bonus, so the score is the one given
    s().Score = k.score;
    s().NextCityScore = k.minRC;
    s().CityScoreStep = 7000;
    s().ReserveCities = 0;
    const TallyView v = Run();
    EXPECT_EQ(s().ReserveCities, k.earned) << k.score << " " << k.minRC;
    EXPECT_EQ(s().NextCityScore, k.minRCAfter) << k.score << " " << k.minRC;
    EXPECT_EQ(v.bonusCity, k.earned == 1);
  }
}

TEST_F(CampaignTest, LostGameEndsWithBonusBoardAndIdleMenus) {
  struct Case {
    std::string callsign;
    int cheat;
    Difficulty diff;
    float score;
    std::vector<std::string> titles;
    float finalScore;
  };
  // Slow adds 5000 and BringItOn 10000 to the final score, each with a message of its own, while
  // Rookie adds nothing. A cheater gets neither bonus nor rank, whether known by the callsign or
  // by the cheat flag.
  const Case cases[] = {
      {"Ace", 0, Difficulty::Rookie, 500, {"Score"}, 500},
      {"Ace", 0, Difficulty::Slow, 10000, {"Elite", "Rank"}, 15000},
      {"Ace", 0, Difficulty::BringItOn, 1000, {"Impossible", "Rank"}, 11000},
      {"Speed Changed", 0, Difficulty::BringItOn, 20000, {"Cheater, Cheater, Cheater"}, 20000},
      {"Ace", -1, Difficulty::Slow, 20000, {"Cheater, Cheater, Cheater"}, 20000},
  };
  for (const Case& k : cases) {
    // Each case needs the default board. Otherwise the 15000 of the second case would still be
    // there and the 11000 of the third would place 2nd instead of 1st.
    g().ws.RunToEnd(ResetConfigFile(g()));
    boxes.clear();
    const std::string before = ConfigBytes();
    // A ranked case leaves the board open, and the check for an open board further down would then
    // pass or fail on the previous game's window.
    if (g().ws.IsLoaded(g().campaign->FrmScore)) g().ws.Unload(g().campaign->FrmScore);
    // No launchers, no cities and no reserves: this is what makes the end a defeat.
    StandingField(-1, -1, -1);
    for (auto& city : s().Cities) city.Frame = -1, city.Active = false;
    s().CityCount = 0;
    s().ReserveCities = 0;
    s().LevelNum = 7;
    s().Callsign = k.callsign;
    s().Cheat = k.cheat != 0;
    s().ChosenDifficulty = k.diff;
    s().Score = k.score;
    s().GamePlay = PlayState::AllClear;
    m().PicBottom->top = 10440;
    // Menus and window start out opposite to the state expected at the end, so the checks cannot
    // pass unless EndSeq sets them.
    m().MnuClose->enabled = true;
    m().MnuNew1->enabled = false;
    g().ws.SetEnabled(m().Main, false);
    t.backend.ClearSoundLog();

    g().ws.RunToEnd(EndSeq(g()));

    EXPECT_EQ(Titles(), k.titles) << k.callsign << static_cast<int>(k.diff);
    EXPECT_EQ(s().Score, k.finalScore);
    EXPECT_EQ(Requests("defeat.wav", true), 1);
    EXPECT_EQ(Requests("victory.wav", true), 0);
    EXPECT_EQ(m().PicBottom->top, 1200);
    EXPECT_EQ(s().GamePlay, PlayState::None);
    EXPECT_TRUE(m().MnuNew1->enabled);
    EXPECT_FALSE(m().MnuClose->enabled);
    EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath") << "no pause marker once the game is over";
    EXPECT_EQ(s().LevelNum, 7);
    // The last message box tells the outcome: Rank for a place on the board, Score for too few
    // points, and the cheater's title otherwise.
    const bool ranked = k.titles.back() == "Rank";
    EXPECT_EQ(g().ws.IsLoaded(g().campaign->FrmScore), ranked);
    if (ranked) {
      EXPECT_EQ(c().TxtCallsign[0]->caption, "Ace");
      EXPECT_EQ(c().TxtScore[0]->caption, NumText(k.finalScore));
      EXPECT_EQ(boxes.back().text, "Congratulations! You placed 1st. on the Kill Board with " + NumText(k.finalScore) +
                                       " Points\r\n" + ClosingRemark(7));
      EXPECT_EQ(boxes.back().style, platform::MsgBoxStyle::Exclamation);
    } else if (k.titles.back() == "Score") {
      EXPECT_EQ(boxes.back().text,
                "Your Score is 500\r\nYou did not make it to the high score board\r\n" + ClosingRemark(7));
      EXPECT_TRUE(m().Main.enabled);
    } else {
      EXPECT_EQ(boxes.back().text,
                "INVALID PLAYER DETECTED! Even the drones saw that one coming.\r\nCheater's scores "
                "will NOT be on the high scores board. Your Score is 20000");
      EXPECT_EQ(ConfigBytes(), before) << "a cheater's game leaves the board alone";
      EXPECT_TRUE(m().Main.enabled);
    }
  }
}

TEST_F(CampaignTest, CompletedCampaignEndsWithAwardBoardAndFarewell) {
  StandingField(10, 10, 10);
  // The tally sees the number of the mission just won, so 21 means the last one and leads on to
  // the award.
  s().LevelNum = 21;
  s().Score = 30000;
  s().ChosenDifficulty = Difficulty::Rookie;
  s().Callsign = "Ace";
  m().PicBottom->top = 1200;
  g().campaign->FarewellContact = "";
  s().GamePlay = PlayState::Sequence;
  m().PicBriefPanel->left = 0;
  ASSERT_TRUE(g().ws.RunToEnd(RunTally(g())));

  EXPECT_EQ(Titles(),
            (std::vector<std::string>{"Award of EXCELLENCE!... and freakyness", "Rank", "Congratulations", "Credits"}));
  EXPECT_EQ(boxes[0].text, "10000 points added for completing Bastiron");
  // The start score, then 800 for the cities, 30 missiles at 20 each, and the award. No difficulty
  // bonus is added for Rookie.
  EXPECT_EQ(s().Score, 30000 + 800 + 600 + 10000);
  EXPECT_EQ(s().LevelNum, 100);
  EXPECT_EQ(s().GamePlay, PlayState::None);
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath");
  EXPECT_NE(boxes[1].text.find("You reached level 100. Good Job"), std::string::npos);
  EXPECT_EQ(boxes[2].text,
            "You have wasted your time by playing my game, but hey, all guys need violence and blood and big "
            "explosions so.... I guess you didn't waste your time. Give me some feedback, email me at \r\nBy the "
            "way, check out the help files, you might find something interesting");
  EXPECT_EQ(Requests("closing.wav", true), 1);
  EXPECT_EQ(Requests("victory.wav", true) + Requests("defeat.wav", true), 0);
  EXPECT_EQ(m().PicBottom->top, 1200) << "the panel is not closed a second time";
  EXPECT_TRUE(g().ws.IsLoaded(g().campaign->FrmScore));
  EXPECT_TRUE(g().ws.IsLoaded(g().dialogs->FrmAbout));

  // Closing the farewell's About dialog leaves the board in front of the main window.
  g().dialogs->About.CmdOK->onClick();
  ASSERT_FALSE(g().ws.IsLoaded(g().dialogs->FrmAbout));
  // The list of forms runs from back to front, so the last one is the window on top.
  EXPECT_EQ(g().ws.Forms().back(), &g().campaign->FrmScore);
  EXPECT_TRUE(m().Main.enabled);
}

TEST_F(CampaignTest, BoardDialogReadsTheFileAtEveryOpeningAndGivesTheWindowBack) {
  auto& board = g().campaign->FrmScore;
  // Where a score's last digit ends on the screen.
  auto rightmostDigit = [&](const platform::Control& box) {
    platform::Surface screen(1024, 768);
    g().ws.Compose(screen);
    int right = -1;
    for (int y = box.ScreenY(); y < box.ScreenY() + box.PixelHeight(); ++y)
      for (int x = box.ScreenX(); x < box.ScreenX() + box.PixelWidth(); ++x)
        if ((screen.Pixel(x, y) & 0xFFFFFF) != 0) right = std::max(right, x);
    return right;
  };
  g().ws.RunToEnd(ResetConfigFile(g()));
  g().ws.RunToEnd(OpenHighScores(g()));
  EXPECT_EQ(c().TxtScore[0]->caption, "10000");  // bare digits in the default file
  // The default file's score gives the reference column that the scores recorded later must line
  // up with.
  const int shippedRight = rightmostDigit(*c().TxtScore[0]);
  EXPECT_GT(shippedRight, 0);
  c().CmdOK->onClick();
  // Written while the board is closed. The new entry can show up only if the next opening reads
  // the file again.
  g().ws.RunToEnd(RecordHighScore(g(), "Ace", 12345));
  g().ws.RunToEnd(OpenHighScores(g()));
  EXPECT_EQ(board.caption, "High Scores");
  EXPECT_EQ(c().TxtCallsign[0]->caption, "Ace");
  // Stored as " 12345 " and " 10000 ": shown bare, like the shipped scores, and on the screen
  // ending in the same column (within a pixel, the glyphs' smoothed edges; a blank is 8 pixels).
  EXPECT_EQ(c().TxtScore[0]->caption, "12345");
  EXPECT_EQ(c().TxtScore[1]->caption, "10000");
  EXPECT_NEAR(rightmostDigit(*c().TxtScore[0]), shippedRight, 1);
  EXPECT_NEAR(rightmostDigit(*c().TxtScore[1]), shippedRight, 1);
  // The blank in front makes the one-digit places as wide as "10th".
  EXPECT_EQ(c().LblPlace[0]->caption, " 1st");
  EXPECT_EQ(c().LblPlace[9]->caption, "10th");
  EXPECT_FALSE(m().Main.enabled);
  c().CmdOK->onClick();
  EXPECT_FALSE(g().ws.IsLoaded(board));
  EXPECT_TRUE(m().Main.enabled);

  g().ws.RunToEnd(RecordHighScore(g(), "Bee", 99999));
  g().ws.RunToEnd(OpenHighScores(g()));
  EXPECT_EQ(c().TxtCallsign[0]->caption, "Bee");
  // This way out does not go through the OK button, so giving the window back must be tied to the
  // unloading and not to the button alone.
  g().ws.Unload(board);  // the close box
  EXPECT_TRUE(m().Main.enabled);
}

}  // namespace
}  // namespace bastiron::testing
