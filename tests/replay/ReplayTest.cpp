// Recording and replaying whole sessions on the headless back end: a scripted player starts a
// game, fires, pauses and exits while the session is recorded; the journal replayed without a
// window ends with the same score, mission and checksum, leaves the player's files alone, and a
// journal that does not fit the game is caught. The journals in tests/replay/journals/ are
// replayed as regression cases (BASTIRON_REWRITE_JOURNALS=1 records them anew after a change
// that alters what the game asks of the window system).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/Game.h"
#include "platform/Media.h"
#include "platform/ReplayBackend.h"
#include "platform/WindowSystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Assembly.h"
#include "shell/CommandLine.h"
#include "shell/Replay.h"
#include "shell/Startup.h"
#include "tests/support/PlayerFolder.h"

namespace bastiron {
namespace {

namespace fs = std::filesystem;
using platform::HeadlessBackend;
namespace Key = platform::Key;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The player's files of a fresh game with last time's choices (Bring it on!, skip checked).
void FreshPlayerFiles(const fs::path& folder) {
  std::string config = "DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n";
  for (int i = 0; i < 10; ++i) config += "Corvane\r\n";
  for (int score = 10000; score >= 1000; score -= 1000) config += std::to_string(score) + "\r\n";
  WriteFile(folder / "misc" / "config.txt", config);
  WriteFile(folder / "misc" / "settings.txt", "Tester\r\n2\r\n1\r\n");
}

// A player on the headless back end: F2, Lock and Load, keys until play runs, `shots` clicks
// at the sky (or launcher keys), a pause, then Ctrl+X.
struct ScriptedPlayer {
  int shots = 8;
  bool keys = false;
  bool soundOff = false;  // switches the sound off (F4) first
  int step = 0, fired = 0;
  std::uint32_t next = 3000;

  void Attach(HeadlessBackend& b, const GameState& state) {
    b.quitAfterTick = 10 * 60 * 1000;
    b.onWait = [this, &state](HeadlessBackend& b) {
      const std::uint32_t now = b.TickCount();
      if (now < next) return;
      switch (step) {
        case 0:  // New Game
          if (soundOff) b.ScheduleKey(now - 100, Key::F4);
          b.ScheduleKey(now, Key::F2);
          step = 1;
          next = now + 800;
          break;
        case 1:  // Lock and Load with last time's callsign
          b.ScheduleKey(now, Key::Return, 0, 13);
          step = 2;
          next = now + 400;
          break;
        case 2:  // a key reads on past the briefing
          if (state.GamePlay == PlayState::Running) {
            step = 3;
            next = now + 1500;
          } else {
            b.ScheduleKey(now, Key::Return, 0, 13);
            next = now + 300;
          }
          break;
        case 3:
          if (keys)
            b.ScheduleKey(now, "ASD"[fired % 3]);
          else
            b.ScheduleClick(now, 150 + (fired * 137) % 700, 180 + (fired * 71) % 250);
          next = now + 350;
          if (++fired == shots) step = 4;
          break;
        case 4:  // pause
          b.ScheduleKey(now, Key::Space, 0, 32);
          step = 5;
          next = now + 600;
          break;
        case 5:  // leave
          b.ScheduleKey(now, 'X', platform::ShiftState::Ctrl, 0);
          step = 6;
          next = now + 100000;
          break;
      }
    };
  }
};

// One run of the program as main() runs it, on a headless back end standing for the window
// (none for a headless replay), with the player's files in `player`.
int RunProgram(const CommandLine& cl, HeadlessBackend* window, const fs::path& player,
               const std::function<void(const Game&)>& prepare = nullptr) {
  SessionJournal journal(cl, window);
  if (!journal.Ready()) return 3;
  platform::WindowSystem ws(journal.GameBackend(), platform::CreateMedia(), BASTIRON_DATA_DIR);
  if (window) window->SetMedia(&ws.GetMedia());
  ws.SetUserDataFolder(player.string());
  Game game(ws);
  AssembleGame(game);
  if (prepare) prepare(game);
  try {
    journal.Attach(ws);
    game.ws.RunToEnd(StartUp(game));
    for (;;) ws.WaitForEvents(ws.GetTickCount() + 1000);
  } catch (const ProgramExit& exit) {
    return journal.Finish(game, exit.status);
  } catch (const platform::ReplayError& failure) {
    return journal.Failed(failure.what());
  }
}

// Records a scripted session into `journalPath`; returns the program's status.
int Record(const fs::path& journalPath, const fs::path& player, ScriptedPlayer script) {
  HeadlessBackend window;
  CommandLine cl;
  cl.record = journalPath.string();
  return RunProgram(cl, &window, player, [&](const Game& g) { script.Attach(window, g.state); });
}

int ReplayHeadless(const fs::path& journalPath, const fs::path& player) {
  CommandLine cl;
  cl.replay = journalPath.string();
  cl.headless = true;
  return RunProgram(cl, nullptr, player);
}

platform::Journal Load(const fs::path& path) {
  std::string error;
  auto journal = platform::ReadJournalFile(path.string(), error);
  EXPECT_TRUE(journal) << error;
  return journal ? *journal : platform::Journal{};
}

class Replay : public ::testing::Test {
 protected:
  void SetUp() override { FreshPlayerFiles(player.Path()); }
  testing::PlayerFolder player{"replay"};
  testing::PlayerFolder elsewhere{"replay-elsewhere"};
  fs::path journalPath = player.Path() / "session.journal";
};

TEST_F(Replay, AHeadlessReplayEndsAsTheRecordingDid) {
  struct Variant {
    const char* name;
    bool keys, soundOff;
  };
  for (const Variant v : {Variant{"mouse", false, false}, Variant{"launcher keys", true, false},
                          Variant{"launcher keys, sound off", true, true}}) {
    SCOPED_TRACE(v.name);
    const bool keys = v.keys;
    FreshPlayerFiles(player.Path());
    ScriptedPlayer script;
    script.keys = keys;
    script.soundOff = v.soundOff;
    ASSERT_EQ(Record(journalPath, player.Path(), script), 0);
    const platform::Journal journal = Load(journalPath);
    EXPECT_EQ(journal.version, VersionText());
    EXPECT_EQ(journal.result.mission, 4);  // the training missions skipped
    int shots = 0;
    for (const auto& e : journal.entries)
      if (e.event &&
          e.event->type == (keys ? platform::InputEvent::Type::KeyDown : platform::InputEvent::Type::MouseDown))
        ++shots;
    EXPECT_GE(shots, script.shots);
    // With the sound off every effect asked for is still kept, as one that did not play.
    int unplayed = 0;
    for (const auto& e : journal.entries) unplayed += e.ask == platform::Ask::Effect && e.value[0] == 0;
    if (v.soundOff) {
      EXPECT_GE(unplayed, script.shots);
    }

    // The replay works on a copy of the files the recording started with, whatever the player
    // has now, and leaves the player's own files as they are.
    FreshPlayerFiles(elsewhere.Path());
    WriteFile(elsewhere.Path() / "misc" / "settings.txt", "Someone else\r\n0\r\n0\r\n");
    const std::string before = Slurp(elsewhere.Path() / "misc" / "settings.txt");
    EXPECT_EQ(ReplayHeadless(journalPath, elsewhere.Path()), 0);
    EXPECT_EQ(Slurp(elsewhere.Path() / "misc" / "settings.txt"), before);
  }
}

TEST_F(Replay, AJournalThatDoesNotFitTheGameIsCaught) {
  ASSERT_EQ(Record(journalPath, player.Path(), ScriptedPlayer{}), 0);
  const platform::Journal journal = Load(journalPath);

  struct Case {
    const char* what;
    std::function<void(platform::Journal&)> change;
    int status;
  };
  const Case cases[] = {
      {"another version", [](platform::Journal& j) { j.version = "Bastiron 0.9"; }, 3},
      {"another result", [](platform::Journal& j) { j.result.checksum ^= 1; }, 4},
      {"a shot elsewhere",
       [](platform::Journal& j) {
         for (auto& e : j.entries)
           if (e.event && e.event->type == platform::InputEvent::Type::MouseDown) {
             e.event->x += 40;
             break;
           }
       },
       4},
      {"a record missing", [](platform::Journal& j) { j.entries.erase(j.entries.begin() + 10); }, 4},
      {"cut short", [](platform::Journal& j) { j.entries.resize(j.entries.size() / 2); }, 4},
      {"records left over", [](platform::Journal& j) { j.entries.push_back(j.entries.back()); }, 4},
  };
  for (const Case& c : cases) {
    platform::Journal changed = journal;
    c.change(changed);
    const fs::path path = player.Path() / "changed.journal";
    WriteFile(path, platform::FormatJournal(changed));
    EXPECT_EQ(ReplayHeadless(path, elsewhere.Path()), c.status) << c.what;
  }
  WriteFile(journalPath, "bastiron-journal 2\nversion");
  EXPECT_EQ(ReplayHeadless(journalPath, elsewhere.Path()), 3);
}

// The stored journals: each replays to the end it was recorded with.
TEST_F(Replay, StoredJournalsReplay) {
  const fs::path stored = fs::path(BASTIRON_SOURCE_DIR) / "tests" / "replay" / "journals";
  if (std::getenv("BASTIRON_REWRITE_JOURNALS")) {
    fs::create_directories(stored);
    ScriptedPlayer mouse, keys;
    keys.keys = true;
    keys.shots = 12;
    FreshPlayerFiles(player.Path());
    ASSERT_EQ(Record(stored / "mouse.journal", player.Path(), mouse), 0);
    FreshPlayerFiles(player.Path());
    ASSERT_EQ(Record(stored / "keys.journal", player.Path(), keys), 0);
  }
  int replayed = 0;
  for (const auto& entry : fs::directory_iterator(stored)) {
    if (entry.path().extension() != ".journal") continue;
    EXPECT_EQ(ReplayHeadless(entry.path(), elsewhere.Path()), 0)
        << entry.path() << " no longer replays: if the change was meant, record the stored journals anew with "
        << "BASTIRON_REWRITE_JOURNALS=1 bastiron_tests --gtest_filter=Replay.StoredJournalsReplay";
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace bastiron
