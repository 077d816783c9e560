#pragma once
// The frame loop: a level plays in GameLoop, which makes a pass of the event pump each turn
// and runs a frame whenever the frame interval has passed. The levels of a game follow one
// another in PlayLevels: a level that ends goes to the campaign (hooks.endLevel), which runs
// the tally and counts the next level in, and the loop plays that one on. The game's play is
// one sequence from its first countdown to its end (Game::play); a pause sets it aside where
// it stands, and Space takes it up there again.
#include <string>

#include "platform/Sequence.h"

namespace bastiron {

class Game;

// Whether now - since (in single precision) is at least interval.
bool TimeElapsed(float now, float interval, float since);

// The level clock (GameState::LevelClock) counts down in tenths of a second as its label
// LblTimeLeft shows them: one decimal, and "0" once a tenth more would take it below zero.
// The clock goes on from what the label reads, so `seconds` is the text read back.
struct ClockReading {
  double seconds = 0;
  std::string text;
};
ClockReading ClockAfterTenth(double seconds);
// Winds the level clock and its bar for a level of LevelSeconds (the level set-up).
void WindLevelClock(Game& g);
// Stops the level clock at 0 (nothing is left to defend); its label reads "0".
void CutLevelClock(Game& g);

// The score as the status bar shows it (LblScore), read back as a number: the level ends only
// once the score has stood still for a turn of the loop as shown, so a score that the label
// cannot show exactly (a fraction beyond seven digits) never ends it.
double ScoreAsShown(double score);
// Writes the score into the status bar; returns it as shown.
double ShowScore(Game& g);

// The picture of a frame once the movers and the hit tests have run: the field counted, the
// frame drawn, then the animations stepped on past it (world/Animations.h).
void ShowFrame(Game& g);
// Plays the level until it ends (true: the all clear reached, nothing left moving and the
// score shown as it stands) or a sequence takes over (false). A pause sets the game's play aside
// inside it.
platform::Sequence<bool> GameLoop(Game& g);
// Plays the levels one after the other until the game ends.
platform::Sequence<> PlayLevels(Game& g);
// Plays the game from here: starts its play (PlayLevels, after the first countdown) or takes up
// the play a pause set aside; returns once the game pauses or ends. While the play runs (the
// countdown of a level the campaign counted in), the loop plays that level on by itself.
platform::Sequence<> Play(Game& g);
// The game is closed: its play, paused, is dropped.
void EndPlay(Game& g);
void PauseGame(Game& g);
// Play resumes (or starts after the countdown): the spawns, the menus, the cursor; Play then
// plays on.
void UnPauseGame(Game& g);
// Focus lost by the play field or by the main window.
void PlayFieldLostFocus(Game& g);
void MainWindowLostFocus(Game& g);

}  // namespace bastiron
