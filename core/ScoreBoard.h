#pragma once
// The high-score board: ten places, best first, as config.txt keeps them in its lines 6 to 25
// (the ten callsigns, then the ten scores). A plain value: read from the file's lines, a finished
// game's score entered, written back as lines. core/ConfigFile reads and writes the file itself.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bastiron {

class ScoreBoard {
 public:
  static constexpr int kPlaces = 10;
  // The file's line of the first callsign and of the first score, counted from 0.
  static constexpr int kFirstCallsignLine = 5;
  static constexpr int kFirstScoreLine = kFirstCallsignLine + kPlaces;
  static constexpr int kFileLines = kFirstScoreLine + kPlaces;

  // One place as stored, blanks and all. A score line is bare digits in the shipped file and the
  // print form (" 1234 ") once the game has entered a score; both read as the same number.
  struct Place {
    std::string callsign;
    std::string score;
    // The score as the board shows it: without the blanks around the digits, so that every
    // score of a right-aligned column ends in the same place.
    std::string ScoreShown() const;
    bool operator==(const Place&) const = default;
  };

  // What entering a score did.
  enum class Outcome {
    Placed,       // on the board at `place`
    OffTheBoard,  // below the tenth: the board is unchanged
    Damaged,      // a score line is no score the game can have reached: the board is unchanged
  };
  struct Entry {
    Outcome outcome;
    int place = -1;  // 1 to 10 when placed
  };

  // The board of a configuration file's lines; nullopt for a file of fewer than 25 lines. The
  // lines are kept as they are (a score line is read as a number only when a score is entered),
  // and lines after the 25th are no part of the board.
  static std::optional<ScoreBoard> Parse(const std::vector<std::string>& fileLines);
  // The board of a new file: "Corvane" ten times, 10000 down to 1000 as bare digits.
  static ScoreBoard Default();

  // Place 1 to 10.
  const Place& At(int place) const { return places_.at(static_cast<std::size_t>(place - 1)); }

  // Enters a score at the first place whose score is not above it, so a tie goes above the older
  // entry; the tenth place leaves the board. Once a score is entered every score line is written
  // in the print form. A score is kept whole (rounded half to even), also past 16 bits.
  Entry Insert(const std::string& callsign, double score);

  // The twenty lines of the board: the callsigns, then the scores.
  std::vector<std::string> Lines() const;

  bool operator==(const ScoreBoard&) const = default;

 private:
  std::array<Place, kPlaces> places_;
};

// A whole score as the game writes it into the board: the sign position (a blank, or "-"), the
// digits, one blank.
std::string ScorePrintForm(long long score);

}  // namespace bastiron
