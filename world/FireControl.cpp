// The player's fire control: a key or a click picks a launcher and fires at a point of
// the play field; missiles fly there in a straight line at 40 pixels per frame and burst.
#include "world/FireControl.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/PlayField.h"
#include "core/Sound.h"
#include "platform/Input.h"
#include "world/Explosions.h"
#include "world/FrameLoop.h"
#include "world/LauncherDisplay.h"

namespace bastiron {

namespace {

// Aim points lower on the field than this are refused.
constexpr int kLowestAim = 420;
constexpr int kSamSpeed = 40;
// Where each launcher's missiles start.
constexpr int kStartX[3] = {36, 484, 930};
constexpr int kStartY = kGroundY;

bool AllEmpty(const GameState& s) { return s.MissilesL <= 0 && s.MissilesM <= 0 && s.MissilesR <= 0; }
bool AnyAtZero(const GameState& s) { return s.MissilesL == 0 || s.MissilesM == 0 || s.MissilesR == 0; }

void ShowMessage(Game& g, const char* text) {
  g.main.LblError->caption = text;
  g.main.TimerError->SetEnabled(true);
}

// The click of an empty launcher, heard at the field's column `fieldX`.
void PlayEmptyClick(Game& g, int fieldX) {
  PlayEffectAt(g, datafiles::EmptyLauncher(Int(2 * g.random.Next() + 1)), fieldX);
}

void ReportEmpty(Game& g, int fieldX) {
  PlayEmptyClick(g, fieldX);
  ShowMessage(g, "OUT OF MISSILES");
}

// Takes one missile from the launcher and keeps its display right.
void TakeMissile(Game& g, int launcher) {
  int& count = g.state.Missiles(launcher);
  count -= 1;
  ShowMissileTaken(g, launcher, count);
}

// Places the missile of `slot` at launcher ShotLauncher, taking a missile when `paid`.
void PlaceAtSite(Game& g, int slot, bool paid) {
  auto& s = g.state;
  Entity& e = s.Entities[EntityKind::Sam][slot];
  const int launcher = s.ShotLauncher;
  e.X = kStartX[launcher];
  e.Y = kStartY;
  if (paid) TakeMissile(g, launcher);
  const int dx = e.X - e.TargetX;
  if (dx >= -2 && dx <= 2)
    e.SetCourse(Course::Straight);
  else
    e.SetCourse(e.TargetX > e.X ? Course::Right : Course::Left);
}

// One missile of a shot toward `aim`: the slot it flies in, or -1 when no slot was free (nothing used).
int Launch(Game& g, AimPoint aim, bool paid) {
  auto& s = g.state;
  int slot = -1;
  for (int i = 0; i < SlotCount(EntityKind::Sam); ++i)
    if (!s.Entities[EntityKind::Sam][i].Active) {
      slot = i;
      break;
    }
  if (slot < 0) return -1;
  Entity& e = s.Entities[EntityKind::Sam][slot];
  e.TargetX = aim.x;
  e.TargetY = aim.y;
  PlaceAtSite(g, slot, paid);
  const float d = AimSam(g, slot);
  e.Active = true;
  e.Distance = d;
  PlayEffectAt(g, datafiles::Shot(Int(2 * g.random.Next() + 1)), e.X);
  if (AllEmpty(s)) s.FrameInterval = 1;
  return slot;
}

// A shot of several missiles costs one missile if at least one of them leaves. Each step moves
// the aim on from the one before; the aim after the last step is returned.
AimPoint LaunchSpread(Game& g, AimPoint aim, std::initializer_list<int> aimSteps) {
  bool paid = false;
  for (int step : aimSteps) {
    aim.x += step;
    if (Launch(g, aim, !paid) >= 0) paid = true;
  }
  return aim;
}

}  // namespace

void PlayFieldKeyDown(Game& g, int& keyCode, int shift) {
  auto& s = g.state;
  using platform::Key::Space;
  using platform::ShiftState::Alt;
  if (shift == Alt || keyCode == Space) {
    if (s.GamePlay == PlayState::Running)
      s.GamePlay = PlayState::PauseAsked;
    else if (keyCode == Space && (shift & Alt) == 0 && s.GamePlay == PlayState::PauseAsked) {
      UnPauseGame(g);
      g.ws.Start(Play(g));
    }
    return;
  }
  if (s.GamePlay != PlayState::Running || !s.ControlMode.KeysFire()) return;

  int cx = 0, cy = 0;
  g.ws.GetCursorPos(cx, cy);
  s.CursorPos.x = cx;
  s.CursorPos.y = cy;
  const AimPoint aim{cx - kFieldLeft, cy - kFieldTop};
  s.LastAim = aim;  // kept also when the key fires nothing

  if (AllEmpty(s)) {
    s.FrameInterval = 1;
    if (AnyAtZero(s)) ReportEmpty(g, aim.x);
    return;
  }
  if (aim.y > kLowestAim) {
    ShowMessage(g, "TOO LOW!!");
    return;
  }

  s.LastKey = (keyCode >= 0 && keyCode <= 255)
                  ? std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(keyCode))))
                  : std::string();
  s.ShotLauncher = -1;
  const std::string* keys[3] = {&s.KeyLeft, &s.KeyMiddle, &s.KeyRight};
  for (int launcher = 0; launcher < 3; ++launcher) {
    if (s.LastKey != *keys[launcher]) continue;
    const int count = s.Missiles(launcher);
    if (count > 0) {
      s.ShotLauncher = launcher;
      break;
    }
    if (count == 0) ReportEmpty(g, kStartX[launcher]);
    return;  // empty, or its site is destroyed
  }
  if (s.ShotLauncher != -1) FireAt(g, aim);
}

namespace {

// A shot at a point of the field, the launcher chosen by where the point lies.
void FireAtPoint(Game& g, int x, int y) {
  auto& s = g.state;
  if (AllEmpty(s)) {
    if (AnyAtZero(s)) {
      g.main.LblError->caption = "OUT OF MISSILES";
      PlayEmptyClick(g, x);
      g.main.TimerError->SetEnabled(true);
    }
    s.FrameInterval = 1;
    return;
  }
  if (y > kLowestAim) {
    ShowMessage(g, "TOO LOW!!");
    return;
  }
  s.ShotLauncher = LauncherForClick(x, s.MissilesL, s.MissilesM, s.MissilesR);
  FireAt(g, {Round(x), Round(y)});
}

}  // namespace

void PlayFieldMouseDown(Game& g, int /*button*/, int /*shift*/, int x, int y) {
  auto& s = g.state;
  if (s.GamePlay != PlayState::Running || !s.ControlMode.ClicksFire()) return;
  FireAtPoint(g, x, y);
}

// A finger is the touch player's only way to aim, so it fires whichever control mode the keys
// and the mouse are set to.
void PlayFieldTouchDown(Game& g, int /*finger*/, int x, int y) {
  if (g.state.GamePlay == PlayState::Running) FireAtPoint(g, x, y);
}

int LauncherForClick(int x, int left, int middle, int right) {
  if (x < 293) return left > 0 ? 0 : (middle > 0 ? 1 : 2);
  if (x >= 671) return right > 0 ? 2 : (middle > 0 ? 1 : 0);
  // The middle third: the middle launcher, else the side launcher of the half clicked (the
  // halves overlap by 20 pixels around the middle launcher), else the other side.
  if (middle > 0) return 1;
  if (x > 464 && right > 0) return 2;
  if (x < 485 && left > 0) return 0;
  if (x > 484 && right <= 0) return 0;
  return 2;  // x < 485 with the left launcher empty
}

void FireAt(Game& g, AimPoint aim) {
  auto& s = g.state;
  s.LastAim = aim;
  switch (s.WeaponOf(s.ShotLauncher)) {
    case Weapon::Instant:
      TakeMissile(g, s.ShotLauncher);
      PlayEffectAt(g, datafiles::FastShot(), aim.x);
      Explode(g, aim.x, aim.y);
      break;
    case Weapon::Double: s.LastAim = LaunchSpread(g, aim, {+32, -64}); break;
    case Weapon::Triple: s.LastAim = LaunchSpread(g, aim, {0, +64, -128}); break;
    case Weapon::Single: LaunchSam(g, aim); break;
  }
}

int LaunchSam(Game& g, AimPoint aim) { return Launch(g, aim, true); }

float AimSam(Game& g, int slot) {
  Entity& e = g.state.Entities[EntityKind::Sam][slot];
  const double dx = e.TargetX - e.X, dy = e.Y - e.TargetY;
  const int d = Round(std::sqrt(dx * dx + dy * dy));
  int aimDeg = 0;
  if (e.MissileCourse() == Course::Straight) {
    e.Angle = 0;
  } else {
    e.Angle = static_cast<float>(std::atan((e.MissileCourse() == Course::Right ? dx : -dx) / dy));
    aimDeg = Round(static_cast<double>(e.Angle) * 180 / 3.14159265358979);
  }
  SetSamFrame(g, aimDeg, slot, e.MissileCourse());
  return static_cast<float>(d);
}

void SetSamFrame(Game& g, int aimDeg, int slot, Course course) {
  // Cells of the player-missile sheet from nearly vertical to nearly flat.
  static constexpr int kWidth[9] = {13, 16, 28, 38, 47, 59, 65, 71, 73};
  static constexpr int kHeight[9] = {75, 73, 70, 65, 58, 49, 40, 29, 17};
  static constexpr int kCellX[9] = {0, 13, 29, 57, 95, 142, 201, 266, 337};
  Entity& e = g.state.Entities[EntityKind::Sam][slot];
  e.Active = true;
  e.Speed = kSamSpeed;
  const int base = course == Course::Right ? 410 : 0;
  const int cell = aimDeg < 5 ? 0 : (aimDeg >= 75 ? 8 : (aimDeg + 5) / 10);
  e.W = kWidth[cell];
  e.H = kHeight[cell];
  e.PicX[0] = base + kCellX[cell];
  e.PicY[0] = 0;
  e.MaskX[0] = e.PicX[0];
  e.MaskY[0] = e.H;
  e.OffsetX = course == Course::Right ? e.W : (course == Course::Left ? 0 : e.W / 2);
}

void MoveSams(Game& g) {
  auto& s = g.state;
  for (int slot = 0; slot < SlotCount(EntityKind::Sam); ++slot) {
    Entity& e = s.Entities[EntityKind::Sam][slot];
    if (!e.Active) continue;
    if (e.Distance - kSamSpeed > 0) {
      e.Distance -= kSamSpeed;
      const double along = static_cast<double>(e.Distance);
      if (e.MissileCourse() == Course::Right) e.X = Round(e.TargetX - along * std::sin(e.Angle) - e.OffsetX);
      if (e.MissileCourse() == Course::Left) e.X = Round(e.TargetX + along * std::sin(e.Angle) - e.OffsetX);
      e.Y = Round(e.TargetY + along * std::cos(e.Angle));
    } else {
      e.Distance = 0;
      e.Active = false;
      Explode(g, e.TargetX, e.TargetY);
    }
  }
}

void SetGameCursor(Game& g, const std::filesystem::path& cursor) {
  // A host path is taken as it is (the player's own arrow at exit); the game's cursors
  // are named from the program folder.
  if (cursor.is_absolute())
    g.ws.SetCursorFile(cursor.string());
  else
    g.ws.SetCursorFile(g.ws.DataPath(g.look.classic ? cursor : datafiles::OutlinedCursor(cursor)));
}

namespace {
void Clip(Game& g, long left, long top, long right, long bottom) {
  auto& r = g.state.ClipRect;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  g.ws.ClipCursor(
      platform::Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)});
}
}  // namespace

void UnclipCursor(Game& g) { Clip(g, 0, 0, 1024, 768); }
void ClipToFiringRange(Game& g) { Clip(g, 24, 126, 993, 545); }
void PinCursor(Game& g) { Clip(g, 512, 447, 513, 448); }

}  // namespace bastiron
