// The game with data files missing or its files unwritable: it starts, briefs, plays a level
// and goes on into the next mission, with at most one message per failed file operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/ConfigFile.h"
#include "platform/FolderLock.h"
#include "platform/TextFile.h"
#include "tests/reliability/DataFolderFixture.h"

namespace bastiron::testing {
namespace {

const std::string kDamaged = "DO NOT MODIFY THIS FILE\r\nA\r\n";

int Count(const std::vector<std::string>& titles, const std::string& title) {
  return static_cast<int>(std::count(titles.begin(), titles.end(), title));
}

using MissingData = DataFolderTest;

// Parameter: a data folder of the program; every folder in it that holds data files directly is
// removed in turn (removing one takes away all its files at once). One test a data folder, so
// that the runner spreads them over the processors.
class MissingDataFolder : public DataFolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingDataFolder, EachFolderInItRemovedInTurn) {
  const std::string top = GetParam();
  std::set<fs::path> groups;
  for (const auto& file : DataFiles())
    if (*file.begin() == top) groups.insert(file.parent_path());
  ASSERT_FALSE(groups.empty()) << "no data files in " << top;
  for (const auto& group : groups) {
    MakeCopy();
    fs::remove_all(program / group);
    const Outcome o = Play();
    ExpectGameWentOn(o, "without " + group.string());
    EXPECT_LE(Count(o.titles, "Open File Error"), 1) << group;
  }
}

INSTANTIATE_TEST_SUITE_P(DataFolders, MissingDataFolder, ::testing::ValuesIn(DataFolderTest::kDataFolders),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MissingData, AllDataFoldersAtOnce) {
  for (const char* name : kDataFolders) fs::remove_all(program / name);
  const Outcome o = Play();
  ExpectGameWentOn(o, "without any data");
  EXPECT_EQ(Count(o.titles, "Open File Error"), 1) << "the missing configuration file is reported once";
  EXPECT_EQ(Slurp(program / "misc" / "config.txt").substr(0, 25), "DO NOT MODIFY THIS FILE\r\n");
}

TEST_F(MissingData, EveryDataFileCutShortOrGarbled) {
  // As a failing disk leaves them: pictures, cursors, sounds and music cut off halfway, or
  // their bytes scrambled after a sound header. A file is replaced, never changed in place,
  // since the copy shares its files with the build.
  struct Case {
    const char* name;
    std::string (*damage)(const std::string&);
  };
  const Case cases[] = {
      {"cut short", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"garbled",
       [](const std::string& b) {
         std::string d = b;
         for (std::size_t i = 16; i < d.size(); i += 7) d[i] = static_cast<char>(d[i] ^ 0x5A);
         return d;
       }},
  };
  for (const Case& c : cases) {
    MakeCopy();
    for (const auto& file : DataFiles()) {
      if (file.parent_path() == "misc") continue;  // the player's files have tests of their own
      const std::string bytes = Slurp(program / file);
      fs::remove(program / file);
      Write(program / file, c.damage(bytes));
    }
    ExpectGameWentOn(Play(), c.name);
  }
}

TEST_F(MissingData, UnreplaceableDamagedConfigFileIsReportedOncePerFailureAndLeftAlone) {
  const fs::path config = program / "misc" / "config.txt";
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    bool (*unchanged)(const fs::path&);
  };
  const Case cases[] = {
      {"read-only damaged file",
       [](const fs::path& f) {
         Write(f, kDamaged);
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       [](const fs::path& f) { return Slurp(f) == kDamaged; }},
      {"a folder in its place",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directories(f / "inside");
       },
       [](const fs::path& f) { return fs::is_directory(f / "inside"); }},
  };
  for (const Case& c : cases) {
    MakeCopy();
    c.make(config);
    const auto files = [&] {
      // The lock file that guards the player's saves is made at the first save and stays.
      return std::count_if(
          fs::directory_iterator(config.parent_path()), fs::directory_iterator(),
          [](const fs::directory_entry& e) { return e.path().filename() != platform::FolderLock::kFileName; });
    };
    const auto before = files();
    TestGame t(program.string());
    std::vector<std::string> titles;
    RecordTitles(t, titles);
    t.game.ws.RunToEnd(StartUp(t.game));
    EXPECT_EQ(titles, std::vector<std::string>{"Open File Error"}) << c.name << ": start-up, one message";
    EXPECT_EQ(t.state().KeyLeft + t.state().KeyMiddle + t.state().KeyRight + t.state().ControlMode.StoredText(),
              "ASDkm")
        << c.name;

    titles.clear();
    const ScoreBoard board = t.game.ws.RunToEnd(ReadBoard(t.game));
    EXPECT_EQ(titles, std::vector<std::string>{"Open File Error"}) << c.name << ": board, one message, retries end";
    EXPECT_EQ(board, ScoreBoard::Default()) << c.name;

    titles.clear();
    EXPECT_EQ(t.game.ws.RunToEnd(RecordHighScore(t.game, "Tester", 50000)), -1) << c.name;
    EXPECT_EQ(titles, std::vector<std::string>{"Open File Error"}) << c.name << ": score entry, one message";
    EXPECT_TRUE(c.unchanged(config)) << c.name << ": left as it was";
    EXPECT_EQ(files(), before) << c.name << ": no temporary file left behind";
  }
}

TEST_F(MissingData, ReadOnlyGoodConfigFileKeepsTheBoardAndGameGoesOn) {
  const fs::path config = program / "misc" / "config.txt";
  const std::string shipped = Slurp(config);
  fs::permissions(config, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Outcome o = Play();
  ExpectGameWentOn(o, "read-only config.txt");
  // Reading a read-only file is no failure; a ranked end of the game fails to write the board, once,
  // and the player is not told of a place the board does not hold.
  EXPECT_LE(Count(o.titles, "Open File Error"), 1);
  EXPECT_EQ(Count(o.titles, "Rank"), 0);

  TestGame t(program.string());
  int messages = 0;
  t.ws.autoAnswer = [&](const std::string&, int, const std::string&) { return ++messages, platform::MsgBoxResult::Ok; };
  EXPECT_EQ(t.game.ws.RunToEnd(RecordHighScore(t.game, "Tester", 50000)), -1)
      << "a score the board cannot take gets no place";
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(Slurp(config), shipped);
}

// A program folder the player cannot write, on POSIX systems. (Under wine nothing can deny the
// Windows program a folder; its fallback to %APPDATA%\Bastiron is played end to end by
// tests/windows/installer.sh, with the installed game's folder mounted read-only.)
#ifndef _WIN32
TEST_F(MissingData, ReadOnlyMiscFolderSendsThePlayersFilesToTheirOwnFolder) {
  const fs::path misc = program / "misc";
  const std::string shipped = Slurp(misc / "config.txt");
  const fs::path home = root / "xdg";
  EnvVar xdg("XDG_DATA_HOME", home.string());
  fs::permissions(misc, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);

  const Outcome o = Play();
  ExpectGameWentOn(o, "read-only misc folder");
  EXPECT_EQ(Count(o.titles, "Open File Error"), 0);
  EXPECT_FALSE(fs::exists(misc / "settings.txt")) << "nothing is written into a read-only folder";
  EXPECT_EQ(Slurp(misc / "config.txt"), shipped);
  EXPECT_TRUE(fs::exists(home / "bastiron" / "misc" / "settings.txt"));
  // The player's copy starts from the shipped one (a ranked end of the game may have entered a score since).
  const std::string copy = Slurp(home / "bastiron" / "misc" / "config.txt");
  EXPECT_EQ(copy.substr(0, 40), shipped.substr(0, 40));
  EXPECT_TRUE(copy == shipped || copy.find("Tester") != std::string::npos);
}

TEST_F(MissingData, NoWritableFolderAtAllGivesOneMessagePerFailure) {
  const fs::path misc = program / "misc";
  fs::remove(misc / "config.txt");
  Write(root / "not-a-folder", "x");
  EnvVar xdg("XDG_DATA_HOME", (root / "not-a-folder" / "data").string());
  EnvVar home("HOME", (root / "not-a-folder" / "home").string());
  fs::permissions(misc, fs::perms::owner_read | fs::perms::owner_exec);

  TestGame t(program.string());
  std::vector<std::string> titles;
  RecordTitles(t, titles);
  t.game.ws.RunToEnd(StartUp(t.game));
  EXPECT_EQ(titles, std::vector<std::string>{"Open File Error"});
  EXPECT_EQ(t.state().KeyLeft + t.state().KeyMiddle + t.state().KeyRight + t.state().ControlMode.StoredText(), "ASDkm");
  titles.clear();
  EXPECT_EQ(t.game.ws.RunToEnd(ReadBoard(t.game)).At(1).score, "10000");
  EXPECT_EQ(titles, std::vector<std::string>{"Open File Error"});
  EXPECT_FALSE(fs::exists(misc / "config.txt"));
}
#endif

// Folders are judged by a real attempt and their permission bits, so that a privileged user
// (for whom every access check passes) still leaves a read-only folder alone.
TEST(Writability, FoldersAndAtomicWritesRespectPermissionBits) {
  const fs::path dir = fs::temp_directory_path() / ("bastiron-writable-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "open");
  fs::create_directories(dir / "locked");
  std::ofstream(dir / "file") << "x";
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);

  struct Case {
    const char* name;
    bool writable;
  };
  for (const Case& c : {Case{"open", true}, Case{"locked", false}, Case{"missing", false}, Case{"file", false}}) {
#ifdef _WIN32
    if (std::string(c.name) == "locked") continue;  // a folder's read-only mark does not stop writes there
#endif
    EXPECT_EQ(platform::FolderWritable((dir / c.name).string()), c.writable) << c.name;
  }
  EXPECT_TRUE(platform::WriteTextLinesAtomic((dir / "open" / "a.txt").string(), {"a"}));
#ifndef _WIN32
  EXPECT_FALSE(platform::WriteTextLinesAtomic((dir / "locked" / "a.txt").string(), {"a"}));
  EXPECT_FALSE(fs::exists(dir / "locked" / "a.txt"));
#endif
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "open"), fs::directory_iterator()), 1) << "no probe left";

  fs::permissions(dir / "locked", fs::perms::owner_all);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bastiron::testing
