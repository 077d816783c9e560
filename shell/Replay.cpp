// Recording and replaying a session; see Replay.h.
#include "shell/Replay.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "platform/Paths.h"
#include "platform/RecordingBackend.h"
#include "platform/ReplayBackend.h"
#include "platform/System.h"
#include "platform/TextFile.h"
#include "platform/WindowSystem.h"

namespace bastiron {

namespace fs = std::filesystem;

namespace {

// The player's files a journal carries: the name the journal stores each under (its own
// format, kept whatever the data folders call the file) and the file in the player's folder.
struct PlayerFile {
  const char* journalName;
  // A function and not a path, so the location is asked for only when Attach records.
  std::filesystem::path (*relative)();
};
// Both names lie under "misc", the only subfolder Attach creates for a replay. An entry in another
// folder needs that folder created there as well.
constexpr PlayerFile kPlayerFiles[] = {
    {"misc/config.txt", &datafiles::ConfigFile},
    {"misc/settings.txt", &datafiles::SettingsFile},
};

// FNV-1a over bytes.
struct Checksum {
  // Carries over from one Add to the next, so the order of the calls is part of the result.
  std::uint32_t h = 2166136261u;
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The XOR comes before the multiplication, which is what makes this the 1a variant; the
    // product wraps modulo 2^32. The single byte 'a' gives e40c292c.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  }
  // Every integer is widened to eight bytes first, so a field's own size does not matter. The
  // bytes go in as the machine stores them.
  void Add(std::int64_t v) { Add(&v, sizeof v); }
  // Takes the fields one at a time instead of the whole struct, whose padding bytes could differ
  // between equal entities. Changing the list or its order changes every checksum.
  void Add(const Entity& e) {
    for (std::int64_t v : {std::int64_t{e.Frame}, std::int64_t{e.X}, std::int64_t{e.Y}, std::int64_t{e.W},
                           std::int64_t{e.H}, std::int64_t{e.TargetX}, std::int64_t{e.TargetY}, std::int64_t{e.Heading},
                           std::int64_t{e.LastFrame}, std::int64_t{Flag(e.Active)}, std::int64_t{e.Ticks},
                           std::int64_t{e.FrameDelay}, std::int64_t{Flag(e.Animated)}})
      Add(v);
    // Floats are added bit for bit, so even a difference in the last digit of an angle shows up.
    for (float f : {e.Angle, e.Distance, e.Speed}) Add(&f, sizeof f);
  }
};

// Binary mode keeps line ends as they are, so the copy matches byte for byte. An empty file gives
// found = true and an empty string, a file that cannot be opened gives found = false.
std::string Slurp(const std::string& path, bool& found) {
  std::ifstream in(platform::PathOf(path), std::ios::binary);
  found = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Finish calls this for a recording and for its replay and compares the two, so it may depend only
// on game state that a replay reproduces. The state of the random sequence is included, which
// reveals an extra or missing draw even when the entities still agree.
platform::JournalResult SessionResult(const Game& g) {
  const GameState& s = g.state;
  Checksum c;
  for (const auto& kind : s.Entities)
    for (const auto& e : kind) c.Add(e);
  for (const auto& e : s.Cities) c.Add(e);
  for (const auto* site : {&s.SiteL, &s.SiteM, &s.SiteR})
    for (const auto& e : *site) c.Add(e);
  for (std::int64_t v :
       {std::int64_t{static_cast<int>(s.GamePlay)}, std::int64_t{s.LevelNum}, std::int64_t{s.CityCount},
        std::int64_t{s.ReserveCities}, std::int64_t{s.MissilesL}, std::int64_t{s.MissilesM}, std::int64_t{s.MissilesR},
        std::int64_t{static_cast<int>(s.WeaponL)}, std::int64_t{static_cast<int>(s.WeaponM)},
        std::int64_t{static_cast<int>(s.WeaponR)}, std::int64_t{s.LastAim.x}, std::int64_t{s.LastAim.y},
        std::int64_t{s.AircraftType}, std::int64_t{s.CrateType}, std::int64_t{s.IcbmCount},
        std::int64_t{g.random.State()}})
    c.Add(v);
  // The checksum takes the exact bits of the score, while the result below carries it rounded to a
  // whole number.
  c.Add(&s.Score, sizeof s.Score);
  // LevelNum counts from 0, so level 0 is reported as mission 1; the -1 set at start-up gives
  // mission 0 when no game was begun.
  return {std::llround(static_cast<double>(s.Score)), s.LevelNum + 1, c.h};
}

// Creates at most one of replayer_ and recorder_; when both are asked for, the replay wins. After
// a failure neither exists and Ready() returns false.
SessionJournal::SessionJournal(const CommandLine& cl, platform::Backend* window)
    : recordPath_(cl.record), window_(window) {
  if (!cl.replay.empty()) {
    std::string error;
    replay_ = platform::ReadJournalFile(cl.replay, error);
    if (!replay_) {
      std::fprintf(stderr, "bastiron: the journal cannot be replayed: %s\n", error.c_str());
      ready_ = false;
      return;
    }
    // The version texts must be identical, since a journal holds only the back end's answers and
    // other game code could respond to them differently.
    if (replay_->version != VersionText()) {
      std::fprintf(stderr, "bastiron: %s was recorded by %s; this is %s, which cannot replay it\n", cl.replay.c_str(),
                   replay_->version.c_str(), VersionText().c_str());
      ready_ = false;
      return;
    }
    // Passes the pointer on, as it may be null in a headless replay. The recorder below
    // dereferences it, so a recording needs a real window.
    replayer_ = std::make_unique<platform::ReplayBackend>(*replay_, window);
  } else if (!recordPath_.empty()) {
    recorder_ = std::make_unique<platform::RecordingBackend>(*window);
    recorder_->GetJournal().version = VersionText();
  }
}

// Only a replay sets scratch_, so a recording or plain session deletes nothing. The error_code
// form keeps a file that cannot be removed from throwing out of the destructor.
SessionJournal::~SessionJournal() {
  if (!scratch_.empty()) {
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }
}

// Ask only when Ready() is true: without replayer or recorder it dereferences window_, which must
// then not be null.
platform::Backend& SessionJournal::GameBackend() {
  if (replayer_) return *replayer_;
  if (recorder_) return *recorder_;
  return *window_;
}

// Has to run before the game reads its settings, or a recording would store files already changed
// and a replay would read the player's own.
void SessionJournal::Attach(platform::WindowSystem& ws) {
  if (recorder_) {
    auto& files = recorder_->GetJournal().files;
    for (const PlayerFile& file : kPlayerFiles) {
      bool found = false;
      std::string bytes = Slurp(ws.UserDataPath(file.relative()), found);
      // A missing or oversized file is left out without an error; the replay's folder then lacks
      // it too.
      if (found && bytes.size() <= platform::kMaxJournalFileBytes)
        files.emplace_back(file.journalName, std::move(bytes));
    }
  }
  if (replay_) {
    const std::string folder = platform::MakeScratchFolder("bastiron-replay-");
    if (folder.empty()) throw platform::ReplayError("no scratch folder for the player's files");
    std::error_code ec;
    // Stored before the copying starts, so the destructor removes the folder even when a copy
    // below fails and throws.
    scratch_ = folder;
    fs::create_directories(platform::PathOf(folder) / "misc", ec);
    for (const auto& [name, bytes] : replay_->files)
      if (!platform::WriteFileAtomic(platform::TextOf(platform::PathOf(folder) / name), bytes))
        throw platform::ReplayError("cannot copy the player's files into " + folder);
    // Comes last, so the game is pointed at the folder only once every file is in place.
    ws.SetUserDataFolder(folder);
  }
}

// A recording writes its journal and keeps the game's status unless the write fails; a replay
// ignores that status and returns 0 or 4 by comparison with the journal.
int SessionJournal::Finish(const Game& g, int status) {
  if (recorder_) {
    recorder_->Stop();
    auto& journal = recorder_->GetJournal();
    journal.result = SessionResult(g);
    if (!platform::WriteFileAtomic(recordPath_, platform::FormatJournal(journal))) {
      std::fprintf(stderr, "bastiron: the journal could not be written to %s\n", recordPath_.c_str());
      // A failing status from the game takes precedence; only a 0 is turned into 1.
      return status == 0 ? 1 : status;
    }
    std::printf("recorded %zu records into %s: score %lld, mission %d, checksum %08x\n", journal.entries.size(),
                recordPath_.c_str(), journal.result.score, journal.result.mission,
                static_cast<unsigned>(journal.result.checksum));
  }
  if (replayer_) {
    replayer_->Stop();
    const platform::JournalResult result = SessionResult(g);
    std::printf("score %lld\nmission %d\nchecksum %08x\n", result.score, result.mission,
                static_cast<unsigned>(result.checksum));
    // Checked before the results, because a game that stopped early explains any difference in
    // them.
    if (!replayer_->AllUsed())
      return Failed("the game ended after " + std::to_string(replayer_->Used()) + " of the journal's " +
                    std::to_string(replay_->entries.size()) + " records");
    if (!(result == replay_->result)) {
      std::fprintf(stderr,
                   "bastiron: the replay ended with score %lld, mission %d, checksum %08x; the recording with "
                   "%lld, %d, %08x\n",
                   result.score, result.mission, static_cast<unsigned>(result.checksum), replay_->result.score,
                   replay_->result.mission, static_cast<unsigned>(replay_->result.checksum));
      return 4;
    }
    std::printf("the replay ends as the recording did\n");
    return 0;
  }
  return status;
}

// Shares status 4 with a differing result in Finish, so a script can tell a mismatch by the status
// alone.
int SessionJournal::Failed(const std::string& why) {
  if (replayer_) replayer_->Stop();
  std::fprintf(stderr, "bastiron: the journal does not match this game: %s\n", why.c_str());
  return 4;
}

// Closing the window is the player's choice and not a mismatch, so the status is 0 and no results
// are compared.
int SessionJournal::Stopped() {
  if (replayer_) replayer_->Stop();
  std::printf("the replay was stopped\n");
  return 0;
}

}  // namespace bastiron
