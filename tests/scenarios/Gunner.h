#pragma once
// A scripted gunner for whole-level scenarios. After every frame it looks at what
// threatens the ground (enemy missiles, bombs, hostile aircraft), predicts where each
// will be when a missile fired now from the launcher a click there would choose bursts,
// prefers the point that catches the most enemy missiles at once (then the most urgent),
// and clicks there through the window system, as a player's mouse would. It leaves civil
// aircraft alone and holds its fire when the launcher it would use is empty.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/Numbers.h"
#include "platform/Input.h"
#include "tests/support/TestGame.h"
#include "world/FireControl.h"

namespace bastiron::testing {

class Gunner {
 public:
  explicit Gunner(TestGame& t) : t_(t) {}

  int shots = 0;
  bool shootAircraft = true;
  // Fires with the launchers' keys at the cursor, moved to the aim point first, instead of
  // clicking (the launcher is the one a click there would choose).
  bool useKeys = false;
  // The shot is scheduled this many milliseconds after the frame that decided it.
  std::uint32_t delayMs = 0;

  // Called after every frame.
  void AfterFrame(int frame) {
    GameState& s = t_.state();
    if (s.GamePlay != PlayState::Running) return;
    if (frame < nextShot_) return;
    Target best;
    const auto& icbms = s.Entities[EntityKind::Icbm];
    for (int slot = 0; slot < 30; ++slot) {
      const Entity& e = icbms[slot];
      if (!e.Active || aimedUntil_[slot] > frame) continue;
      Target c;
      if (!Threatens(e) || !PredictLine(e, c)) continue;
      // Every missile whose head will stand near the burst goes too.
      for (int other = 0; other < 30; ++other) {
        const Entity& o = icbms[other];
        if (!o.Active) continue;
        double ox = 0, oy = 0;
        HeadAfter(o, c.frames, ox, oy);
        if (std::abs(ox - c.x) <= 12 && std::abs(oy - c.y) <= 12) c.catches += 1;
      }
      c.urgency = e.H;
      c.slot = slot;
      Consider(c, best);
    }
    for (int b = 1; b < 20; ++b) {
      const Entity& e = s.Entities[EntityKind::Bomb][b];
      if (!e.Active || bombAimedUntil_[b] > frame) continue;
      Target c;
      c.x = e.X + 10;
      c.y = e.Y + 10;
      for (int i = 0; i < 3; ++i) {
        c.frames = FramesTo(c.x, c.y);
        c.y = e.Y + 10 + e.Speed * c.frames;
      }
      if (c.y > 415 || !Exposed(c.x, 505)) continue;
      c.catches = 1;
      c.urgency = e.Y + 60;  // bombs fall fast
      c.bomb = b;
      Consider(c, best);
    }
    const Entity& plane = s.Entities[EntityKind::Aircraft][s.AircraftType];
    if (shootAircraft && plane.Active && s.AircraftType != 3 && s.AircraftType != 10 && planeAimedUntil_ <= frame) {
      Target c;
      const double dir = plane.MoverFacing() == Facing::Right ? 1 : -1;
      c.y = plane.Y + plane.H / 2;
      c.x = plane.MoverFacing() == Facing::Right ? plane.X + plane.W : plane.X;
      for (int i = 0; i < 3; ++i) {
        c.frames = FramesTo(c.x, c.y);
        c.x = (plane.MoverFacing() == Facing::Right ? plane.X + plane.W : plane.X) + dir * plane.Speed * (c.frames + 1);
      }
      if (c.x >= 0 && c.x <= 968) {
        c.catches = 3;
        c.urgency = 1000;
        c.plane = true;
        Consider(c, best);
      }
    }
    // Crates: all but the skull are worth a missile (more missiles, upgrades, points), but
    // only while the level clock runs: afterwards crates still come, and chasing them only
    // keeps the level from ending.
    const bool clockRuns = Val(t_.main().LblTimeLeft->caption) > 0;
    for (int type = 0; type < 10 && clockRuns; ++type) {
      const Entity& crate = s.Entities[EntityKind::Crate][type];
      if (!crate.Active || type == 3 || crateAimedUntil_ > frame) continue;
      Target c;
      c.x = crate.X + crate.W / 2;
      c.y = crate.Y + crate.H / 2;
      c.frames = FramesTo(c.x, c.y);
      if (crate.Ticks + c.frames + 1 > crate.LastFrame) continue;
      c.catches = 2;
      c.urgency = 900;
      c.crate = true;
      Consider(c, best);
    }
    if (!best.valid) return;
    if (s.Missiles(LauncherFor(best.x)) <= 0) return;
    if (best.slot >= 0) aimedUntil_[best.slot] = frame + best.frames + 8;
    if (best.bomb >= 0) bombAimedUntil_[best.bomb] = frame + best.frames + 8;
    if (best.plane) planeAimedUntil_ = frame + best.frames + 4;
    if (best.crate) crateAimedUntil_ = frame + best.frames + 4;
    const int sx = 24 + static_cast<int>(std::lround(best.x)), sy = 125 + static_cast<int>(std::lround(best.y));
    if (useKeys) {
      const std::string& key =
          LauncherFor(best.x) == 0 ? s.KeyLeft : (LauncherFor(best.x) == 1 ? s.KeyMiddle : s.KeyRight);
      platform::InputEvent move{platform::InputEvent::Type::MouseMove};
      move.x = sx;
      move.y = sy;
      t_.backend.ScheduleInput(t_.ws.GetTickCount() + delayMs, move);
      t_.backend.ScheduleKey(t_.ws.GetTickCount() + delayMs, key.empty() ? 'A' : key[0]);
    } else {
      t_.backend.ScheduleClick(t_.ws.GetTickCount() + delayMs, sx, sy);
    }
    ++shots;
    nextShot_ = frame + 1;
  }

 private:
  struct Target {
    bool valid = false;
    double x = 0, y = 0;
    int frames = 0;
    int catches = 0;
    double urgency = 0;
    int slot = -1, bomb = -1;
    bool plane = false;
    bool crate = false;
  };

  void Consider(Target& c, Target& best) const {
    if (Covered(c.x, c.y)) return;
    c.valid = true;
    if (!best.valid || c.catches > best.catches || (c.catches == best.catches && c.urgency > best.urgency)) best = c;
  }

  // The launcher a click at x fires from (the counts as they are now): the game's own rule, at
  // the pixel the click lands on.
  int LauncherFor(double x) const {
    GameState& s = t_.state();
    return LauncherForClick(static_cast<int>(std::lround(x)), s.MissilesL, s.MissilesM, s.MissilesR);
  }

  // Frames from a click now to the burst at (x, y): the click is served at the next turn,
  // the missile moves in that turn's frame and bursts ceiling(d / 40) frames after.
  int FramesTo(double x, double y) const {
    static constexpr double kStartX[3] = {36, 484, 930};
    const int launcher = LauncherFor(x);
    if (t_.state().WeaponOf(launcher) == Weapon::Instant) return 1;  // the instant blast bursts at the click
    const double dx = x - kStartX[launcher], dy = 464 - y;
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / 40)));
  }

  // Whether anything still stands where the point (x, y) of the ground band is.
  bool Exposed(double x, double y) const {
    GameState& s = t_.state();
    for (int i = 0; i < 3; ++i) {
      const Entity& site = s.Site(i)[s.SiteStyle];
      if (s.Missiles(i) != -1 && x >= site.X - 2 && x <= site.X + site.W + 2) return true;
    }
    for (const Entity& city : s.Cities)
      if (city.Frame != -1 && y >= city.Y && x >= city.X - 2 && x <= city.X + city.W + 2) return true;
    return false;
  }

  // Whether the missile's path crosses the ground band over something that stands.
  bool Threatens(const Entity& e) const {
    const Course course = e.MissileCourse();
    const double slope =
        course == Course::Right ? std::tan(e.Angle) : (course == Course::Left ? -std::tan(e.Angle) : 0.0);
    for (int y = std::max(464, e.HeadY()); y <= 505; ++y)
      if (Exposed(e.HeadX() + slope * (y - e.HeadY()), y)) return true;
    return false;
  }

  static void HeadAfter(const Entity& e, int frames, double& x, double& y) {
    const Course course = e.MissileCourse();
    const double sx = course == Course::Right ? std::sin(e.Angle) : (course == Course::Left ? -std::sin(e.Angle) : 0.0);
    x = e.HeadX() + sx * e.Speed * frames;
    y = e.HeadY() + std::cos(e.Angle) * e.Speed * frames;
  }

  bool PredictLine(const Entity& e, Target& c) const {
    c.x = e.W;
    c.y = e.H;
    for (int i = 0; i < 4; ++i) {
      c.frames = FramesTo(c.x, c.y);
      HeadAfter(e, c.frames, c.x, c.y);
    }
    // High missiles are left to come lower: while many stand in the sky, fewer are launched.
    return c.y <= 415 && c.y >= kLowestWorthAShot && c.x >= 0 && c.x <= 968;
  }

  // A point a young explosion or a shot on its way already takes care of.
  bool Covered(double x, double y) const {
    const GameState& s = t_.state();
    for (const Entity& b : s.Entities[EntityKind::SamBlast])
      if (b.Active && b.Frame < 12 && std::abs(x - (b.X + 32)) < 20 && std::abs(y - (b.Y + 32)) < 20) return true;
    for (const Entity& m : s.Entities[EntityKind::Sam])
      if (m.Active && std::abs(x - m.TargetX) < 14 && std::abs(y - m.TargetY) < 14) return true;
    return false;
  }

  static constexpr double kLowestWorthAShot = 280;
  TestGame& t_;
  std::array<int, 30> aimedUntil_{};
  std::array<int, 20> bombAimedUntil_{};
  int planeAimedUntil_ = 0;
  int crateAimedUntil_ = 0;
  int nextShot_ = 0;
};

}  // namespace bastiron::testing
