#pragma once
// A program folder of its own for each test: the data folders of the build copied (pictures,
// sounds and music hard-linked where the file system allows, so that a copy costs nothing (not on
// Windows);
// misc/ always copied, since tests change its files' permissions, and without the files a
// game played from the build folder leaves there), and a headless game on it
// that starts up, opens a new game and plays until the second mission's briefing is over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/CampaignPanel.h"
#include "core/ConfigFile.h"
#include "core/Game.h"
#include "platform/TextFile.h"
#include "shell/Dialogs.h"
#include "shell/Startup.h"
#include "tests/support/RemoveTree.h"
#include "tests/support/TestGame.h"

namespace bastiron::testing {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(name, value.c_str());
  }
  ~EnvVar() { Set(name_, old_ ? old_->c_str() : nullptr); }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  static void Set(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");  // an empty value removes the variable there
#else
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
#endif
  }
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 public:
  static constexpr const char* kDataFolders[] = {"graphics", "sound", "music", "misc"};

 protected:
  DataFolderTest() {
    static std::atomic<int> counter{0};
    root =
        fs::temp_directory_path() / ("bastiron-reliab-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    program = root / "program";
    MakeCopy();
  }

  // A fresh copy of the build's data folders in `program`, holding only what the build makes:
  // a game played from the build folder leaves its board, settings and lock in misc/, and
  // those are not copied (the default configuration file is written in their place).
  void MakeCopy(const fs::path& build = BASTIRON_DATA_DIR) {
    std::error_code ec;
    RemoveTree(program);
    fs::create_directories(program);
    for (const char* name : kDataFolders) {
      const fs::path from = build / name;
      if (std::string(name) == "misc") {
        fs::create_directories(program / name);
        for (const auto& entry : fs::directory_iterator(from))
          if (!PlayersFile(entry.path().filename().string()))
            fs::copy(entry.path(), program / name / entry.path().filename(), fs::copy_options::recursive);
        ASSERT_TRUE(platform::WriteTextLinesAtomic((program / name / "config.txt").string(), DefaultConfigLines()));
        continue;
      }
#ifdef _WIN32
      // Windows refuses to remove a file while another program has it open, and under wine a hard
      // link is the same file as the build's, which the tests beside this one read all the time.
      ec = std::make_error_code(std::errc::operation_not_supported);
#else
      fs::copy(from, program / name, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
#endif
      if (ec) {
        RemoveTree(program / name);
        fs::copy(from, program / name, fs::copy_options::recursive);
      }
    }
  }
  // A file that playing the game makes in misc/: the board, the settings, the lock and
  // the temporaries of saves.
  static bool PlayersFile(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "config.txt" || name == "settings.txt" || name.starts_with(".");
  }
  ~DataFolderTest() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }

  // Every data file of the copy, relative to the program folder.
  std::vector<fs::path> DataFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(program))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), program));
    return files;
  }

  // Answers every message box with OK and keeps its title.
  static void RecordTitles(testing::TestGame& t, std::vector<std::string>& titles) {
    t.ws.autoAnswer = [&titles](const std::string&, int, const std::string& title) {
      titles.push_back(title);
      return platform::MsgBoxResult::Ok;
    };
  }

  struct Outcome {
    bool exited = false;                    // the game ended itself (ProgramExit)
    int frames = 0;                         // frames drawn
    int briefings = 0;                      // briefings that waited for a key and got it
    int levelReached = -1;                  // LevelNum when the run stopped
    PlayState gamePlay = PlayState::SetUp;  // GamePlay when the run stopped
    std::vector<std::string> titles;        // message boxes shown
  };

  // Starts the game, opens a new game that plays the training missions, presses a key at each
  // briefing and stops as soon as the second mission is under way (or the game has ended).
  Outcome Play(const std::string& userFolder = "") {
    Outcome out;
    TestGame t(program.string());
    if (!userFolder.empty()) t.ws.SetUserDataFolder(userFolder);
    t.ws.autoAnswer = [&out](const std::string&, int style, const std::string& title) {
      out.titles.push_back(title);
      return (style & 15) == platform::MsgBoxStyle::YesNo ? platform::MsgBoxResult::Yes : platform::MsgBoxResult::Ok;
    };
    auto& s = t.game.state;
    // A player who presses a key every half second while a briefing waits for one.
    int briefedLevel = -99;
    std::uint32_t lastKey = 0;
    t.backend.onWait = [&](platform::HeadlessBackend& b) {
      if (!t.game.campaign->LblAnyKey->visible) return;
      if (briefedLevel != s.LevelNum) briefedLevel = s.LevelNum, ++out.briefings;
      if (b.TickCount() - lastKey >= 500) {
        lastKey = b.TickCount();
        b.ScheduleKey(lastKey + 5, 'K');
      }
    };
    t.backend.quitAfterTick = 3 * 3600 * 1000;  // a guard: two missions never take three virtual hours
    t.game.afterFrame = [&] {
      ++out.frames;
      if (s.LevelNum >= 1 && s.GamePlay == PlayState::Running) s.GamePlay = PlayState::PauseAsked;
    };
    try {
      t.game.ws.RunToEnd(StartUp(t.game));
      t.main().MnuNew1->onClick();
      auto& n = t.game.dialogs->New;
      n.TxtName->caption = "Tester";
      n.ChSkip->value = 0;
      n.CmdGo->onClick();
    } catch (const ProgramExit&) {
      out.exited = true;
    }
    out.levelReached = s.LevelNum;
    out.gamePlay = s.GamePlay;
    return out;
  }

  // The run went on through a briefing and a level into the next mission, or ended the game
  // as a lost game ends; it never ended the program.
  static void ExpectGameWentOn(const Outcome& o, const std::string& what) {
    EXPECT_FALSE(o.exited) << what;
    EXPECT_GE(o.briefings, 1) << what;
    EXPECT_GT(o.frames, 100) << what;
    const bool nextMission = o.levelReached == 1 && o.gamePlay == PlayState::PauseAsked;
    const bool gameOver = o.gamePlay == PlayState::None;
    EXPECT_TRUE(nextMission || gameOver) << what << ": level " << o.levelReached << ", play state "
                                         << static_cast<int>(o.gamePlay);
  }

  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  fs::path root;
  fs::path program;
};

}  // namespace bastiron::testing
