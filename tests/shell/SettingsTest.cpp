// The new-game settings file: its exact bytes, the round trip and the damaged forms.
#include <utility>

#include "core/GameState.h"
#include "core/Settings.h"
#include "tests/shell/ShellTestSupport.h"

namespace bastiron {
namespace {

using testing::ShellTest;

class SettingsFile : public ShellTest {};

TEST_F(SettingsFile, WritesThreeCrLfLinesAndReadsThemBack) {
  const std::string path = SettingsFilePath(g());
  EXPECT_EQ(path, SettingsPath());
  ASSERT_TRUE(WriteSettingsFile(path, "GREEN HILLTOP 21", 2, 1));
  EXPECT_EQ(FileBytes(path), "GREEN HILLTOP 21\r\n2\r\n1\r\n");
  const auto back = ReadSettingsFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->callsign, "GREEN HILLTOP 21");
  EXPECT_EQ(back->diffMode, 2);
  EXPECT_EQ(back->skip, 1);

  // A callsign with a letter beyond ASCII is kept in the file's 8-bit code page.
  ASSERT_TRUE(WriteSettingsFile(path, "Zo\xC3\xAB", 0, 0));
  EXPECT_EQ(FileBytes(path), "Zo\xEB\r\n0\r\n0\r\n");
  EXPECT_EQ(ReadSettingsFile(path)->callsign, "Zo\xC3\xAB");

  // Without a chosen difficulty its line is left out.
  ASSERT_TRUE(WriteSettingsFile(path, "Ace", std::nullopt, 1));
  EXPECT_EQ(FileBytes(path), "Ace\r\n1\r\n");
}

TEST_F(SettingsFile, ReadsEveryFormItAccepts) {
  struct Case {
    const char* bytes;
    const char* callsign;
    double diffMode;
    int skip;
  };
  const Case cases[] = {
      {"Ace\r\n1\r\n0\r\n", "Ace", 1, 0},
      {"  Ace  \r\n 2 \r\n 1 \r\n", "  Ace  ", 2, 1},  // line 1 whole; numbers with blanks
      {"Ace\n0\n1", "Ace", 0, 1},                      // bare line ends, no end after the last
      {"Ace\r\n7\r\n1\r\nextra\r\n", "Ace", 7, 1},     // a difficulty that selects nothing
      {"\r\n1\r\n1\r\n", "", 1, 1},                    // an empty callsign is read as such
      {"Ace\r\n1.5\r\n1\r\n", "Ace", 1.5, 1},
  };
  for (const Case& c : cases) {
    WriteBytes(SettingsPath(), c.bytes);
    const auto s = ReadSettingsFile(SettingsPath());
    ASSERT_TRUE(s) << c.bytes;
    EXPECT_EQ(s->callsign, c.callsign) << c.bytes;
    EXPECT_EQ(s->diffMode, c.diffMode) << c.bytes;
    EXPECT_EQ(s->skip, c.skip) << c.bytes;
  }
}

// The difficulty a stored number names: exactly 0, 1 or 2; any other number names none.
TEST(Difficulty, OfAStoredNumber) {
  const std::pair<double, Difficulty> cases[] = {
      {0, Difficulty::Rookie}, {1, Difficulty::Slow},  {2, Difficulty::BringItOn}, {1.5, Difficulty::None},
      {7, Difficulty::None},   {-1, Difficulty::None}, {0.999, Difficulty::None},
  };
  for (const auto& [code, difficulty] : cases) EXPECT_EQ(DifficultyOf(code), difficulty) << code;
}

TEST_F(SettingsFile, DamagedFormsReadAsNothing) {
  const char* damaged[] = {
      "",                      // empty
      "Ace\r\n",               // lines missing
      "Ace\r\n1\r\n",          // the skip line missing
      "Ace\r\nhard\r\n1\r\n",  // difficulty not a number
      "Ace\r\n1\r\nyes\r\n",   // skip flag not a number
      "Ace\r\n\r\n1\r\n",      // empty difficulty
      "Ace\r\n1\r\n5\r\n",     // a check box is only unchecked or checked
      "Ace\r\n1\r\n-1\r\n",
  };
  for (const char* bytes : damaged) {
    WriteBytes(SettingsPath(), bytes);
    EXPECT_FALSE(ReadSettingsFile(SettingsPath())) << '"' << bytes << '"';
  }
  std::filesystem::remove(SettingsPath());
  EXPECT_FALSE(ReadSettingsFile(SettingsPath()));
}

TEST_F(SettingsFile, AnUnwritableFileIsReportedAndLeftAsItWas) {
  WriteBytes(SettingsPath(), "Old\r\n1\r\n1\r\n");
  std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_read);
  EXPECT_FALSE(WriteSettingsFile(SettingsPath(), "New", 2, 0));
  std::filesystem::permissions(SettingsPath(), std::filesystem::perms::owner_all);
  EXPECT_EQ(FileBytes(SettingsPath()), "Old\r\n1\r\n1\r\n");
}

}  // namespace
}  // namespace bastiron
