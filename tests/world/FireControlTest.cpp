// Fire control: launcher choice, refusals, weapons, missile flight and its display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <string>

#include "core/Game.h"
#include "platform/Input.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"
#include "world/FireControl.h"
#include "world/LauncherDisplay.h"

namespace bastiron {
namespace {

using testing::ArmField;
using testing::EffectsAsked;
using testing::TestGame;

// Fires missiles through the same mouse and key handlers the game uses, then checks the shared
// game state and the main form's controls for what came of it. The fixture arms the field before
// each test, and a test calls ArmField again wherever an earlier shot would spoil the next check,
// since counts, slots and play state carry over. A click hands its field point to the handler,
// while a key shot takes its aim from the cursor, which therefore has to be placed first. Some
// tests skip the handlers and call the launch, movement, picture or display functions directly.
class FireControl : public ::testing::Test {
 protected:
  void SetUp() override { ArmField(t); }
  GameState& s() { return t.state(); }
  Game& g() { return t.game; }
  // Adds up the Active flags of the 20 Sam slots, so a full field reads 20; an instant blast never
  // shows here because it takes no Sam slot.
  int InFlight() {
    int n = 0;
    for (int i = 0; i < 20; ++i) n += s().Entities[EntityKind::Sam][i].Active;
    return n;
  }
  // Presses a key with the cursor at play-field point (x, y).
  void Key(int key, int x, int y, int shift = 0) {
    // The key handler gets no position, so the cursor is set in window coordinates: the field's
    // corner lies at (24, 125), and field point (700, 300) becomes (724, 425).
    t.ws.SetCursorPos(x + 24, y + 125);
    PlayFieldKeyDown(g(), key, shift);
  }
  TestGame t;
};

// The counts are missiles left per launcher: 0 is an empty launcher, -1 a destroyed one. The
// launcher expected is 0 for left, 1 for middle, 2 for right.
struct ClickCase {
  int x, left, middle, right, launcher;
};

TEST_F(FireControl, ClickPicksTheLauncherFromItsXAndTheCounts) {
  // With every launcher stocked, x up to 292 goes to the left one, 293 to 670 to the middle and
  // 671 onwards to the right. The pairs 292/293, 670/671 and 464/465 sit on either side of each
  // border.
  const ClickCase cases[] = {
      {100, 5, 5, 5, 0},
      {100, 0, 5, 5, 1},
      {100, 0, 0, 5, 2},
      {292, 0, 5, 5, 1},
      {292, 5, 5, 5, 0},
      {293, 5, 5, 5, 1},
      {670, 5, 5, 5, 1},
      {671, 5, 5, 5, 2},
      {900, 5, 0, 0, 0},
      {900, 5, 5, -1, 1},
      // middle empty: right of 464 to the right, else to the left, each falling back to the other side
      {464, 5, 0, 5, 0},
      {465, 5, 0, 5, 2},
      {465, 5, 0, 0, 0},
      {484, 5, -1, -1, 0},
      {485, 5, 0, 0, 0},
      {300, 0, 0, 5, 2},
      {464, -1, 0, 5, 2},
      {600, 5, 0, 5, 2},
      {600, 5, -1, 0, 0},
  };
  for (const ClickCase& c : cases) {
    // The choice is checked twice: first as a bare function of x and counts, then through a real
    // click, which must also fire and pay from that same launcher.
    EXPECT_EQ(LauncherForClick(c.x, c.left, c.middle, c.right), c.launcher)
        << "x " << c.x << " counts " << c.left << "/" << c.middle << "/" << c.right;
    // Rearming clears the previous row's missile, so InFlight must read exactly 1 below; the row's
    // counts have to be set after it or they would be overwritten.
    ArmField(t);
    s().MissilesL = c.left;
    s().MissilesM = c.middle;
    s().MissilesR = c.right;
    PlayFieldMouseDown(g(), 1, 0, c.x, 200);
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " counts " << c.left << "/" << c.middle << "/" << c.right);
    EXPECT_EQ(s().ShotLauncher, c.launcher);
    EXPECT_EQ(InFlight(), 1);
    const int before[3] = {c.left, c.middle, c.right};
    EXPECT_EQ(s().Missiles(c.launcher), before[c.launcher] - 1);
  }
}

TEST_F(FireControl, RefusedShotsFireNothing) {
  // Too low: the message line warns, nothing leaves.
  PlayFieldMouseDown(g(), 1, 0, 500, 421);
  // The limit is a field y of 420: an aim at 421 is refused for mouse and key alike.
  EXPECT_EQ(t.main().LblError->caption, "TOO LOW!!");
  EXPECT_TRUE(t.main().TimerError->Enabled());
  Key('A', 500, 421);
  EXPECT_EQ(InFlight(), 0);
  PlayFieldMouseDown(g(), 1, 0, 500, 420);  // the lowest aim allowed
  EXPECT_EQ(InFlight(), 1);

  // An empty launcher's key reports; a destroyed one's does nothing at all.
  ArmField(t);
  // Zero and -1 differ here: a launcher that stands empty tells the player so, one that is gone
  // stays silent.
  s().MissilesL = 0;
  Key('A', 300, 200);
  EXPECT_EQ(t.main().LblError->caption, "OUT OF MISSILES");
  EXPECT_EQ(s().ShotLauncher, -1);
  // Blanked so that a message wrongly raised by the destroyed launcher's key would show up.
  t.main().LblError->caption = "";
  s().MissilesM = -1;
  Key('S', 300, 200);
  EXPECT_EQ(t.main().LblError->caption, "");
  Key('Q', 300, 200);  // no launcher's key
  EXPECT_EQ(InFlight(), 0);
  EXPECT_EQ(s().ShotLauncher, -1);
  Key('D', 300, 200);
  EXPECT_EQ(InFlight(), 1);
  EXPECT_EQ(s().LastKey, "D");
}

TEST_F(FireControl, ControlModesAndPlayStateGateTheInput) {
  s().ControlMode = ControlMode::Option::KeysOnly;
  PlayFieldMouseDown(g(), 1, 0, 300, 200);
  EXPECT_EQ(InFlight(), 0);
  Key('A', 300, 200);
  EXPECT_EQ(InFlight(), 1);

  ArmField(t);
  s().ControlMode = ControlMode::Option::MouseOnly;
  Key('A', 300, 200);
  EXPECT_EQ(InFlight(), 0);
  Key(platform::Key::Space, 300, 200);  // Space still pauses
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
  PlayFieldMouseDown(g(), 2, 0, 300, 200);  // paused: clicks do nothing
  EXPECT_EQ(InFlight(), 0);
  Key('A', 300, 200, platform::ShiftState::Alt);  // Alt never resumes
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);

  // A mode of another name in the file ("KM": the names are case-sensitive) fires by the keys alone.
  ArmField(t);
  s().ControlMode = ControlMode::FromStoredText("KM");
  PlayFieldMouseDown(g(), 1, 0, 300, 200);
  EXPECT_EQ(InFlight(), 0);
  Key('A', 300, 200);
  EXPECT_EQ(InFlight(), 1);

  ArmField(t);
  Key('Q', 300, 200, platform::ShiftState::Alt);  // any key with Alt alone pauses
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
}

// Fingers reach the field through the back end and the window system, as a touch screen reports them.
TEST_F(FireControl, EachFingerFiresWhereItLandsInEveryControlMode) {
  OpenField(t);
  // Control positions are kept in twips, so the pixel position is converted first.
  t.main().PicBottom->top = platform::PixelsToTwips(696);  // the status panel open
  // Moves the virtual clock on, then delivers the input that has fallen due; a scheduled tap does
  // nothing until both are done.
  auto pump = [&](std::uint32_t ms) {
    t.backend.AdvanceClock(ms);
    t.ws.DoEvents();
  };
  for (const char* mode : {"ko", "mo", "km"}) {
    SCOPED_TRACE(mode);
    ArmField(t);
    s().ControlMode = ControlMode::FromStoredText(mode);
    const std::uint32_t now = t.ws.GetTickCount();
    // Window coordinates again, hence the 24 and 125 added to field point (100, 200). The taps
    // carry different finger numbers, 7 and 9, so they count as two touches.
    t.backend.ScheduleTap(now + 10, 100 + 24, 200 + 125, 7, 300);
    t.backend.ScheduleTap(now + 20, 800 + 24, 300 + 125, 9, 300);  // a second finger, the first still down
    pump(10);
    EXPECT_EQ(InFlight(), 1) << "a shot the moment the finger lands";
    // Runs well past both lifts, so a shot fired on release would raise the count above 2.
    pump(400);
    ASSERT_EQ(InFlight(), 2) << "lifting fires nothing";
    const auto& sams = s().Entities[EntityKind::Sam];
    EXPECT_EQ(std::pair(sams[0].TargetX, sams[0].TargetY), std::pair(100, 200));
    EXPECT_EQ(std::pair(sams[1].TargetX, sams[1].TargetY), std::pair(800, 300));
    // Each finger also picks its launcher by x as a click does: 100 draws on the left, 800 on the
    // right, and each drops from 10 to 9.
    EXPECT_EQ(s().MissilesL, 9);
    EXPECT_EQ(s().MissilesR, 9);
  }
  ArmField(t);
  s().GamePlay = PlayState::PauseAsked;
  t.backend.ScheduleTap(t.ws.GetTickCount(), 300 + 24, 200 + 125);
  pump(10);
  EXPECT_EQ(InFlight(), 0) << "paused";
}

TEST_F(FireControl, AllLaunchersEmptyLiftsTheFrameCap) {
  // One launcher is empty and two are destroyed: nothing can fire, yet one still stands, so the
  // message appears as well.
  s().MissilesL = 0;
  s().MissilesM = -1;
  s().MissilesR = -1;
  PlayFieldMouseDown(g(), 1, 0, 300, 200);
  EXPECT_EQ(s().FrameInterval, 1);
  EXPECT_EQ(t.main().LblError->caption, "OUT OF MISSILES");

  ArmField(t);
  // Switched off first, so that finding it off afterwards proves this key press started no report.
  t.main().TimerError->SetEnabled(false);
  s().MissilesL = s().MissilesM = s().MissilesR = -1;
  Key('A', 300, 200);
  EXPECT_EQ(s().FrameInterval, 1);
  EXPECT_FALSE(t.main().TimerError->Enabled());  // all destroyed: no report

  // The very last missile lifts the cap as it leaves; an instant blast only at the next try.
  ArmField(t, 0);
  s().MissilesR = 1;
  PlayFieldMouseDown(g(), 1, 0, 800, 200);
  EXPECT_EQ(s().FrameInterval, 1);
  ArmField(t, 0);
  s().MissilesR = 1;
  s().WeaponR = Weapon::Instant;
  PlayFieldMouseDown(g(), 1, 0, 800, 200);
  // The blast took the last missile, but the interval still has its usual 50 ms; only the next
  // click, finding nothing left, drops it to 1.
  EXPECT_EQ(s().FrameInterval, 50);
  PlayFieldMouseDown(g(), 1, 0, 800, 200);
  EXPECT_EQ(s().FrameInterval, 1);
}

// Launched counts the Sam slots newly taken, countAfter what the middle launcher has left. Weapon
// 3 with two slots free puts up two missiles and still pays one, 5 to 4.
struct SpreadCase {
  int weapon, count, freeSlots, launched, countAfter;
};

// A shot costs exactly one missile when at least one leaves, none when none does.
TEST_F(FireControl, SpreadShotsCostOneMissileWhateverTheFreeSlots) {
  // The last row's weapon takes no Sam slot, so a full field does not stop it and it still pays: 5
  // becomes 4.
  const SpreadCase cases[] = {
      {2, 5, 20, 2, 4}, {2, 5, 1, 1, 4}, {2, 5, 0, 0, 5},  {3, 5, 20, 3, 4}, {3, 5, 2, 2, 4},
      {3, 5, 1, 1, 4},  {3, 5, 0, 0, 5}, {3, 1, 20, 3, 0}, {0, 5, 0, 0, 5},  {1, 5, 0, 0, 4},
  };
  for (const SpreadCase& c : cases) {
    ArmField(t);
    s().MissilesM = c.count;
    s().WeaponM = static_cast<Weapon>(c.weapon);
    // Fills slots from the front, leaving freeSlots open at the end. With 2 free, slots 0 to 17
    // are busy, and the count taken next is subtracted so that only new missiles are compared.
    for (int i = 0; i < 20 - c.freeSlots; ++i) s().Entities[EntityKind::Sam][i].Active = true;
    const int busy = InFlight();
    PlayFieldMouseDown(g(), 1, 0, 500, 200);
    SCOPED_TRACE(::testing::Message() << "weapon " << c.weapon << " free " << c.freeSlots);
    EXPECT_EQ(InFlight() - busy, c.launched);
    EXPECT_EQ(s().MissilesM, c.countAfter);
  }
}

TEST_F(FireControl, SpreadShotsAimAroundThePoint) {
  s().WeaponM = Weapon::Triple;
  PlayFieldMouseDown(g(), 1, 0, 500, 200);
  const auto& sams = s().Entities[EntityKind::Sam];
  // A triple shot aims at the point itself, then 64 pixels to either side: 500, 564, 436. The
  // double below aims at no centre, only 32 to either side, so 200 gives 232 and 168.
  EXPECT_EQ(sams[0].TargetX, 500);
  EXPECT_EQ(sams[1].TargetX, 564);
  EXPECT_EQ(sams[2].TargetX, 436);
  ArmField(t);
  s().WeaponL = Weapon::Double;
  PlayFieldMouseDown(g(), 1, 0, 200, 100);
  // The reference taken before ArmField still reads the live slots, and the new pair starts at
  // slot 0 because rearming freed the earlier three.
  EXPECT_EQ(sams[0].TargetX, 232);
  EXPECT_EQ(sams[1].TargetX, 168);
  EXPECT_EQ(sams[1].TargetY, 100);
}

TEST_F(FireControl, InstantBlastBurstsAtTheAimPoint) {
  s().WeaponL = Weapon::Instant;
  PlayFieldMouseDown(g(), 1, 0, 100, 150);
  EXPECT_EQ(InFlight(), 0);
  EXPECT_EQ(s().MissilesL, 9);
  const Entity& blast = s().Entities[EntityKind::SamBlast][0];
  EXPECT_TRUE(blast.Active);
  // An entity's X and Y are its top left corner; the blast is centred on the aim by going back 32
  // each way, so (100, 150) gives (68, 118).
  EXPECT_EQ(blast.X, 68);
  EXPECT_EQ(blast.Y, 118);
}

TEST_F(FireControl, DisplayFollowsTheCount) {
  auto& m = t.main();
  s().MissilesL = 11;
  // The count was set behind the display's back, so it has to be redrawn by hand; a shot does this
  // by itself. Above ten the icons give way to a number.
  ShowMissiles(g(), 0);
  EXPECT_TRUE(m.LblTimes[0]->visible);
  EXPECT_EQ(m.LblLeftCount->caption, "11");
  EXPECT_FALSE(m.ImLeftMissiles[1]->visible);
  PlayFieldMouseDown(g(), 1, 0, 100, 150);  // 11 -> 10: ten icons
  EXPECT_FALSE(m.LblTimes[0]->visible);
  EXPECT_FALSE(m.LblLeftCount->visible);
  for (auto* icon : m.ImLeftMissiles) EXPECT_TRUE(icon->visible);
  PlayFieldMouseDown(g(), 1, 0, 100, 150);  // 10 -> 9: icon 9 goes
  EXPECT_FALSE(m.ImLeftMissiles[9]->visible);
  EXPECT_TRUE(m.ImLeftMissiles[8]->visible);

  s().MissilesM = 13;
  ShowMissiles(g(), 1);
  PlayFieldMouseDown(g(), 1, 0, 500, 150);
  EXPECT_EQ(m.LblMiddleCount->caption, "12");
  EXPECT_TRUE(m.LblTimes[1]->visible);
}

struct CellCase {
  int aimDeg, w, h, cellX;
};

TEST_F(FireControl, AngleChoosesThePictureCell) {
  // Each cell covers ten degrees around a multiple of ten, so 4 is still the first cell and 5 the
  // second. The cells lie side by side: each cellX is the previous one plus its width, and the
  // last ends at 337 + 73 = 410, where the right-hand set begins.
  const CellCase cases[] = {
      {0, 13, 75, 0},    {4, 13, 75, 0},    {5, 16, 73, 13},   {14, 16, 73, 13},  {15, 28, 70, 29},  {24, 28, 70, 29},
      {25, 38, 65, 57},  {34, 38, 65, 57},  {35, 47, 58, 95},  {44, 47, 58, 95},  {45, 59, 49, 142}, {54, 59, 49, 142},
      {55, 65, 40, 201}, {64, 65, 40, 201}, {65, 71, 29, 266}, {74, 71, 29, 266}, {75, 73, 17, 337}, {89, 73, 17, 337}};
  const Entity& e = s().Entities[EntityKind::Sam][3];
  for (const CellCase& c : cases) {
    for (Course course : {Course::Right, Course::Straight, Course::Left}) {
      SetSamFrame(g(), c.aimDeg, 3, course);
      const int heading = static_cast<int>(course);
      SCOPED_TRACE(::testing::Message() << c.aimDeg << " degrees, heading " << heading);
      EXPECT_EQ(e.W, c.w);
      EXPECT_EQ(e.H, c.h);
      EXPECT_EQ(e.PicX[0], c.cellX + (heading == 0 ? 410 : 0));
      EXPECT_EQ(e.PicY[0], 0);
      EXPECT_EQ(e.MaskX[0], e.PicX[0]);
      // The mask lies directly below its picture in the sheet, so its top equals the picture's
      // height.
      EXPECT_EQ(e.MaskY[0], c.h);
      // The offset follows the missile's tip: the right edge of the picture when it leans right,
      // the left edge when it leans left, the middle when upright. The halving drops the
      // remainder, 13 giving 6.
      EXPECT_EQ(e.OffsetX, heading == 0 ? c.w : (heading == 2 ? 0 : c.w / 2));
      EXPECT_EQ(e.Speed, 40);
      EXPECT_TRUE(e.Active);
    }
  }
}

TEST_F(FireControl, AimSetsCourseAndAngle) {
  // Within 2 pixels of the launcher's x the missile flies straight up in the narrowest left cell.
  for (int x : {482, 484, 486}) {
    ArmField(t);
    PlayFieldMouseDown(g(), 1, 0, x, 100);
    const Entity& e = s().Entities[EntityKind::Sam][0];
    EXPECT_EQ(e.MissileCourse(), Course::Straight);
    EXPECT_EQ(e.PicX[0], 0);
    EXPECT_EQ(e.W, 13);
  }
  ArmField(t);
  PlayFieldMouseDown(g(), 1, 0, 484 + 180, 464 - 240);  // up and right, 36.87 degrees
  const Entity& e = s().Entities[EntityKind::Sam][0];
  EXPECT_EQ(e.MissileCourse(), Course::Right);
  // The angle is measured from the vertical in radians, so sideways distance is divided by height.
  // The sides 180 and 240 also make the 300 checked next.
  EXPECT_NEAR(e.Angle, std::atan(180.0 / 240), 1e-6);
  EXPECT_EQ(e.Distance, 300);
  EXPECT_EQ(e.PicX[0], 410 + 95);
  // Straight after launch X and Y hold the launcher's own point; only MoveSams places the picture
  // along its path.
  EXPECT_EQ(e.X, 484);
  EXPECT_EQ(e.Y, 464);
  ArmField(t);
  PlayFieldMouseDown(g(), 1, 0, 800, 64);  // right launcher, aim to its left
  EXPECT_EQ(s().Entities[EntityKind::Sam][0].MissileCourse(), Course::Left);
  EXPECT_EQ(s().Entities[EntityKind::Sam][0].X, 930);
}

struct FlightCase {
  int launcher;     // from (36, 464), (484, 464) or (930, 464)
  int x, y;         // aim point
  int framesFlown;  // frames the missile moves before the one it bursts in
};

TEST_F(FireControl, MissileFliesToItsAimPointAndBurstsThere) {
  // A missile covers 40 pixels a frame and bursts in the frame that would use up what remains. At
  // distance 40 it bursts at once, at 41 it flies one frame, and at 300 it flies seven and bursts
  // with 20 to go.
  const FlightCase cases[] = {
      {1, 484, 424, 0}, {1, 484, 423, 1}, {1, 484, 64, 9},  {1, 304, 224, 7}, {1, 664, 224, 7}, {0, 36, 0, 11},
      {0, 276, 144, 9}, {2, 930, 300, 4}, {2, 690, 144, 9}, {0, 60, 440, 0},  {2, 900, 424, 1},
  };
  for (const FlightCase& c : cases) {
    ArmField(t);
    // LaunchSam reads the launcher from the state, so it must be set first. Calling it directly
    // also allows aims below 420, such as 424, which a click would have refused.
    s().ShotLauncher = c.launcher;
    const int slot = LaunchSam(g(), {c.x, c.y});
    ASSERT_GE(slot, 0);
    const Entity& e = s().Entities[EntityKind::Sam][slot];
    const Entity& blast = s().Entities[EntityKind::SamBlast][0];
    SCOPED_TRACE(::testing::Message() << "aim " << c.x << "," << c.y);
    int frames = 0;
    // The limit of 100 keeps a missile that never bursts from hanging the test; the longest flight
    // here is 11 frames.
    while (e.Active && frames < 100) {
      MoveSams(g());
      if (e.Active) {
        ++frames;
        // The picture's tip rides on the line to the aim point.
        const double tipX = e.MissileCourse() == Course::Right ? e.X + e.W : e.X;
        const double along = e.Distance;
        if (e.MissileCourse() != Course::Straight) {
          // Distance is what remains, so the tip is found by walking back from the aim. For the
          // aim (664, 224) after one frame, 260 remains: x is 664 - 156 = 508 and y is 224 + 208 =
          // 432. One pixel of slack allows for whole-number positions.
          EXPECT_NEAR(tipX, e.TargetX + (e.MissileCourse() == Course::Right ? -1 : 1) * along * std::sin(e.Angle), 1.0);
        }
        EXPECT_NEAR(e.Y, e.TargetY + along * std::cos(e.Angle), 1.0);
      }
    }
    EXPECT_EQ(frames, c.framesFlown);
    EXPECT_TRUE(blast.Active);
    EXPECT_EQ(blast.X + 32, c.x);
    EXPECT_EQ(blast.Y + 32, c.y);
  }
}

TEST_F(FireControl, ShotsMakeTheirSounds) {
  t.backend.ClearSoundLog();
  PlayFieldMouseDown(g(), 1, 0, 300, 200);
  EXPECT_TRUE(std::regex_search(EffectsAsked(t), std::regex("/sound/firing/shoot[12]\\.wav"))) << EffectsAsked(t);
  t.backend.ClearSoundLog();
  s().MissilesL = 0;
  Key('A', 300, 200);
  EXPECT_TRUE(std::regex_search(EffectsAsked(t), std::regex("/sound/firing/empty[12]\\.wav"))) << EffectsAsked(t);
  t.backend.ClearSoundLog();
  s().WeaponM = Weapon::Instant;
  PlayFieldMouseDown(g(), 1, 0, 400, 200);
  // The pattern also fixes the order: the firing sound must come before the explosion.
  EXPECT_TRUE(
      std::regex_search(EffectsAsked(t), std::regex("/sound/firing/speed\\.wav .*/sound/explode/explode[1-4]\\.wav")))
      << EffectsAsked(t);
}

TEST_F(FireControl, CursorRectangles) {
  ClipToFiringRange(g());
  // Taking off the field's corner (24, 125) leaves x from 0 to 969 and a bottom edge at 420, the
  // firing limit.
  EXPECT_EQ(t.backend.Clip(), (platform::Rect{24, 126, 993, 545}));
  EXPECT_EQ(s().ClipRect.right, 993);
  PinCursor(g());
  // The far edges are exclusive, so this rectangle holds the cursor on a single pixel.
  EXPECT_EQ(t.backend.Clip(), (platform::Rect{512, 447, 513, 448}));
  UnclipCursor(g());
  EXPECT_EQ(t.backend.Clip(), (platform::Rect{0, 0, 1024, 768}));
  EXPECT_EQ(s().ClipRect.bottom, 768);
}

TEST_F(FireControl, KeyAimsAtTheCursor) {
  Key('S', 700, 300);
  EXPECT_EQ(s().CursorPos.x, 724);
  EXPECT_EQ(s().CursorPos.y, 425);
  EXPECT_EQ(s().Entities[EntityKind::Sam][0].TargetX, 700);
  EXPECT_EQ(s().Entities[EntityKind::Sam][0].TargetY, 300);
  // The key decides the launcher, not the x: a click at 700 with full launchers would have used
  // the right one.
  EXPECT_EQ(s().ShotLauncher, 1);
}

}  // namespace
}  // namespace bastiron
