// The high-score board as a value: read from the file's lines, a score entered, written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScoreBoard.h"

namespace bastiron {
namespace {

// A file's 25 lines: header, keys and mode, callsigns P1..P10, then the given score lines.
std::vector<std::string> FileWith(const std::vector<std::string>& scores) {
  std::vector<std::string> lines{"DO NOT MODIFY THIS FILE", "A", "S", "D", "km"};
  for (int i = 1; i <= 10; ++i) lines.push_back("P" + std::to_string(i));
  lines.insert(lines.end(), scores.begin(), scores.end());
  return lines;
}

const std::vector<std::string> kBare = {"10000", "9000", "8000", "7000", "6000",
                                        "5000",  "4000", "3000", "2000", "1000"};

std::vector<std::string> ScoreLines(const ScoreBoard& board) {
  const auto lines = board.Lines();
  return {lines.begin() + ScoreBoard::kPlaces, lines.end()};
}

std::vector<std::string> CallsignLines(const ScoreBoard& board) {
  const auto lines = board.Lines();
  return {lines.begin(), lines.begin() + ScoreBoard::kPlaces};
}

TEST(ScoreBoard, ParseKeepsTheTwentyLinesAsStoredAndWritesThemBack) {
  // Until a score is entered the score lines are only text: kept, blanks and all.
  auto lines = FileWith({" 12345 ", "9000", "  8000", "7000 ", "\t6000", "+5000", "4E3", "3D3", "  ", "garbage"});
  lines[5] = " Spaced ";
  lines[6] = "\xe9t\xe9";  // Windows-1252 bytes are no business of the board
  lines.push_back("a 26th line");
  const auto board = ScoreBoard::Parse(lines);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->At(1).callsign, " Spaced ");
  EXPECT_EQ(board->At(1).ScoreShown(), "12345");
  EXPECT_EQ(board->At(5).ScoreShown(), "6000");
  EXPECT_EQ(board->At(10).score, "garbage");
  EXPECT_EQ(board->Lines(), std::vector<std::string>(lines.begin() + 5, lines.begin() + 25));

  lines.resize(24);
  EXPECT_FALSE(ScoreBoard::Parse(lines)) << "a file of 24 lines holds no board";
  EXPECT_FALSE(ScoreBoard::Parse({}));
  EXPECT_EQ(ScoreLines(ScoreBoard::Default()), kBare);
  EXPECT_EQ(CallsignLines(ScoreBoard::Default()), std::vector<std::string>(10, "Corvane"));
}

// Score lines the board refuses once a score is to be entered; the board is then left as it was.
TEST(ScoreBoard, InsertRefusesScoreLinesThatAreNoScore) {
  const char* hostile[] = {
      "6OOO", "",      "  ",  "1E+300", "-1E+300", "9.1E18", "inf",  "nan",      "0x10",
      "&H10", "1,000", "--5", "12 34",  "5E",      "1.2.3",  "\xe9", "5000\x01", "1e99999",
  };
  for (const char* line : hostile) {
    for (int at : {0, 9}) {  // before the new score's place is found, and after
      auto scores = kBare;
      scores[at] = line;
      auto board = *ScoreBoard::Parse(FileWith(scores));
      const ScoreBoard before = board;
      const auto entry = board.Insert("Ace", 9500);
      EXPECT_EQ(entry.outcome, ScoreBoard::Outcome::Damaged) << '"' << line << "\" at " << at;
      EXPECT_EQ(entry.place, -1);
      EXPECT_EQ(board, before) << line;
    }
  }
}

TEST(ScoreBoard, InsertPlacesTiesAboveAndWritesEveryScoreInThePrintForm) {
  struct Case {
    std::vector<std::string> scores;
    double score;
    ScoreBoard::Outcome outcome;
    int place;
    std::vector<std::string> after;  // the score lines afterwards (the same when off the board)
  };
  using O = ScoreBoard::Outcome;
  const std::vector<std::string> printed = {" 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ",
                                            " 5000 ",  " 4000 ", " 3000 ", " 2000 ", " 1000 "};
  const Case cases[] = {
      {kBare,
       10000,
       O::Placed,
       1,
       {" 10000 ", " 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ", " 2000 "}},
      {kBare, 1000, O::Placed, 10, printed},  // equal to the tenth: in, and the old tenth out
      {kBare, 999.9, O::OffTheBoard, -1, kBare},
      {kBare, 1000.5, O::Placed, 10, printed},  // kept whole, half to even
      {kBare,
       1001.5,
       O::Placed,
       10,
       {" 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ", " 2000 ", " 1002 "}},
      {kBare,
       1e19,
       O::Placed,
       1,
       {" 9000000000000000000 ", " 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ",
        " 2000 "}},
      // The readers' other forms: blanks and tabs, a sign, an exponent, a fraction, past 16 bits.
      {{"\t250000 ", "+40000", "3.2768E4", "9D3", " 8000 ", "7000.4", "6000", "-0", "-20", "-9E18"},
       -20,
       O::Placed,
       9,
       {" 250000 ", " 40000 ", " 32768 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 0 ", "-20 ", "-20 "}},
      {{"5", "4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"},
       -1e19,
       O::OffTheBoard,
       -1,
       {"5", "4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"}},
  };
  for (const Case& c : cases) {
    auto board = *ScoreBoard::Parse(FileWith(c.scores));
    const auto entry = board.Insert("Ace", c.score);
    SCOPED_TRACE(::testing::Message() << "score " << c.score);
    EXPECT_EQ(entry.outcome, c.outcome);
    EXPECT_EQ(entry.place, c.place);
    EXPECT_EQ(ScoreLines(board), c.after);
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) names.push_back("P" + std::to_string(i));
    if (c.place > 0) {
      names.insert(names.begin() + (c.place - 1), "Ace");
      names.pop_back();
    }
    EXPECT_EQ(CallsignLines(board), names);
  }
}

}  // namespace
}  // namespace bastiron
