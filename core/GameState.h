#pragma once
// The whole state of a game: the entity tables, the cities and launcher sites, the
// main window's public and shared variables and the shared module's variables.
// One GameState lives in one Game object; tests create a fresh one for every case.
#include <array>
#include <string>

#include "core/ControlMode.h"
#include "core/Entity.h"
#include "core/PlayField.h"
#include "core/SpawnTimers.h"

namespace bastiron {

// Where a game stands (GameState::GamePlay). The numbers are those the replay's checksum
// and the soak's reports use.
enum class PlayState {
  None = -1,       // no game in progress
  SetUp = 0,       // a level is set up; briefing, opening and countdown run
  Running = 1,     // playing
  PauseAsked = 2,  // the frame loop pauses at its next turn
  AllClear = 3,    // clock out and nothing left on the field; input locked
  Sequence = 4,    // a sequence runs (briefing, tally, end of game)
};

// The difficulty chosen in the new-game dialog. The settings file keeps it as a number;
// a number that names none of the three (the file may hold any) is None, and awards nothing.
enum class Difficulty {
  None = -1,
  Rookie = 0,     // "Rookie", 10 frames a second at most
  Slow = 1,       // "SLOW", 15 frames a second at most; the game's end awards it as Elite
  BringItOn = 2,  // "Bring it on!", 20 frames a second; awarded as Impossible
};
// The difficulty a stored number names.
inline Difficulty DifficultyOf(double code) {
  if (code == 0) return Difficulty::Rookie;
  if (code == 1) return Difficulty::Slow;
  if (code == 2) return Difficulty::BringItOn;
  return Difficulty::None;
}

// A launcher's weapon: one missile a shot, the instant blast at the aim point, or a shot of two
// or three missiles. Crates upgrade it; a destroyed site or a new game takes it back to Single.
enum class Weapon { Single = 0, Instant = 1, Double = 2, Triple = 3 };

// The sound switch: while it is off, no effect is asked of the back end at all (the music has a
// switch of its own).
enum class SoundSwitch { On, Off };

struct GameState {
  // ---- entity tables ----
  EntityTable Entities{};  // Entities[kind][slot]
  CityTable Cities{};
  SiteTable SiteL{}, SiteM{}, SiteR{};

  // ---- public variables of the main window ----
  float NextCityScore = 0;                   // score at which the next extra city is earned
  float CityScoreStep = 0;                   // points between two extra cities
  std::string KeyLeft, KeyMiddle, KeyRight;  // launcher keys, one upper-case letter each
  ::bastiron::ControlMode ControlMode;       // how the player fires, from the configuration file
  int AircraftType = 0;                      // aircraft type in play
  int CrateType = 0;                         // crate type in play
  PlayState GamePlay = PlayState::None;
  int LevelNum = -1;  // level index from 0; the mission shown is LevelNum + 1
  float Score = 0;
  std::string Callsign = "Corvane";
  Difficulty ChosenDifficulty = Difficulty::Slow;
  bool Cheat = false;  // a cheat code was typed: the game is not entered on the board
  int CheatLevel = 0;

  // ---- shared form-level variables of the main window ----
  int ShotLauncher = 0;  // launcher of the last shot: 0 left, 1 middle, 2 right, -1 none
  // Where the last key or click on the field aimed, moved on by a spread shot's steps. No rule
  // reads it (the aim is handed to the shot); the replay's checksum does, as journals recorded it.
  AimPoint LastAim;
  int MissilesL = 0, MissilesM = 0, MissilesR = 0;  // -1: the site is destroyed
  Weapon WeaponL = Weapon::Single, WeaponM = Weapon::Single, WeaponR = Weapon::Single;
  std::string LastKey;
  SoundSwitch Sound = SoundSwitch::On;  // the sound switch (Settings menu, F4)
  float FrameInterval = 0;
  // Tick counts are kept in double so that differences stay exact over hours of play.
  double LastFrameTick = 0;
  float ClockSteps = 0;
  double ClockStart = 0;
  double FpsStart = 0;
  int FpsFrames = 0;
  bool FpsCapped = false;  // the loop waited for the frame cap since the last reading ("(Max)")
  // The level clock: seconds left, in tenths as its label LblTimeLeft shows them, and its bar
  // ProTimeLeft as shown (twips; the main window starts with it full).
  double LevelClock = 0;
  int BarWidth = 14535;
  int BarStep = 0;  // twips per second of level time

  // ---- level set-up and ground state ----
  int CityCount = 0;
  int ReserveCities = 0;
  float IcbmSpeedMin = 0, IcbmSpeedMax = 0;
  int OpeningIcbms = 0;
  int AircraftTypeMin = 0, AircraftTypeMax = -1;
  int BombSpeed = 0;
  int SalvoGapMin = 0, SalvoGapMax = 0;
  int CrateTypeMin = 0, CrateTypeMax = -1;
  int CrateLife = 0;
  int BlinkCount = 0;
  SpawnTimers Spawns;            // when the next enemy missiles, split, aircraft and crate are due
  bool MessageLineDark = false;  // the message line LblError blinks: now in its short dark phase

  // ---- new-game choices (kept in step with the new-game dialog) ----
  bool SkipTraining = false;  // the new-game dialog's skip box is checked: the training missions are skipped

  // ---- briefing and sequence state ----
  std::string BriefText;
  bool BriefKeyHit = false;
  bool MainLocked = false;  // the main window takes no input: a sequence or a dialog runs (Game::LockMain)

  // ---- shared module variables ----
  int BaseFrameInterval = 0;
  int LevelSeconds = 60;
  long TrailColor = 0;  // the enemy missiles' trail: 0x00BBGGRR as the classic colour long (ColorLong)
  int SiteStyle = 0;
  int IcbmCount = 0;
  bool AnyActive = false;  // anything was drawn moving or burning in the last frame
  struct {
    long left = 0, top = 0, right = 0, bottom = 0;
  } ClipRect;
  struct {
    long x = 0, y = 0;
  } CursorPos;
  std::string MusicStatus = "        ";
  bool DisplayChanged = false;
  int DisplayChangeResult = 0;
  std::string UserArrowCursor;

  // Every change of the score in play goes through here (points may be negative). The score is
  // kept in single precision, as the game always kept it; the sum is rounded to it once.
  void AddScore(double points) { Score = static_cast<float>(Score + points); }

  // Sites by launcher index 0 left, 1 middle, 2 right.
  SiteTable& Site(int i) { return i == 0 ? SiteL : (i == 1 ? SiteM : SiteR); }
  const SiteTable& Site(int i) const { return i == 0 ? SiteL : (i == 1 ? SiteM : SiteR); }
  int& Missiles(int i) { return i == 0 ? MissilesL : (i == 1 ? MissilesM : MissilesR); }
  int Missiles(int i) const { return i == 0 ? MissilesL : (i == 1 ? MissilesM : MissilesR); }
  // A destroyed site keeps -1 as its count of missiles.
  bool SiteLost(int i) const { return Missiles(i) == -1; }
  Weapon& WeaponOf(int i) { return i == 0 ? WeaponL : (i == 1 ? WeaponM : WeaponR); }
};

// A colour long (red in the low byte) from red, green and blue.
constexpr long ColorLong(int r, int g, int b) {
  return static_cast<long>(r) | (static_cast<long>(g) << 8) | (static_cast<long>(b) << 16);
}

}  // namespace bastiron
