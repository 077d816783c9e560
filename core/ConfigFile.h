#pragma once
// The configuration file "\misc\config.txt": the three launcher keys, the control mode
// and the ten-place high-score board, 25 lines in Windows-1252 with CR LF ends:
//   1      header "DO NOT MODIFY THIS FILE" (never compared)
//   2-4    KeyLeft, KeyMiddle, KeyRight
//   5      ControlMode
//   6-15   callsigns of places 1 to 10, best first
//   16-25  scores of places 1 to 10: bare digits in the default file, the numeric print
//          form (" 1234 ") once the game has entered a score; readers accept both.
// Every user opens, reads or writes the file through, and closes it in one step; the reads and
// writes that may show a message are sequences (the message waits for the player's answer). A read
// that fails (no file, no regular file, too few lines, a score that is no number) calls
// ResetConfigFile once, which reports the damage and writes the default file. The board's
// lines are a ScoreBoard (core/ScoreBoard.h). A write that
// fails (a read-only file or medium, a full disk) gives the same message once but leaves the
// file as it was: a board that reads well is never replaced by the defaults.
// Each read-change-write holds the lock of the file's folder (two games of one player).
#include <string>
#include <vector>

#include "core/ScoreBoard.h"
#include "platform/Sequence.h"

namespace bastiron {

class Game;

inline constexpr const char* kConfigHeader = "DO NOT MODIFY THIS FILE";

// Where the file lives: beside the program, or in the player's own data folder when the
// program folder cannot be written (an installed game).
std::string ConfigFilePath(Game& g);
// The same, the file first seeded where it is missing from the player's folder: from the
// program folder's copy, or with the default contents. Every reader and writer below starts so.
platform::Sequence<std::string> EnsureConfigFile(Game& g);

// The 25 lines of the default file.
std::vector<std::string> DefaultConfigLines();

// Start-up: KeyLeft, KeyMiddle, KeyRight (upper-cased) and ControlMode from lines 2 to 5. A failed
// read resets the file and reads it again; when even that fails the keys are "A", "S",
// "D" and the mode "km".
platform::Sequence<> ReadStartupConfig(Game& g);

// The board dialog's read: the board as the file holds it. On a failed read the file is reset (one
// message) and read once more; if that fails too (a read-only medium) the default board is shown.
platform::Sequence<ScoreBoard> ReadBoard(Game& g);

// The control-config dialog's rewrite: the keys and mode in force, then the twenty board
// lines kept verbatim. False when the file could not be read (ResetConfigFile has then run)
// or not be replaced (the message only); the dialog then shows "Exiting Configurations...".
platform::Sequence<bool> RewriteKeys(Game& g);

// Enters a finished game on the board and returns its place (1 to 10), or -1 when the
// score does not make the board (the file is then left untouched). A tie goes above the
// older entry. Scores of any size the game reaches are kept whole. When the file reads as
// damaged, ResetConfigFile runs; when it cannot be rewritten, the damaged-file message is
// shown and the file keeps its board. Either way the score is not entered and -1 is
// returned, so that the player is never told of a place the board does not hold.
platform::Sequence<int> RecordHighScore(Game& g, std::string callsign, double score);

// Reports a damaged file ("Open File Error") and writes the default file. The keys and the
// mode in force are not changed. A failure to write is silent.
platform::Sequence<> ResetConfigFile(Game& g);

}  // namespace bastiron
