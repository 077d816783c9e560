#pragma once
// Whole campaigns in virtual time: a scripted player opens the New Game dialog with F2,
// fills it in and presses Go, reads into each briefing and presses a key, leaves the
// shooting to the gunner, answers the message boxes and closes the board. After every
// frame, and at the sequence points between levels, the driver checks what must always
// hold in a game (the tables, the score, the launchers' counts, the play states, the level
// clock, the board file) and notes every breach with the seed, the level and the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bastiron {
class Game;
}

namespace bastiron::soak {

struct CampaignPlan {
  std::uint32_t seed = 1;         // the game's random sequence starts here
  int difficulty = 2;             // 0 Rookie, 1 SLOW, 2 Bring it on!
  bool skip = false;              // skip the training missions
  std::string callsign = "Soak";  // as typed: may be one of the callsign codes
  bool pauses = false;            // now and then pause (space bar, Alt or focus loss) and resume
  bool keys = false;              // fire with the launchers' keys instead of the mouse
  int games = 1;                  // games played one after the other in the same session
  bool abandon = false;           // give every game but the last up (pause, Close Game) at a random moment
  // Where the player's files live; empty: a fresh folder of its own, removed afterwards.
  // A folder kept over several campaigns lets the board fill up and the dialog remember.
  std::string userFolder;
  // The presented screen is checked against a fresh compose every this many passes of the pump.
  int screenCheckEvery = 10;

  // For the tests of the checks themselves: called after every frame, before the checks,
  // with the mission number and the frame within the level, to plant a fault the game does
  // not make. With stopAtFirstViolation the campaign ends at the first breach noted.
  std::function<void(Game&, int mission, long levelFrame)> tamper;
  bool stopAtFirstViolation = false;
};

struct Violation {
  std::uint32_t seed = 0;
  int level = 0;   // mission number (LevelNum + 1), 0 outside a level
  long frame = 0;  // frame within the level
  std::string what;
};

struct CampaignResult {
  int levelsPlayed = 0;  // levels that reached their all clear (all games)
  int abandoned = 0;     // games given up with Close Game
  long frames = 0;
  // Of the last game:
  int lastLevelNum = -1;   // LevelNum when the game ended (100: campaign complete)
  bool gameEnded = false;  // the game came back to idle, the board (if any) closed
  float score = 0;
  int shots = 0;
  std::vector<std::string> boxTitles;  // every message box, in order
  std::vector<Violation> violations;
  long droppedViolations = 0;  // beyond the first ones kept
  double virtualSeconds = 0;
};

CampaignResult PlayCampaign(const CampaignPlan& plan);

// One line per violation: "seed S mission M frame F: what".
std::string Describe(const Violation& v);

}  // namespace bastiron::soak
