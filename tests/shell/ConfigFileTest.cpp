/*
 * Checks how the game reads, writes, ranks and resets misc/config.txt by running the real
 * functions on files in temporary folders. The tests write exact bytes, run one call to its end,
 * then compare the file's bytes, the keys and mode in the game state and the message boxes that
 * came up. A full file has 25 lines: a header, three keys, the control mode, ten callsigns and ten
 * scores. The fixture answers message boxes itself and records them, so a test can tell a quiet
 * success from a reset.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/ConfigFile.h"
#include "tests/support/TestGame.h"

namespace bastiron {
namespace {

namespace fs = std::filesystem;

// Compared byte for byte with the file after a reset, so the line ends and the bare digits of the
// scores count too.
const std::string kDefaultBytes =
    "DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n"
    "Corvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\nCorvane\r\n"
    "10000\r\n9000\r\n8000\r\n7000\r\n6000\r\n5000\r\n4000\r\n3000\r\n2000\r\n1000\r\n";

// The last line gets its line end too, so results can be strung together; an empty list gives an
// empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// A file of the header, keys and mode, ten callsigns P1..P10 and the given score lines.
std::string Board(const std::vector<std::string>& scores, const std::string& keys = "A\r\nS\r\nD\r\nkm\r\n") {
  std::string s = "DO NOT MODIFY THIS FILE\r\n" + keys;
  for (int i = 1; i <= 10; ++i) s += "P" + std::to_string(i) + "\r\n";
  return s + Join(scores);
}

// Highest first, as a board is stored; P1 owns the 10000 and P10 the 1000.
const std::vector<std::string> kDefaultScores = {"10000", "9000", "8000", "7000", "6000",
                                                 "5000",  "4000", "3000", "2000", "1000"};

// A game whose program folder is a fresh temporary folder holding misc/config.txt.
class ConfigFileTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, so the misc folder exists before
  // the game is built on its path. The process number and the test's name keep tests that run side
  // by side out of each other's folders.
  ConfigFileTest()
      : dir_(fs::temp_directory_path() / ("bastiron-config-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        made_(fs::create_directories(dir_ / "misc")),
        t_(dir_.string()) {
    // Answering here keeps a reset from waiting for a player.
    t_.ws.autoAnswer = [this](const std::string& text, int style, const std::string& title) {
      messages_.push_back({text, style, title});
      return platform::MsgBoxResult::Ok;
    };
  }
  // Gives back the write permission that MakeReadOnly takes away. The error codes are ignored
  // because a test may leave no file, and an exception must not leave a destructor.
  ~ConfigFileTest() override {
    std::error_code ec;
    fs::permissions(File(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::string File() const { return (dir_ / "misc" / "config.txt").string(); }
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // game reads them. Binary mode keeps the line ends as given.
  void Write(const std::string& bytes) { std::ofstream(File(), std::ios::binary) << bytes; }
  // A missing file reads as an empty string, so a comparison fails with a plain message.
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Replaces the whole set of permissions. Call it after Write, which could no longer open the
  // file for writing.
  void MakeReadOnly() {
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // Counts by title; tests that also check the size of messages_ rule out other boxes.
  int ResetMessages() const {
    int n = 0;
    for (const auto& m : messages_) n += m.title == "Open File Error";
    return n;
  }
  Game& game() { return t_.game; }
  GameState& state() { return t_.state(); }

  // The fields stand in the order of the braces in the autoAnswer handler.
  struct Message {
    std::string text;
    int style;
    std::string title;
  };
  fs::path dir_;
  // Exists so that create_directories runs between dir_ and t_; keep the three in this order.
  bool made_;
  testing::TestGame t_;
  std::vector<Message> messages_;
};

TEST_F(ConfigFileTest, ResetWritesTheDefaultFileAfterItsMessage) {
  // Differs from the default A, so the test can tell whether the reset writes the defaults or the
  // keys in force, and whether it touches the state.
  state().KeyLeft = "Q";
  game().ws.RunToEnd(ResetConfigFile(game()));
  EXPECT_EQ(Read(), kDefaultBytes);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].style, platform::MsgBoxStyle::Information);
  EXPECT_EQ(messages_[0].text,
            "The configuration file is corrupt, tampered with, or property is set to ReadOnly.\r\n"
            "If you are playing the game on a read-only disk (CD-ROM), you will loose all configuration settings "
            "the next time you start up and you will not be able to save any highscores.\r\n"
            "...Trying to ReWrite new configuration file...");
  EXPECT_EQ(state().KeyLeft, "Q");  // the keys in force stay
}

TEST_F(ConfigFileTest, StartupReadTakesKeysUpperCasedAndTheModeAsWritten) {
  struct Case {
    const char* bytes;
    const char* l;
    const char* m;
    const char* r;
    const char* mode;
  };
  // Keys lose their blanks and become upper case: "  q " gives "Q". The mode loses its blanks but
  // keeps its case, so "KM" stays "KM". The byte E9 is é in Windows-1252; its capital É is C3 89
  // in UTF-8, the form the state holds. The differing headers show that the first line is not
  // checked.
  const Case cases[] = {
      {"whatever header\r\n  q \r\nw\r\ne\r\n ko \r\n", "Q", "W", "E", "ko"},  // only five lines needed
      {"DO NOT MODIFY THIS FILE\nj\nk\nl\nmo\n", "J", "K", "L", "mo"},         // LF ends are read too
      {"x\r\n\xe9\r\nB\r\nC\r\nKM\r\n", "\xc3\x89", "B", "C", "KM"},           // a Windows-1252 letter
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    game().ws.RunToEnd(ReadStartupConfig(game()));
    EXPECT_EQ(state().KeyLeft, c.l) << c.bytes;
    EXPECT_EQ(state().KeyMiddle, c.m) << c.bytes;
    EXPECT_EQ(state().KeyRight, c.r) << c.bytes;
    EXPECT_EQ(state().ControlMode.StoredText(), c.mode) << c.bytes;
    EXPECT_EQ(Read(), c.bytes) << "the start-up read never writes";
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ConfigFileTest, StartupReadOfAMissingOrShortFileGivesOneMessageAndTheDefaults) {
  // The short file has four lines, one too few. Its Q, W and E are readable but must not survive:
  // a file is taken whole or replaced by the defaults.
  for (const bool missing : {true, false}) {
    messages_.clear();
    if (missing)
      fs::remove(File());
    else
      Write("DO NOT MODIFY THIS FILE\r\nQ\r\nW\r\nE\r\n");
    game().ws.RunToEnd(ReadStartupConfig(game()));
    EXPECT_EQ(ResetMessages(), 1);
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(Read(), kDefaultBytes);
    EXPECT_EQ(state().KeyLeft + state().KeyMiddle + state().KeyRight + state().ControlMode.StoredText(), "ASDkm");
  }
}

TEST_F(ConfigFileTest, StartupReadOfAFileThatCannotBeRewrittenEndsWithTheDefaults) {
  Write("only\r\ntwo\r\n");
  MakeReadOnly();
  game().ws.RunToEnd(ReadStartupConfig(game()));
  // One message only: after the failed rewrite the read gives up instead of asking again, and the
  // defaults apply in memory alone.
  EXPECT_EQ(ResetMessages(), 1);
  EXPECT_EQ(Read(), "only\r\ntwo\r\n");
  EXPECT_EQ(state().KeyLeft + state().KeyMiddle + state().KeyRight + state().ControlMode.StoredText(), "ASDkm");
}

TEST_F(ConfigFileTest, RecordHighScoreRanksTiesAboveAndWritesThePrintForm) {
  struct Case {
    double score;
    int place;
    std::vector<std::string> scores;  // the score lines afterwards
  };
  // A tie goes above the older entry: 8000 takes place 3 and pushes the old 8000 to 4. At 1000 the
  // newcomer takes place 10 and the old tenth drops out. 1000.5 is written as 1000, where rounding
  // halves up would give 1001.
  const Case cases[] = {
      {10000,
       1,
       {" 10000 ", " 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ", " 2000 "}},
      {8000, 3, {" 10000 ", " 9000 ", " 8000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ", " 2000 "}},
      {1000, 10, {" 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ", " 2000 ", " 1000 "}},
      {1000.5,
       10,
       {" 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ", " 2000 ", " 1000 "}},
      {123456,
       1,
       {" 123456 ", " 10000 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ", " 5000 ", " 4000 ", " 3000 ", " 2000 "}},
  };
  for (const auto& c : cases) {
    // Starts from a fresh board, since the case before has rewritten the file.
    Write(Board(kDefaultScores));
    state().KeyLeft = "J";  // the keys in force replace those in the file
    state().KeyMiddle = "K";
    state().KeyRight = "L";
    state().ControlMode = ControlMode::Option::MouseOnly;
    EXPECT_EQ(game().ws.RunToEnd(RecordHighScore(game(), "Ace", c.score)), c.place) << c.score;
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) names.push_back("P" + std::to_string(i));
    // Places count from 1, so place 3 inserts at index 2: P1, P2, Ace, P3 and so on to P9, with
    // P10 dropped to keep ten names.
    names.insert(names.begin() + (c.place - 1), "Ace");
    names.pop_back();
    EXPECT_EQ(Read(), "DO NOT MODIFY THIS FILE\r\nJ\r\nK\r\nL\r\nmo\r\n" + Join(names) + Join(c.scores)) << c.score;
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ConfigFileTest, ScoreBelowTheBoardLeavesTheFileByteForByte) {
  // Lower-case keys and a 26th line would both be changed by a rewrite, so equal bytes prove that
  // nothing was written.
  const std::string bytes = Board(kDefaultScores, "a\r\ns\r\nd\r\nkm\r\n") + "a 26th line\r\n";
  Write(bytes);
  EXPECT_EQ(game().ws.RunToEnd(RecordHighScore(game(), "Ace", 999)), -1);
  EXPECT_EQ(Read(), bytes);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ConfigFileTest, MixedAndLargeScoreFormsRankTogether) {
  // Bare digits from the default file, padded ones entered later, scores past 16 bits.
  Write(Board({" 250000 ", "40000", " 32768 ", "9000", " 8000 ", "  7000", "6000 ", " 5000 ", "4000", " -20 "}) +
        "dropped\r\n");
  // Loads the file's keys and mode into the state first, because recording a score writes those in
  // force.
  game().ws.RunToEnd(ReadStartupConfig(game()));
  // Ranked as numbers: 32768 is below 40000 and ties with P3, so it takes place 3. Compared as
  // text, "9000" would stand above "40000".
  EXPECT_EQ(game().ws.RunToEnd(RecordHighScore(game(), "Ace", 32768)), 3);
  EXPECT_EQ(Read(), "DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n" +
                        Join({"P1", "P2", "Ace", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}) +
                        Join({" 250000 ", " 40000 ", " 32768 ", " 32768 ", " 9000 ", " 8000 ", " 7000 ", " 6000 ",
                              " 5000 ", " 4000 "}));                       // the line after the 25th has gone too
  EXPECT_EQ(game().ws.RunToEnd(RecordHighScore(game(), "Low", -20)), -1);  // the old tenth (-20) has left the board
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ConfigFileTest, DamagedBoardIsResetAndTheScoreGetsNoPlace) {
  struct Case {
    std::string bytes;
    double score;
  };
  // Cutting off the last line end and its digits leaves 24 lines, with the tenth score gone.
  std::string short24 = Board(kDefaultScores);
  short24.resize(short24.size() - std::string("1000\r\n").size());
  std::vector<std::string> garbageAtFive = kDefaultScores;
  // The letter O in place of the zeros makes the fifth score no number.
  garbageAtFive[4] = "6OOO";
  std::vector<std::string> overflow = kDefaultScores;
  // Readable as a floating-point number but far too large for an integer type.
  overflow[9] = "1E+300";
  // The whole board has to be sound before a place is given. Even 500, which would not rank on the
  // short board, leads to the reset.
  const Case cases[] = {
      {short24, 5500},  // 24 lines: place 6 would be found before line 25 is missed
      {short24, 500},
      {Board(garbageAtFive), 9500},  // the garbage comes after place 2 would be found
      {Board(garbageAtFive), 5500},
      {Board(overflow), 99999},
      {"hello\r\nworld\r\n", 50000},  // no board at all
      {"", 50000},
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    messages_.clear();
    // The score is not entered, so the player is told of no place.
    EXPECT_EQ(game().ws.RunToEnd(RecordHighScore(game(), "Ace", c.score)), -1) << c.bytes;
    EXPECT_EQ(ResetMessages(), 1) << c.bytes;
    EXPECT_EQ(Read(), kDefaultBytes) << "the score is not entered";
  }
}

TEST_F(ConfigFileTest, BoardThatCannotBeRewrittenKeepsItsBytesAndGivesNoPlace) {
  const std::string bytes = Board(kDefaultScores);
  Write(bytes);
  MakeReadOnly();
  // On this sound board 7500 would take place 4, but a score that could not be saved is reported
  // as having no place.
  EXPECT_EQ(game().ws.RunToEnd(RecordHighScore(game(), "Ace", 7500)), -1);
  EXPECT_EQ(ResetMessages(), 1);
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(Read(), bytes);
  state().KeyLeft = "Z";
  EXPECT_FALSE(game().ws.RunToEnd(RewriteKeys(game())));
  // The count runs on from the failed score above: one more message for the failed rewrite of the
  // keys.
  EXPECT_EQ(ResetMessages(), 2);
  EXPECT_EQ(Read(), bytes);
}

TEST_F(ConfigFileTest, BoardReadShowsTheLinesAsStoredAndEndsItsRetries) {
  Write(Board({" 12345 ", "9000", "  8000", "7000 ", " 6000 ", "5000", "4000", "3000", "2000", "1000"}));
  // Scores come back with their blanks, unlike the keys at start-up; At counts from 1.
  ScoreBoard board = game().ws.RunToEnd(ReadBoard(game()));
  EXPECT_EQ(board.At(1).callsign, "P1");
  EXPECT_EQ(board.At(10).callsign, "P10");
  EXPECT_EQ(board.At(1).score, " 12345 ");
  EXPECT_EQ(board.At(3).score, "  8000");
  EXPECT_EQ(board.At(4).score, "7000 ");
  EXPECT_TRUE(messages_.empty());

  // A damaged file that cannot be rewritten either: one message, and the default board shown.
  Write("too short\r\n");
  MakeReadOnly();
  board = game().ws.RunToEnd(ReadBoard(game()));
  EXPECT_EQ(ResetMessages(), 1);
  EXPECT_EQ(board, ScoreBoard::Default());
}

TEST_F(ConfigFileTest, RewriteKeysKeepsTheBoardLinesVerbatim) {
  const std::string rest =
      Join({"P1", " Spaced ", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}) +
      Join({" 12345 ", "9000", "  8000", "7000 ", " 6000 ", "5000", "4000", "3000", "2000", "1000"});
  Write("old header\r\nA\r\nS\r\nD\r\nkm\r\n" + rest + "extra\r\n");
  state().KeyLeft = "Z";
  state().KeyMiddle = "X";
  state().KeyRight = "C";
  state().ControlMode = ControlMode::Option::KeysOnly;
  EXPECT_TRUE(game().ws.RunToEnd(RewriteKeys(game())));
  // The header is replaced by the standard one and the 26th line is dropped; only the twenty board
  // lines pass through unchanged.
  EXPECT_EQ(Read(), "DO NOT MODIFY THIS FILE\r\nZ\r\nX\r\nC\r\nko\r\n" + rest);

  // 24 lines count as damaged: the defaults are written, the keys in force stay.
  Write(Board(kDefaultScores).substr(0, Board(kDefaultScores).size() - 6));
  // The six characters cut off above are the digits and line end of the last score, 1000.
  EXPECT_FALSE(game().ws.RunToEnd(RewriteKeys(game())));
  EXPECT_EQ(ResetMessages(), 1);
  EXPECT_EQ(Read(), kDefaultBytes);
  EXPECT_EQ(state().KeyLeft, "Z");
}

TEST(ConfigFileSeeding, PlayersOwnFolderStartsFromTheShippedFileOrTheDefaults) {
  const fs::path base = fs::temp_directory_path() / ("bastiron-config-seed-" + std::to_string(::getpid()));
  fs::remove_all(base);
  for (const bool shipped : {true, false}) {
    // A separate pair of folders for each pass, so the second cannot find the file made by the
    // first.
    const fs::path program = base / (shipped ? "p1" : "p2"), user = base / (shipped ? "u1" : "u2");
    fs::create_directories(program / "misc");
    if (shipped) std::ofstream(program / "misc" / "config.txt", std::ios::binary) << "shipped\r\nQ\r\nW\r\nE\r\nmo\r\n";
    testing::TestGame t(program.string());
    // The test never creates this folder; the file found in it below comes from the start-up read.
    // It has to be set before that read.
    t.ws.SetUserDataFolder(user.string());
    int messages = 0;
    t.ws.autoAnswer = [&](const std::string&, int, const std::string&) { return ++messages, 1; };
    t.game.ws.RunToEnd(ReadStartupConfig(t.game));
    // Unlike a missing file in the fixture's single folder, a first start with a folder of the
    // player's own is no error and shows no message.
    EXPECT_EQ(messages, 0);
    std::ifstream in(user / "misc" / "config.txt", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The shipped five lines are copied as they are, header included, and not filled up to a full
    // board.
    EXPECT_EQ(bytes, shipped ? "shipped\r\nQ\r\nW\r\nE\r\nmo\r\n" : kDefaultBytes);
    EXPECT_EQ(t.state().KeyLeft + t.state().ControlMode.StoredText(), shipped ? "Qmo" : "Akm");
  }
  fs::remove_all(base);
}

// The first position holds a blank or the minus sign, so 1000 and -1000 both take six characters.
TEST(ScorePrintForm, SignPositionDigitsAndOneBlank) {
  EXPECT_EQ(ScorePrintForm(0), " 0 ");
  EXPECT_EQ(ScorePrintForm(1000), " 1000 ");
  EXPECT_EQ(ScorePrintForm(16777216), " 16777216 ");
  EXPECT_EQ(ScorePrintForm(-1000), "-1000 ");
}

}  // namespace
}  // namespace bastiron
