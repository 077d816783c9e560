// Crates: placing one, its life, pick-up by the centre only, each effect, and the
// launcher display after missiles are added.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "tests/support/TestGame.h"
#include "threats/Crates.h"
#include "world/FrameLoop.h"
#include "world/Renderer.h"

namespace bastiron {
namespace {

using testing::TestGame;

class Crates : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSprites(t.game);
    t.game.random.Seed(321);
    s().Score = 500;
    s().CrateLife = 30;
    s().CrateTypeMin = 0;
    s().CrateTypeMax = 9;
    t.state().Spawns.Bonus.SetInterval(2500, t.ws.GetTickCount());
    t.state().Spawns.Bonus.SetEnabled(false, t.ws.GetTickCount());
  }
  GameState& s() { return t.state(); }
  Entity& Crate(int type) { return s().Entities[EntityKind::Crate][type]; }
  Entity& Place(int type, int x, int y, int age = 0) {
    s().CrateType = type;
    Entity& c = Crate(type);
    c.Active = true;
    c.X = x;
    c.Y = y;
    c.LastFrame = 30;
    c.Ticks = age;
    return c;
  }
  void BlastAt(int x, int y, int slot = 0) {
    Entity& e = s().Entities[EntityKind::SamBlast][slot];
    e.Active = true;
    e.Frame = 10;
    e.X = x - 32;
    e.Y = y - 32;
  }
  // The launcher's display as the player sees it.
  struct Display {
    int iconsShown;  // icons 0 .. n-1 visible, the rest hidden (-1 when not in that form)
    bool x, count;
    std::string caption;
  };
  Display Shown(int launcher) {
    const auto& m = t.main();
    const std::array<platform::Control*, 10>& icons =
        launcher == 0 ? m.ImLeftMissiles : (launcher == 1 ? m.ImMiddleMissiles : m.ImRightMissiles);
    platform::Control* count = launcher == 0 ? m.LblLeftCount : (launcher == 1 ? m.LblMiddleCount : m.LblRightCount);
    int n = 0;
    while (n < 10 && icons[n]->visible) ++n;
    for (int i = n; i < 10; ++i)
      if (icons[i]->visible) n = -1;
    return {n, m.LblTimes[launcher]->visible, count->visible, count->caption};
  }
  TestGame t;
};

// Placing a crate: type drawn from the level's range (the end types half as likely), a
// place in the sky, its life, the bonus sound, and the timer stopped while it hangs there.
TEST_F(Crates, PlacingOne) {
  struct Range {
    int min, max;
  };
  for (Range r : {Range{0, 1}, Range{0, 9}, Range{4, 9}}) {
    SCOPED_TRACE("types " + std::to_string(r.min) + " to " + std::to_string(r.max));
    s().CrateTypeMin = r.min;
    s().CrateTypeMax = r.max;
    std::array<int, 10> seen{};
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
      t.state().Spawns.Bonus.SetEnabled(true, t.ws.GetTickCount());
      t.backend.ClearSoundLog();
      TimerBonus_Timer(t.game);
      const int type = s().CrateType;
      ASSERT_GE(type, r.min);
      ASSERT_LE(type, r.max);
      ++seen[type];
      Entity& c = Crate(type);
      ASSERT_TRUE(c.Active);
      ASSERT_GE(c.X, 50);
      ASSERT_LE(c.X, 919);
      ASSERT_GE(c.Y, 50);
      ASSERT_LE(c.Y, 370);
      ASSERT_EQ(c.LastFrame, 30);
      ASSERT_EQ(c.Ticks, 0);
      ASSERT_FALSE(t.state().Spawns.Bonus.Enabled());
      ASSERT_FALSE(t.backend.SoundLog().empty());
      ASSERT_NE(t.backend.SoundLog().back().path.find("bonus.wav"), std::string::npos);
      c.Active = false;
    }
    const double inner = 1.0 / (r.max - r.min);
    for (int type = r.min; type <= r.max; ++type) {
      const double share = (type == r.min || type == r.max) ? inner / 2 : inner;
      EXPECT_NEAR(seen[type] / double(draws), share, 0.03) << "type " << type;
    }
  }
}

TEST_F(Crates, TimerTickWithNothingToDo) {
  Place(4, 100, 100);
  t.state().Spawns.Bonus.SetEnabled(true, t.ws.GetTickCount());
  TimerBonus_Timer(t.game);
  EXPECT_EQ(s().CrateType, 4);
  EXPECT_EQ(Crate(4).X, 100);
  EXPECT_TRUE(t.state().Spawns.Bonus.Enabled());

  Crate(4).Active = false;
  s().CrateTypeMax = -1;
  TimerBonus_Timer(t.game);
  for (int type = 0; type < 10; ++type) EXPECT_FALSE(Crate(type).Active);
}

// Only a blast over the crate's centre collects it; the crate blast is centred on it and
// the timer starts again with the level's interval.
TEST_F(Crates, CollectedByTheCentreOnly) {
  Entity& c = Place(0, 300, 200);  // centre (315, 215)
  BlastAt(290, 190);               // covers the corner (300, 200), not the centre
  UpdateCrates(t.game);
  EXPECT_TRUE(c.Active);
  EXPECT_EQ(s().Score, 500);
  EXPECT_FALSE(t.state().Spawns.Bonus.Enabled());

  BlastAt(315, 215, 1);
  UpdateCrates(t.game);
  EXPECT_FALSE(c.Active);
  EXPECT_EQ(s().Score, 600);
  const Entity& blast = s().Entities[EntityKind::CrateBlast][0];
  EXPECT_TRUE(blast.Active);
  EXPECT_EQ(blast.X, 315 - 64);
  EXPECT_EQ(blast.Y, 215 - 64);
  EXPECT_TRUE(t.state().Spawns.Bonus.Enabled());
  EXPECT_EQ(t.state().Spawns.Bonus.Interval(), 2500);
}

// A crate whose age equals its life can still be collected; one past it expires at the
// next update even under a blast.
TEST_F(Crates, Expiry) {
  struct Case {
    int age;
    bool collected;
  };
  for (Case k : {Case{30, true}, Case{31, false}}) {
    SCOPED_TRACE("age " + std::to_string(k.age));
    ResetSprites(t.game);
    s().Score = 500;
    t.state().Spawns.Bonus.SetEnabled(false, t.ws.GetTickCount());
    Entity& c = Place(8, 400, 100, k.age);
    BlastAt(415, 115);
    UpdateCrates(t.game);
    EXPECT_FALSE(c.Active);
    EXPECT_EQ(s().Score, k.collected ? 1000 : 500);
    EXPECT_EQ(s().Entities[EntityKind::CrateBlast][0].Active, k.collected);
    EXPECT_TRUE(t.state().Spawns.Bonus.Enabled());
    if (!k.collected) {
      EXPECT_EQ(c.Ticks, 0);
    }
  }
}

// Left alone, a crate is drawn its life plus one times and taken away by the next update.
TEST_F(Crates, UncollectedCrateIsDrawnThirtyOneTimes) {
  auto& field = t.game.PicMain().canvas;
  field.Resize(969, 505, platform::Rgb(0, 0, 40));
  CaptureBackground(t.game);
  Entity& c = Place(2, 500, 300);
  int drawn = 0;
  for (int frame = 0; frame < 100; ++frame) {
    UpdateCrates(t.game);
    if (!c.Active) break;
    ShowFrame(t.game);
    ++drawn;
  }
  EXPECT_EQ(drawn, 31);
  EXPECT_TRUE(t.state().Spawns.Bonus.Enabled());
}

// Every effect, delivered to the launcher that fired last (or to all three for type 6).
TEST_F(Crates, Effects) {
  struct Case {
    int type, siteSel;
    std::array<int, 3> missiles, weapons;
    float score;
    std::array<int, 3> missilesAfter, weaponsAfter;
  };
  const Case cases[] = {
      {0, 0, {10, 10, 10}, {0, 0, 0}, 600, {10, 10, 10}, {0, 0, 0}},
      {1, 0, {10, 10, 10}, {0, 0, 0}, 700, {10, 10, 10}, {0, 0, 0}},
      {2, 1, {10, 7, 10}, {0, 0, 0}, 500, {10, 12, 10}, {0, 0, 0}},
      {2, 0, {2, 7, 10}, {0, 0, 0}, 500, {7, 7, 10}, {0, 0, 0}},
      {2, -1, {2, 7, 10}, {0, 0, 0}, 500, {2, 7, 10}, {0, 0, 0}},      // no launcher chosen yet
      {3, 0, {10, 10, 10}, {0, 0, 0}, -500, {10, 10, 10}, {0, 0, 0}},  // the skull, below zero
      {4, 2, {10, 10, 0}, {0, 0, 0}, 500, {10, 10, 10}, {0, 0, 0}},    // an empty launcher stands
      {4, 1, {10, -1, 3}, {0, 0, 0}, 500, {10, -1, 3}, {0, 0, 0}},     // destroyed: used up for nothing
      {5, 0, {10, 10, 10}, {0, 2, 0}, 500, {10, 10, 10}, {1, 2, 0}},
      {6, 0, {10, -1, 4}, {0, 0, 0}, 500, {15, -1, 9}, {0, 0, 0}},
      {7, 2, {10, 10, 10}, {0, 0, 3}, 500, {10, 10, 10}, {0, 0, 2}},  // replaces the triple shot
      {8, 0, {10, 10, 10}, {0, 0, 0}, 1000, {10, 10, 10}, {0, 0, 0}},
      {9, 1, {10, 10, 10}, {0, 1, 0}, 500, {10, 10, 10}, {0, 3, 0}},
      {9, -1, {10, 10, 10}, {0, 0, 0}, 500, {10, 10, 10}, {0, 0, 0}},
  };
  const std::filesystem::path pictures[] = {
      {}, datafiles::InstantWeaponPicture(), datafiles::DoubleWeaponPicture(), datafiles::TripleWeaponPicture()};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " launcher " + std::to_string(c.siteSel));
    ResetSprites(t.game);
    s().Score = 500;
    s().ShotLauncher = c.siteSel;
    for (int i = 0; i < 3; ++i) {
      s().Missiles(i) = c.missiles[i];
      s().WeaponOf(i) = static_cast<Weapon>(c.weapons[i]);
    }
    platform::Control* weaponPicture[3] = {t.main().ImLeftWeapon, t.main().ImMiddleWeapon, t.main().ImRightWeapon};
    for (auto* im : weaponPicture) im->picture = nullptr;
    Place(c.type, 600, 250);
    BlastAt(615, 265);
    UpdateCrates(t.game);
    EXPECT_FALSE(Crate(c.type).Active);
    EXPECT_EQ(s().Score, c.score);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s().Missiles(i), c.missilesAfter[i]) << "launcher " << i;
      EXPECT_EQ(static_cast<int>(s().WeaponOf(i)), c.weaponsAfter[i]) << "launcher " << i;
      const bool upgraded = c.weaponsAfter[i] != c.weapons[i];
      EXPECT_EQ(weaponPicture[i]->picture != nullptr, upgraded) << "weapon picture " << i;
      if (upgraded) {
        // The picture shown is the file of the new weapon.
        auto expected = t.ws.GetMedia().LoadPicture(t.ws.DataPath(pictures[c.weaponsAfter[i]]));
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(weaponPicture[i]->picture->Width(), expected->Width());
      }
    }
  }
}

// Adding missiles keeps the display in its two forms: one icon per missile up to ten,
// above that one icon, "X" and the count.
TEST_F(Crates, AddMissilesDisplayForms) {
  struct Case {
    int launcher, before, added, after;
    Display shown;
  };
  const Case cases[] = {
      {1, 7, 5, 12, {1, true, true, "12"}},  {0, 2, 5, 7, {7, false, false, ""}},
      {2, 5, 5, 10, {10, false, false, ""}}, {2, 10, 10, 20, {1, true, true, "20"}},
      {0, 0, 5, 5, {5, false, false, ""}},   {1, 15, 10, 25, {1, true, true, "25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("launcher " + std::to_string(c.launcher) + " holding " + std::to_string(c.before));
    s().Missiles(c.launcher) = c.before;
    AddMissiles(t.game, c.launcher, c.added);
    EXPECT_EQ(s().Missiles(c.launcher), c.after);
    const Display d = Shown(c.launcher);
    EXPECT_EQ(d.iconsShown, c.shown.iconsShown);
    EXPECT_EQ(d.x, c.shown.x);
    EXPECT_EQ(d.count, c.shown.count);
    if (c.shown.count) {
      EXPECT_EQ(d.caption, c.shown.caption);
    }
  }

  // A destroyed launcher, or no launcher at all, takes nothing and its display stays as it is.
  s().MissilesR = -1;
  for (auto* icon : t.main().ImRightMissiles) icon->visible = false;
  t.main().LblTimes[2]->visible = false;
  AddMissiles(t.game, 2, 5);
  AddMissiles(t.game, -1, 5);
  EXPECT_EQ(s().MissilesR, -1);
  EXPECT_EQ(Shown(2).iconsShown, 0);
  EXPECT_FALSE(Shown(2).x);
}

}  // namespace
}  // namespace bastiron
