#pragma once
// The frame loop: play runs inside GameLoop, which hands control to the window
// system once per turn and runs a frame whenever the frame interval has passed.
namespace bastiron {

class Game;

// The level clock's bar (ProTRemaining) at its full width, in twips: the level set-up winds it,
// the loop shortens it as the seconds run out.
inline constexpr int kFullBarTwips = 14535;

// 1 when now - since (in single precision) is at least interval, else 0.
int TimeElapsed(float now, float interval, float since);

// The seconds left on the level clock. The clock lives in the text of its label LblTRemain,
// as the player reads it: the loop counts it down there, the level set-up winds it.
double LevelClock(const Game& g);

void GameLoop(Game& g);
void PauseGame(Game& g);
void UnPauseGame(Game& g);
// Focus lost by the play field or by the main window.
void PlayFieldLostFocus(Game& g);
void MainWindowLostFocus(Game& g);

}  // namespace bastiron
