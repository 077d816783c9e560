// Saving the player's files under bad luck: a full disk, two games of one player saving at the
// same moment, saves cut off before they were done, a player's folder that cannot be used.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/Campaign.h"
#include "core/ConfigFile.h"
#include "core/Settings.h"
#include "platform/FolderLock.h"
#include "tests/reliability/ChildProcess.h"
#include "tests/reliability/DataFolderFixture.h"
#include "tests/support/PlayerFolder.h"

namespace bastiron::testing {
namespace {

struct Box {
  std::string text, title;
};

// A headless game whose program folder is `folder`, recording the message boxes it shows.
struct RecordingGame {
  explicit RecordingGame(const fs::path& folder) : t(folder.string()) {
    t.ws.autoAnswer = [this](const std::string& text, int, const std::string& title) {
      boxes.push_back({text, title});
      return platform::MsgBoxResult::Ok;
    };
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const Box& b : boxes) titles.push_back(b.title);
    return titles;
  }
  TestGame t;
  std::vector<Box> boxes;
};

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The files in `folder` other than the lock, by name.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != platform::FolderLock::kFileName) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A small file system of its own (a tmpfs of 64 KiB), mounted for the test; needs root, which CI has.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    dir_ = fs::temp_directory_path() / ("bastiron-full-disk-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      const std::string why = std::strerror(errno);
      fs::remove(dir_);
      GTEST_SKIP() << "cannot mount a tmpfs here: " << why;
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // Fills the file system to its last byte.
  void Fill() {
    const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
  }

  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(FullDisk, FailedSavesKeepTheOldFilesAndThePlayerIsToldTheTruth) {
  fs::create_directories(dir_ / "misc");
  ASSERT_TRUE(platform::WriteTextLinesAtomic((dir_ / "misc" / "config.txt").string(), DefaultConfigLines()));
  RecordingGame game(dir_);
  Game& g = game.t.game;
  g.ws.RunToEnd(ReadStartupConfig(g));
  // A board with a score of the player's own on it, and the last new-game choices.
  ASSERT_EQ(g.ws.RunToEnd(RecordHighScore(g, "Ace", 20000)), 1);
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(g), "Ace", 2, 0));
  const std::string board = Contents(dir_ / "misc" / "config.txt");
  const std::string settings = Contents(dir_ / "misc" / "settings.txt");
  Fill();
  game.boxes.clear();

  EXPECT_EQ(g.ws.RunToEnd(RecordHighScore(g, "Bee", 30000)), -1) << "the board did not take the score";
  EXPECT_EQ(game.Titles(), std::vector<std::string>{"Open File Error"});
  EXPECT_EQ(Contents(dir_ / "misc" / "config.txt"), board) << "the board is kept whole";

  g.state.KeyLeft = "Z";
  EXPECT_FALSE(g.ws.RunToEnd(RewriteKeys(g)));
  EXPECT_EQ(Contents(dir_ / "misc" / "config.txt"), board) << "the keys' rewrite keeps the board";

  EXPECT_FALSE(WriteSettingsFile(SettingsFilePath(g), "Bee", 0, 1));
  EXPECT_EQ(Contents(dir_ / "misc" / "settings.txt"), settings);

  // The end of a game: the message says what was saved.
  game.boxes.clear();
  g.state.Callsign = "Bee";
  g.state.Score = 30000;
  g.state.LevelNum = 16;
  g.ws.RunToEnd(ScoreEntry(g));
  ASSERT_EQ(game.Titles(), (std::vector<std::string>{"Open File Error", "Score"}));
  EXPECT_NE(game.boxes[1].text.find("You did not make it to the high score board"), std::string::npos);
  EXPECT_EQ(FilesIn(dir_ / "misc"), (std::vector<std::string>{"config.txt", "settings.txt"})) << "no temporaries";
}

// Two games of one player, each entering rising scores as fast as it can into the same board.
TEST(TwoGames, ScoresEnteredAtTheSameTimeAreAllKept) {
  PlayerFolder folder("two-games");
  constexpr int kScores = 15;
  ASSERT_TRUE(platform::WriteTextLinesAtomic((folder.Path() / "misc" / "config.txt").string(), DefaultConfigLines()));
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  auto player = [&](const std::string& callsign, int first) {
    return [&folder, &gate, callsign, first] {
      ::close(gate[1]);
      TestGame t(folder.Path().string());
      int messages = 0;
      t.ws.autoAnswer = [&](const std::string&, int, const std::string&) { return ++messages, 1; };
      t.game.ws.RunToEnd(ReadStartupConfig(t.game));
      char go;
      if (::read(gate[0], &go, 1) != 0) return std::string("gate");
      // A score may find the board already full of the other game's better ones, so a place is
      // not asked for here; what counts is that no entry is lost (the board checked below).
      std::string report;
      for (int i = 0; i < kScores; ++i)
        if (t.game.ws.RunToEnd(RecordHighScore(t.game, callsign, first + 20 * i)) == 0)
          report += "error for " + std::to_string(i) + " ";
      return report + std::to_string(messages) + " messages";
    };
  };
  ChildProcess alpha(player("Alpha", 20000));
  ChildProcess bravo(player("Bravo", 20010));
  ::close(gate[0]);
  ::close(gate[1]);  // both start now
  EXPECT_EQ(alpha.Finish(120), "0 messages");
  EXPECT_EQ(bravo.Finish(120), "0 messages");

  // The ten best of the thirty, best first: 20290 (Alpha) ... 20200 (Bravo) down to 20200.
  std::vector<std::string> want = {kConfigHeader, "A", "S", "D", "km"};
  std::vector<std::string> scores;
  for (int score = 20290; score > 20190; score -= 10) {
    want.push_back(score % 20 == 10 ? "Bravo" : "Alpha");
    scores.push_back(ScorePrintForm(score));
  }
  want.insert(want.end(), scores.begin(), scores.end());
  EXPECT_EQ(platform::ReadTextLines((folder.Path() / "misc" / "config.txt").string()), want);
  EXPECT_EQ(FilesIn(folder.Path() / "misc"), std::vector<std::string>{"config.txt"}) << "no temporaries";
}

using Saving = DataFolderTest;

// Saves cut off before their rename leave temporaries; start-up clears them and nothing else.
TEST_F(Saving, StartUpRemovesTheTemporariesOfInterruptedSaves) {
  const fs::path misc = program / "misc";
  for (const char* name : {".config.txt.a1B2c3", ".config.txt.Zz9Yy8", ".settings.txt.Qq1Ww2"})
    Write(misc / name, "DO NOT MOD");
  for (const char* name : {".config.txt.longer-than-six", "notes.txt", ".hidden"}) Write(misc / name, "mine");
  TestGame t(program.string());
  std::vector<std::string> titles;
  RecordTitles(t, titles);
  t.game.ws.RunToEnd(StartUp(t.game));
  EXPECT_TRUE(titles.empty());
  std::vector<std::string> names = FilesIn(misc);
  std::erase_if(names, [](const std::string& n) { return n.ends_with(".gif"); });
  EXPECT_EQ(names, (std::vector<std::string>{".config.txt.longer-than-six", ".hidden", "config.txt", "notes.txt"}));
}

// A program folder that cannot be written sends the player's files to XDG_DATA_HOME when that is
// an absolute path to a usable folder, and to $HOME/.local/share otherwise; a score is entered
// there and the player is told so.
TEST_F(Saving, PlayersFolderFollowsTheXdgRuleAndFallsBackToHome) {
  const fs::path home = root / "home";
  const fs::path homeFolder = home / ".local" / "share" / "bastiron";
  const std::string relative = "bastiron-relative-xdg-" + std::to_string(::getpid());
  struct Case {
    std::string name, xdg;
    fs::path expected;
  };
  Write(root / "a-file", "x");
  const Case cases[] = {
      {"an absolute folder", (root / "xdg").string(), root / "xdg" / "bastiron"},
      {"a relative path", relative, homeFolder},
      {"a path under a file", (root / "a-file" / "data").string(), homeFolder},
      {"unset", "", homeFolder},
  };
  for (const Case& c : cases) {
    MakeCopy();
    std::error_code ec;
    fs::remove_all(home, ec);
    fs::create_directories(home);
    fs::permissions(program / "misc", fs::perms::owner_read | fs::perms::owner_exec);
    EnvVar homeVar("HOME", home.string());
    EnvVar xdgVar("XDG_DATA_HOME", c.xdg);
    if (c.xdg.empty()) ::unsetenv("XDG_DATA_HOME");
    RecordingGame game(program);
    game.t.game.ws.RunToEnd(StartUp(game.t.game));
    game.t.state().Callsign = "Tester";
    game.t.state().Score = 50000;
    game.t.state().LevelNum = 16;
    game.t.game.ws.RunToEnd(ScoreEntry(game.t.game));
    EXPECT_EQ(game.Titles(), std::vector<std::string>{"Rank"}) << c.name;
    const auto lines = platform::ReadTextLines((c.expected / "misc" / "config.txt").string());
    ASSERT_TRUE(lines) << c.name;
    EXPECT_EQ((*lines)[5], "Tester") << c.name;
    EXPECT_FALSE(fs::exists(relative)) << c.name << ": a relative XDG_DATA_HOME is not used";
    fs::permissions(program / "misc", fs::perms::owner_all);
  }
}

// The copies the tests play on hold only what the build makes, even when a game has been played
// from the build folder and left its board, settings, lock and a cut-off save there.
TEST_F(Saving, TestCopiesLeaveOutWhatAPlayedGameLeftInTheBuildFolder) {
  const fs::path played = root / "played";
  fs::copy(program, played, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  Write(played / "misc" / "config.txt", "DO NOT MODIFY THIS FILE\r\nQ\r\nW\r\nE\r\nmo\r\n");
  Write(played / "misc" / "Settings.txt", "Someone\r\n2\r\n0\r\n");
  Write(played / "misc" / ".bastiron.lock", "");
  Write(played / "misc" / ".config.txt.a1B2c3", "DO NOT");
  MakeCopy(played);
  std::vector<std::string> names = FilesIn(program / "misc");
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return !n.ends_with(".gif"); }), 1)
      << "only the configuration file besides the pictures";
  EXPECT_FALSE(fs::exists(program / "misc" / ".bastiron.lock"));
  std::string defaults;
  for (const auto& line : DefaultConfigLines()) defaults += line + "\r\n";
  EXPECT_EQ(Slurp(program / "misc" / "config.txt"), defaults);
}

}  // namespace
}  // namespace bastiron::testing
