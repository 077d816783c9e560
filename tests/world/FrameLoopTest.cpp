// The frame loop on the headless back end: the level clock, the frame cap, the
// all-clear rule, pausing and resuming, all in virtual time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/Numbers.h"
#include "support/TestGame.h"
#include "world/FrameLoop.h"

namespace bastiron {
namespace {

using platform::InputEvent;
using testing::PlayOn;
using testing::TestGame;

// Puts a level of `seconds` on the clock, as the level set-up and the countdown do.
void PrepareLevel(TestGame& t, int seconds, float frameInterval) {
  auto& s = t.state();
  t.ws.Show(t.main().Main);
  s.LevelNum = 3;
  s.LevelSeconds = seconds;
  s.FrameInterval = frameInterval;
  s.AircraftTypeMax = -1;
  s.CrateTypeMax = -1;
  // No enemy launches: the loop is tested on its own.
  t.state().Spawns.NewIcbm.SetInterval(0, t.ws.GetTickCount());
  t.state().Spawns.Split.SetInterval(0, t.ws.GetTickCount());
  WindLevelClock(t.game);
  s.ClockSteps = 1;
  s.ClockStart = s.FpsStart = t.ws.GetTickCount();
}

struct LoopRecord {
  int frames = 0;
  int levelEnds = 0;
  std::uint32_t firstTick = 0, lastTick = 0;
};

void Record(TestGame& t, LoopRecord& r) {
  r.firstTick = t.ws.GetTickCount();
  t.game.afterFrame = [&] {
    ++r.frames;
    r.lastTick = t.ws.GetTickCount();
    if (r.lastTick - r.firstTick > 300000) t.state().GamePlay = PlayState::Sequence;  // a runaway loop ends the test
  };
  t.game.hooks.endLevel = [&]() -> platform::Sequence<> {
    ++r.levelEnds;
    co_return;
  };
}

TEST(FrameLoop, TimeElapsedComparesTheDifference) {
  EXPECT_TRUE(TimeElapsed(1050, 50, 1000));
  EXPECT_FALSE(TimeElapsed(1049, 50, 1000));
  EXPECT_TRUE(TimeElapsed(1000, 0, 1000));
}

// The clock's tenths as the label shows them: "0.0" on the way down, "0" once it would go below.
TEST(FrameLoop, ClockCountsDownInTenthsAsItsLabelReads) {
  struct Case {
    double seconds;
    double next;
    const char* text;
  };
  const Case cases[] = {
      {60, 59.9, "59.9"}, {31.4, 31.3, "31.3"}, {1, 0.9, "0.9"}, {0.3, 0.2, "0.2"},
      {0.1, 0, "0.0"},    {0, 0, "0"},          {0.05, 0, "0"},  {20.04, 19.9, "19.9"},
  };
  for (const Case& c : cases) {
    const ClockReading r = ClockAfterTenth(c.seconds);
    EXPECT_EQ(r.seconds, c.next) << c.seconds;
    EXPECT_EQ(r.text, c.text) << c.seconds;
  }
  // Read back from its text at every step, a minute counts down without drift: 600 tenths to
  // "0.0", then "0".
  ClockReading r{60, "60.0"};
  for (int step = 1; step <= 600; ++step) {
    r = ClockAfterTenth(r.seconds);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.1f", (600 - step) / 10.0);
    ASSERT_EQ(r.text, expected) << "step " << step;
  }
  EXPECT_EQ(ClockAfterTenth(r.seconds).text, "0");
}

// A level ends only once the score shown equals the score: whole scores always do, a fraction
// beyond seven digits never.
TEST(FrameLoop, ScoreAsShownIsTheLabelsNumber) {
  struct Case {
    float score;
    double shown;
  };
  const Case cases[] = {
      {0, 0}, {1234, 1234}, {-700, -700}, {16777216.0f, 16777216}, {0.5f, 0.5}, {1234.5678f, 1234.568}, {-0.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreAsShown(c.score), c.shown) << c.score;
  EXPECT_NE(ScoreAsShown(1234.5678f), static_cast<double>(1234.5678f));
}

TEST(FrameLoop, SixtySecondLevelAtFiftyMsRunsInVirtualTimeAndEndsAllClear) {
  TestGame t;
  PrepareLevel(t, 60, 50);
  LoopRecord r;
  Record(t, r);
  PlayOn(t.game);

  EXPECT_EQ(r.levelEnds, 1);
  EXPECT_NEAR(r.frames, 1200, 15);
  EXPECT_NEAR((r.lastTick - r.firstTick) / 1000.0, 60.0, 0.2);
  EXPECT_EQ(t.main().LblTimeLeft->caption, "0.0");
  EXPECT_EQ(t.main().ProTimeLeft->width, 0);
  EXPECT_EQ(t.state().GamePlay, PlayState::AllClear);
  EXPECT_EQ(t.main().LblError->caption, "All Clear! SAMs Locked, UnArmed");
  EXPECT_TRUE(t.main().TimerError->Enabled());
  EXPECT_FALSE(t.main().Main.enabled);
  EXPECT_FALSE(t.state().Spawns.NewIcbm.Enabled());
}

TEST(FrameLoop, FrameCapSetsThePaceAndTheRateDisplay) {
  // 15 and 20 second levels are the ones whose clock bar empties before the clock reads 0:
  // they must still end on time.
  struct Case {
    int seconds;
    float interval;
    int cap;  // frames per second
  };
  for (const Case c : {Case{15, 100, 10}, Case{20, 66, 15}, Case{25, 50, 20}}) {
    TestGame t;
    PrepareLevel(t, c.seconds, c.interval);
    LoopRecord r;
    Record(t, r);
    PlayOn(t.game);
    EXPECT_EQ(r.levelEnds, 1) << c.seconds;
    EXPECT_NEAR(r.frames, c.seconds * 1000 / c.interval, 6) << c.interval;
    const std::string& fps = t.main().LblFPS->caption;
    EXPECT_NEAR(Val(fps.substr(5)), c.cap, 1) << fps;
    EXPECT_TRUE(fps.ends_with(" (Max)")) << fps;
  }
}

TEST(FrameLoop, FirstRateReadingCountsOnlyTheLevelsOwnFrames) {
  // A level that ends running as fast as the machine allows (every launcher empty) leaves
  // hundreds of frames in the count; the next level at 20 frames a second must read 20.
  TestGame t;
  PrepareLevel(t, 1, 1);
  // An explosion that outlasts the clock by a fraction of a second keeps the fast level going.
  Entity& blast = t.state().Entities[EntityKind::SamBlast][0];
  blast.Active = true;
  blast.Animated = true;
  blast.W = blast.H = 64;
  blast.LastFrame = 23;
  blast.FrameDelay = 100;  // 24 x 101 frames of 1 ms: about 2.4 seconds
  t.game.hooks.endLevel = []() -> platform::Sequence<> { co_return; };
  PlayOn(t.game);
  ASSERT_GT(t.state().FpsFrames, 100) << "the fast level left frames in the count";

  PrepareLevel(t, 3, 50);
  t.ws.SetEnabled(t.main().Main, true);
  std::string first;
  t.game.afterFrame = [&] {
    if (first.empty() && t.main().LblFPS->caption != "FPS: 00") first = t.main().LblFPS->caption;
  };
  t.main().LblFPS->caption = "FPS: 00";
  PlayOn(t.game);
  ASSERT_FALSE(first.empty());
  EXPECT_NEAR(Val(first.substr(5)), 20, 1) << first;
}

TEST(FrameLoop, ScoreIsHeldAtZeroDuringTrainingMissions) {
  for (int level : {0, 1, 2, 3}) {
    TestGame t;
    PrepareLevel(t, 1, 50);
    t.state().LevelNum = level;
    t.state().Score = 1234;
    t.game.hooks.endLevel = []() -> platform::Sequence<> { co_return; };
    PlayOn(t.game);
    EXPECT_EQ(t.state().Score, level < 3 ? 0 : 1234) << level;
    EXPECT_EQ(t.main().LblScore->caption, level < 3 ? "0" : "1234") << level;
  }
}

TEST(FrameLoop, LevelGoesOnWhileAnythingIsActiveAfterTheClockRunsOut) {
  TestGame t;
  PrepareLevel(t, 1, 50);
  // An explosion that lasts far beyond the clock: the level must wait for it.
  Entity& blast = t.state().Entities[EntityKind::SamBlast][0];
  blast.Active = true;
  blast.Animated = true;
  blast.W = blast.H = 64;
  blast.LastFrame = 23;
  blast.FrameDelay = 100;  // a frame step every 101 frames: 24 steps take far longer than a second
  LoopRecord r;
  Record(t, r);
  PlayOn(t.game);
  EXPECT_EQ(r.levelEnds, 1);
  EXPECT_FALSE(blast.Active);
  EXPECT_GT(r.frames, 24 * 101 - 5);
}

TEST(FrameLoop, SpacePausesAndResumesAndTheMarkerShowsOnce) {
  TestGame t;
  PrepareLevel(t, 5, 50);
  LoopRecord r;
  Record(t, r);
  // The fire control's key handler is replaced by the pause rule alone, so this test
  // does not depend on it.
  t.main().PicMain->onKeyDown = [&](int& key, int shift) {
    auto& s = t.state();
    if (shift == platform::ShiftState::Alt || key == platform::Key::Space) {
      if (s.GamePlay == PlayState::Running)
        s.GamePlay = PlayState::PauseAsked;
      else if (key == platform::Key::Space && shift != platform::ShiftState::Alt &&
               s.GamePlay == PlayState::PauseAsked) {
        UnPauseGame(t.game);
        t.ws.Start(Play(t.game));
      }
    }
  };
  const std::uint32_t start = t.ws.GetTickCount();
  t.backend.ScheduleKey(start + 1000, platform::Key::Space);
  PlayOn(t.game);  // returns on the pause
  EXPECT_EQ(r.levelEnds, 0);
  EXPECT_EQ(t.state().GamePlay, PlayState::PauseAsked);
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath --GAME PAUSED");
  EXPECT_EQ(t.main().LblPauseHint->caption, "Press Space to Resume Game");
  EXPECT_EQ(t.main().LblError->caption, "Game Paused");
  const double clockAtPause = Val(t.main().LblTimeLeft->caption);
  EXPECT_NEAR(clockAtPause, 4.0, 0.15);

  // Losing the focus while paused pauses again: the marker still shows once.
  t.backend.PushInput(InputEvent{InputEvent::Type::FocusLost});
  t.ws.DoEvents();
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath --GAME PAUSED");

  // Space resumes: the level runs to its end, the clock catches up from where it stood.
  t.backend.PushInput(InputEvent{InputEvent::Type::FocusGained});
  t.backend.ScheduleKey(t.ws.GetTickCount() + 500, platform::Key::Space);
  while (r.levelEnds == 0 && t.ws.GetTickCount() < start + 60000) t.ws.WaitForEvents(t.ws.GetTickCount() + 100);
  EXPECT_EQ(r.levelEnds, 1);
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath");
}

TEST(FrameLoop, LosingFocusDuringPlayPauses) {
  TestGame t;
  PrepareLevel(t, 5, 50);
  LoopRecord r;
  Record(t, r);
  InputEvent lost{InputEvent::Type::FocusLost};
  t.backend.ScheduleInput(t.ws.GetTickCount() + 700, lost);
  PlayOn(t.game);
  EXPECT_EQ(r.levelEnds, 0);
  EXPECT_EQ(t.state().GamePlay, PlayState::PauseAsked);
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath --GAME PAUSED");
  EXPECT_TRUE(t.main().MnuGame->enabled);
  EXPECT_FALSE(t.state().Spawns.NewIcbm.Enabled());
}

TEST(FrameLoop, ClockCatchesUpOneStepPerFrameAfterAPause) {
  TestGame t;
  PrepareLevel(t, 10, 50);
  LoopRecord r;
  Record(t, r);
  t.backend.ScheduleInput(t.ws.GetTickCount() + 1000, InputEvent{InputEvent::Type::FocusLost});
  PlayOn(t.game);
  const double atPause = Val(t.main().LblTimeLeft->caption);
  t.backend.AdvanceClock(3000);  // three seconds in the pause
  t.backend.PushInput(InputEvent{InputEvent::Type::FocusGained});
  // Resuming: each frame may step the clock once (0.1 s) while it is behind wall time.
  int frames = 0;
  double before = atPause;
  bool steppedEveryFrame = true;
  t.game.afterFrame = [&] {
    const double now = Val(t.main().LblTimeLeft->caption);
    if (++frames <= 20 && std::abs(before - now - 0.1) > 1e-6) steppedEveryFrame = false;
    before = now;
  };
  PlayOn(t.game);
  EXPECT_TRUE(steppedEveryFrame);
  EXPECT_EQ(r.levelEnds, 1);
}

}  // namespace
}  // namespace bastiron

namespace bastiron {
namespace {

// Level after level the frame loop runs at the same depth of calls: the campaign counts the
// next level in and returns, and the loop plays it on (it used to nest a loop per level).
TEST(FrameLoop, LevelsFollowOneAnotherWithoutNesting) {
  TestGame t;
  PrepareLevel(t, 1, 50);
  std::vector<std::uintptr_t> depth;  // where the stack stood at each level's first frame
  int level = 0, countedIn = 0;
  bool firstFrame = true;
  t.game.afterFrame = [&] {
    if (!firstFrame) return;
    firstFrame = false;
    depth.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  };
  t.game.hooks.endLevel = [&]() -> platform::Sequence<> {
    if (++level == 4) co_return;  // the game ends
    PrepareLevel(t, 1, 50);
    t.state().GamePlay = PlayState::Running;
    firstFrame = true;
    UnPauseGame(t.game);  // as the countdown ends
    co_await Play(t.game);
    ++countedIn;
  };
  t.state().GamePlay = PlayState::Running;
  PlayOn(t.game);
  ASSERT_EQ(depth.size(), 4u);
  EXPECT_EQ(countedIn, 3);
  for (std::size_t i = 1; i < depth.size(); ++i) EXPECT_EQ(depth[i], depth[0]) << "level " << i + 1;
}

}  // namespace
}  // namespace bastiron
