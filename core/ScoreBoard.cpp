/*
 * Holds the ten high scores as the text lines of the file and turns them into numbers only while a
 * new score is entered. Parse or Default fills a board, Insert works on a numeric copy of the
 * scores and writes it back as text, and Lines gives the result for saving.
 */
#include "core/ScoreBoard.h"

#include <algorithm>
#include <cmath>

#include "platform/Strings.h"
#include "platform/TextFile.h"

namespace bastiron {

namespace {
// Beyond this a score line is no score the game can have reached: the file is damaged.
constexpr double kLargestScore = 9.0e18;

// The clamp comes before the cast because a double outside the range of long long has no defined
// conversion.
long long Whole(double score) {
  return static_cast<long long>(std::nearbyint(std::clamp(score, -kLargestScore, kLargestScore)));
}
}  // namespace

std::string ScoreBoard::Place::ScoreShown() const { return platform::Trim(score); }

std::optional<ScoreBoard> ScoreBoard::Parse(const std::vector<std::string>& fileLines) {
  if (fileLines.size() < static_cast<std::size_t>(kFileLines)) return std::nullopt;
  ScoreBoard board;
  for (int i = 0; i < kPlaces; ++i) {
    board.places_[i].callsign = fileLines[kFirstCallsignLine + i];
    board.places_[i].score = fileLines[kFirstScoreLine + i];
  }
  return board;
}

ScoreBoard ScoreBoard::Default() {
  ScoreBoard board;
  for (int i = 0; i < kPlaces; ++i) board.places_[i] = {"Corvane", std::to_string(10000 - 1000 * i)};
  return board;
}

// All ten score lines are checked before anything is changed, so a damaged line leaves the board
// as it was. On the default board 9500 passes 10000, stops at 9000 and takes place 2.
ScoreBoard::Entry ScoreBoard::Insert(const std::string& callsign, double score) {
  std::array<long long, kPlaces> scores{};
  int place = -1;
  for (int i = 0; i < kPlaces; ++i) {
    double value = 0;
    if (!platform::ParseNumberField(places_[i].score, value) || !std::isfinite(value) ||
        std::fabs(value) > kLargestScore)
      return {Outcome::Damaged};
    scores[i] = static_cast<long long>(std::nearbyint(value));
    if (place == -1 && scores[i] <= score) place = i + 1;
  }
  if (place == -1) return {Outcome::OffTheBoard};
  // Runs from the bottom up so that no entry is overwritten before it has been copied down.
  for (int i = kPlaces - 1; i >= place; --i) {
    places_[i].callsign = places_[i - 1].callsign;
    scores[i] = scores[i - 1];
  }
  places_[place - 1].callsign = callsign;
  scores[place - 1] = Whole(score);
  for (int i = 0; i < kPlaces; ++i) places_[i].score = ScorePrintForm(scores[i]);
  return {Outcome::Placed, place};
}

std::vector<std::string> ScoreBoard::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(2 * kPlaces);
  for (const Place& p : places_) lines.push_back(p.callsign);
  for (const Place& p : places_) lines.push_back(p.score);
  return lines;
}

std::string ScorePrintForm(long long score) {
  // Negating as unsigned also works for the smallest long long, whose positive value does not fit
  // the signed type.
  if (score < 0) return "-" + std::to_string(-static_cast<unsigned long long>(score)) + " ";
  return " " + std::to_string(score) + " ";
}

}  // namespace bastiron
