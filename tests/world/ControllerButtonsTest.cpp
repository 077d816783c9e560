// A game controller's buttons, as the back ends report them (gamepad key codes in the scripted
// input of the headless back end): X, A and B fire the left, middle and right launcher at the
// cursor exactly as the launcher keys in force do, Start pauses as Space does (and resumes by
// the same key).
#include <gtest/gtest.h>

#include <utility>

#include "core/Game.h"
#include "platform/Input.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"

namespace bastiron {
namespace {

using platform::InputEvent;
namespace Key = platform::Key;

class ControllerButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ArmField(t);
    testing::OpenField(t);
    t.ws.SetFocus(t.game.PicMain());
  }
  void Press(int padKey) {
    t.backend.ScheduleInput(t.backend.TickCount(), {.type = InputEvent::Type::KeyDown, .key = padKey});
    t.backend.ScheduleInput(t.backend.TickCount(), {.type = InputEvent::Type::KeyUp, .key = padKey});
    t.ws.DoEvents();
  }
  GameState& s() { return t.state(); }
  testing::TestGame t;
};

TEST_F(ControllerButtons, LauncherButtonsPressTheLauncherKeysInForce) {
  struct Case {
    int pad;
    const char* keys[3];
    int launcher;
  };
  const Case cases[] = {
      {Key::PadLeft, {"A", "S", "D"}, 0},  {Key::PadMiddle, {"A", "S", "D"}, 1},
      {Key::PadRight, {"A", "S", "D"}, 2}, {Key::PadLeft, {"Q", "W", "E"}, 0},  // keys chosen in Control Config
      {Key::PadRight, {"1", "2", "3"}, 2},
  };
  for (const Case& c : cases) {
    testing::ArmField(t);
    s().KeyLeft = c.keys[0];
    s().KeyMiddle = c.keys[1];
    s().KeyRight = c.keys[2];
    t.ws.SetCursorPos(24 + 400, 125 + 200);
    Press(c.pad);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s().Missiles(i), i == c.launcher ? 9 : 10) << c.keys[0] << " pad " << c.pad;
    EXPECT_EQ(s().ShotLauncher, c.launcher);
    const Entity& shot = s().Entities[EntityKind::Sam][0];
    EXPECT_EQ(std::pair(shot.TargetX, shot.TargetY), std::pair(400, 200)) << "aimed at the cursor";
  }
  // With the mouse alone in force, the keys fire nothing, and neither do the buttons.
  testing::ArmField(t);
  s().ControlMode = ControlMode::Option::MouseOnly;
  Press(Key::PadMiddle);
  EXPECT_EQ(s().MissilesM, 10);
}

TEST_F(ControllerButtons, StartPausesLikeSpace) {
  Press(Key::PadStart);
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
}

}  // namespace
}  // namespace bastiron
