#pragma once
// The campaign between levels: briefings, the opening and closing of the status
// panel with the countdown, the end of a level and of a game, the tally, the
// high-score board.
//
// The levels of a game follow one another in the frame loop's PlayLevels: a level that ends
// goes to EndSeq, which closes the screen and goes on to Briefings (the tally, the next level's
// set-up and briefing), then OpenScreen and CountDown; once the level is counted in they end,
// and PlayLevels plays it. Each is a sequence (platform/Sequence.h): it reads top to bottom, its
// waits are turns of the program's loop.
#include <optional>
#include <string>

#include "platform/Sequence.h"
#include "platform/Surface.h"

namespace bastiron {

class Game;

// seqMode 0: set the next level up and brief it; 1: a level was just won, run the tally
// first. Ends once the level it introduced is counted in (for a new game: once the game has
// paused or ended, its play started by the countdown), or when the tally ended the game.
platform::Sequence<> Briefings(Game& g, int seqMode);
platform::Sequence<> OpenScreen(Game& g);
// One step of a panel's slide: the screen shows the move, pending events are served.
platform::Sequence<> SlideStep(Game& g);
platform::Sequence<> CloseScreen(Game& g);
// "Incoming ... In...", 3, 2, 1, GO!, then play starts (UnPauseGame, Play).
platform::Sequence<> CountDown(Game& g);
platform::Sequence<> EndSeq(Game& g);
platform::Sequence<> ShowFarewell(Game& g);
// Events of the briefing panel.
void BriefPanelKeyPress(Game& g, int& character);
void BriefPanelLostFocus(Game& g);

// The part of the screen a small display shows larger when no dialog or menu is up: the
// briefing panel (with the tally console while it shows), the play field while the status
// panel is away from it and the game is not paused, else nothing (the whole screen).
std::optional<platform::Rect> AttentionArea(Game& g);

// The briefing text of a level (LevelNum 0 to 20; "" for any other).
const std::string& BriefingText(int levelNum);

// The tally after a won level; true when it ended the game (after the last mission).
platform::Sequence<bool> RunTally(Game& g);
// The flickering digits behind the tally's counters for a drawn number n (1 to 9999998):
// the value 0.n written with a dot and exactly seven digits, so 123 shows ".1230000".
std::string TallyDecoration(int n);

// The end of a game played without a cheat: the board entry and the player's messages.
platform::Sequence<> ScoreEntry(Game& g);
// The closing remark of the end-of-game messages for the level reached.
std::string ClosingRemark(int levelNum);
// The High Scores command: opens the board dialog over the locked main window, the board read
// afresh from the file as the dialog loads.
platform::Sequence<> OpenHighScores(Game& g);
// A place on the board as the player reads it: "1st", "2nd", "3rd", "4th" ... "10th".
std::string Ordinal(int place);

}  // namespace bastiron
