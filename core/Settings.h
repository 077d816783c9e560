#pragma once
// The new-game settings file "\misc\settings.txt": the last callsign as typed, the
// difficulty code and the skip choice, three lines in the player's data folder.
#include <optional>
#include <string>

namespace bastiron {

class Game;

// The longest callsign the new-game dialog takes, in characters.
inline constexpr int kCallsignLength = 16;

struct NewGameSettings {
  std::string callsign;  // line 1, whole, as typed (a callsign code included)
  double diffMode = 1;   // line 2, a number: 0 Rookie, 1 SLOW, 2 Bring it on! (others select nothing)
  int skip = 1;          // line 3, an integer: 1 skip the training missions, 0 play them
};

// Where the file lives: the player's data folder (beside the program when that is writable).
std::string SettingsFilePath(Game& g);

// Reads the file; nullopt when it is missing, a line is missing, or line 2 or 3 is not a number
// (line 3 must be 0 or 1, the two states of the skip check box). A callsign longer than the
// dialog takes is cut to its first kCallsignLength characters.
std::optional<NewGameSettings> ReadSettingsFile(const std::string& path);

// Replaces the file with: the callsign, the difficulty code (left out when no difficulty is
// chosen), the skip flag. False when it cannot be written. The game holds the lock of the file's
// folder meanwhile (platform/FolderLock.h): another game of the same player may be saving its
// choices at this moment.
bool WriteSettingsFile(const std::string& path, const std::string& callsign, std::optional<int> diffCode, int skip);

}  // namespace bastiron
