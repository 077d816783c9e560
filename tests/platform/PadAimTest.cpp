// A controller's stick and d-pad moving the aim: the dead zone, the curve, the speed that builds
// up while held and starts slow again after a release, and no jump after a long pause.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/PadAim.h"

namespace bastiron::platform {
namespace {

TEST(PadAim, StickAxisHasADeadZoneAndACurve) {
  const struct {
    double raw, expected;
  } cases[] = {
      {0, 0},
      {0.1, 0},
      {-0.19, 0},
      {0.2, 0},  // at rest or drifting: no move
      {0.6, 0.25},
      {-0.6, -0.25},  // half the travel past the zone: a quarter speed
      {1, 1},
      {-1, -1},
      {1.3, 1},  // full tilt, and a driver reporting past it
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(PadAim::StickAxis(c.raw), c.expected) << "raw " << c.raw;
}

TEST(PadAim, SpeedBuildsUpWhileHeldAndStartsSlowAfterARelease) {
  PadAim aim;
  int dx = 0, dy = 0;
  EXPECT_FALSE(aim.Step(1000, 0, 0, dx, dy));
  EXPECT_EQ(PadAim::MsToNextStep(0, 0), 1000u);
  EXPECT_EQ(PadAim::MsToNextStep(0.3, 0), PadAim::kStepMs);

  // Full right: a slow first step, fractions carried over, then the top speed.
  std::uint32_t now = 1000;
  ASSERT_TRUE(aim.Step(now, 1, 0, dx, dy));
  const int first = dx;
  EXPECT_GE(first, 2);
  EXPECT_LE(first, 3);
  EXPECT_EQ(dy, 0);
  int moved = first;
  for (int i = 0; i < 100; ++i) {
    aim.Step(now += 10, 1, 0, dx, dy);
    moved += dx;
  }
  EXPECT_EQ(dx, 11);  // 1100 pixels a second, once held for long
  EXPECT_GT(moved, 700);
  EXPECT_LT(moved, 1100);

  // Up and to the left at once, the direction clamped to full tilt.
  // (the fraction of a pixel still owed to the right is paid back first).
  aim.Step(now += 10, -2, -2, dx, dy);
  EXPECT_NEAR(dx, -11, 1);
  EXPECT_EQ(dy, -11);

  // Released, then held again: slow again.
  EXPECT_FALSE(aim.Step(now += 10, 0, 0, dx, dy));
  aim.Step(now += 10, 1, 0, dx, dy);
  EXPECT_EQ(dx, first);
}

TEST(PadAim, NoJumpAfterALongPause) {
  PadAim aim;
  int dx = 0, dy = 0;
  aim.Step(5000, 0, 1, dx, dy);
  aim.Step(65000, 0, 1, dx, dy);  // a minute without a look (a dialog's long wait): at most 100 ms worth
  EXPECT_EQ(dx, 0);
  EXPECT_LE(dy, 110);
  EXPECT_GT(dy, 0);
}

}  // namespace
}  // namespace bastiron::platform
