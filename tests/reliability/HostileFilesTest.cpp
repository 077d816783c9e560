// Files that are no files: a named pipe, a link to /dev/zero, a sparse file of a gigabyte in the
// place of the player's files or of the data files. Opened and read to their end, they froze the
// game for good or ate memory without bound. Each run goes on in a child process that is killed
// after a time limit, so a game that hangs fails its case instead of stalling the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/ConfigFile.h"
#include "platform/sdl/SdlAudio.h"
#include "shell/Menus.h"
#include "tests/reliability/ChildProcess.h"
#include "tests/reliability/DataFolderFixture.h"

namespace bastiron::testing {
namespace {

constexpr int kTimeLimitSeconds = 90;  // a guard against a hang, far above a normal run

struct Hostile {
  const char* name;
  void (*make)(const fs::path&);
};

const Hostile kHostile[] = {
    {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"a sparse file of 1 GiB",
     [](const fs::path& p) {
       std::ofstream(p, std::ios::binary) << "DO NOT MODIFY THIS FILE\r\nQ\r\nW\r\nE\r\nmo\r\n";
       fs::resize_file(p, std::uint64_t{1} << 30);
     }},
};

std::string Joined(const std::vector<std::string>& titles) {
  std::string s;
  for (const auto& t : titles) s += t + ";";
  return s;
}

using HostileFiles = DataFolderTest;

// The configuration file: damaged, so one message and the default file in its place.
TEST_F(HostileFiles, ConfigFileThatIsNoFileIsReportedAndReplacedByTheDefaults) {
  const fs::path config = program / "misc" / "config.txt";
  for (const Hostile& h : kHostile) {
    MakeCopy();
    fs::remove(config);
    h.make(config);
    const auto report = RunInChild(kTimeLimitSeconds, [&] {
      TestGame t(program.string());
      std::vector<std::string> titles;
      RecordTitles(t, titles);
      t.game.ws.RunToEnd(StartUp(t.game));
      const auto& s = t.state();
      const bool replaced = fs::is_regular_file(fs::symlink_status(config)) &&
                            Slurp(config).starts_with("DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\nCorvane\r\n");
      return Joined(titles) + s.KeyLeft + s.KeyMiddle + s.KeyRight + s.ControlMode.StoredText() +
             (replaced ? " replaced" : " kept");
    });
    ASSERT_TRUE(report) << h.name << ": start-up did not finish";
    EXPECT_EQ(*report, "Open File Error;ASDkm replaced") << h.name;
  }
}

// The settings file: unreadable, so the new-game dialog offers its defaults without a message;
// a callsign far longer than the dialog's box is cut to what typing allows.
TEST_F(HostileFiles, SettingsFileThatIsNoFileGivesTheDialogsDefaults) {
  struct Case {
    std::string name;
    void (*make)(const fs::path&);
    const char* callsign;
  };
  std::vector<Case> cases;
  for (const Hostile& h : kHostile) cases.push_back({h.name, h.make, "Corvane"});
  cases.push_back({"a callsign of a million characters",
                   [](const fs::path& p) { Write(p, std::string(1'000'000, 'X') + "\r\n2\r\n0\r\n"); },
                   "XXXXXXXXXXXXXXXX"});
  const fs::path settings = program / "misc" / "settings.txt";
  for (const Case& c : cases) {
    MakeCopy();
    c.make(settings);
    const auto report = RunInChild(kTimeLimitSeconds, [&] {
      TestGame t(program.string());
      std::vector<std::string> titles;
      RecordTitles(t, titles);
      t.game.ws.RunToEnd(StartUp(t.game));
      titles.clear();
      t.game.ws.RunToEnd(MnuNew1_Click(t.game));
      const std::string questions = Joined(titles);
      return t.game.dialogs->New.TxtName->caption + "|" + t.state().Callsign + "|" + questions;
    });
    ASSERT_TRUE(report) << c.name << ": the new-game dialog did not open";
    const std::string callsign = c.callsign;
    // Without usable settings the dialog asks its SLOW question (the design's first opening).
    const std::string questions = callsign == "Corvane" ? "SLOWA$$;" : "";
    EXPECT_EQ(*report, callsign + "|" + callsign + "|" + questions) << c.name;
  }
}

// Pictures, cursors, sounds and music: each unusable file is a missing one, and the game goes on.
TEST_F(HostileFiles, DataFilesThatAreNoFilesAreTakenAsMissing) {
  for (const Hostile& h : kHostile) {
    MakeCopy();
    for (const auto& file : DataFiles()) {
      if (file.parent_path() == "misc") continue;  // the player's files have the cases above
      fs::remove(program / file);
      h.make(program / file);
    }
    const auto report = RunInChild(kTimeLimitSeconds, [&] {
      const Outcome o = Play();
      const bool wentOn =
          !o.exited && o.briefings >= 1 && o.frames > 100 &&
          ((o.levelReached == 1 && o.gamePlay == PlayState::PauseAsked) || o.gamePlay == PlayState::None);
      return std::string(wentOn ? "went on" : "stopped") + " " + Joined(o.titles);
    });
    ASSERT_TRUE(report) << h.name << ": the game hung";
    EXPECT_TRUE(report->starts_with("went on")) << h.name << ": " << *report;
    EXPECT_EQ(report->find("Open File Error"), std::string::npos) << h.name << ": " << *report;
  }
}

// The real game's sound layer hands the mixer only regular files of a sane size: no effect or
// track plays from a pipe or a device, and none waits for one.
TEST(HostileSoundFiles, SoundDeviceRefusesEffectsAndTracksThatAreNoFiles) {
  const fs::path dir = fs::temp_directory_path() / ("bastiron-hostile-sound-" + std::to_string(::getpid()));
  for (const Hostile& h : kHostile) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    h.make(dir / "effect.wav");
    h.make(dir / "track.wav");
    const auto report = RunInChild(kTimeLimitSeconds, [&] {
      platform::sdl::SdlAudio audio(true);
      const bool effect = audio.PlayEffect((dir / "effect.wav").string());
      const bool track = audio.OpenMusic((dir / "track.wav").string());
      return std::string(effect ? "effect played " : "") + (track ? "track opened" : "") + audio.Mode();
    });
    ASSERT_TRUE(report) << h.name << ": the sound layer hung";
    EXPECT_TRUE(*report == "device" || *report == "dummy") << h.name << ": " << *report;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bastiron::testing
