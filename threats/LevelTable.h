#pragma once
// The level table and the set-up of a level.
namespace bastiron {

class Game;

void StartGameVar(Game& g);

// One row of the level table (index LevelNum 0 to 20).
struct LevelRow {
  int seconds;               // level clock
  int red, green, blue;      // colour of the enemy-missile trails
  float speedMin, speedMax;  // enemy-missile speeds, pixels per frame
  int opening;               // enemy missiles launched by the set-up
  // First split after Int(splitSpread * r + splitBase) seconds; splitSpread 0: no splits.
  int splitSpread, splitBase;
  // Aircraft types, -1 for none; first aircraft after (spread * r + base) seconds.
  int bTypeMin, bTypeMax;
  int bomberSpread, bomberBase;
  int bombSpeed;
  int salvoGapMin, salvoGapMax;
  // Crate types, -1 for none; a crate every (spread * r + base) seconds.
  int bonusTypeMin, bonusTypeMax;
  int bonusSpread, bonusBase;
};

inline constexpr int kLevels = 21;
const LevelRow& LevelTableRow(int levelNum);

}  // namespace bastiron
