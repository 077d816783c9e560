// The long soak: plays many whole campaigns under the scripted player (seeds, difficulties,
// skips, callsign codes and pauses varied from one to the next), then prints what was played
// and every invariant breach. Exits with status 1 on any breach.
//
//   bastiron_soak [--campaigns N] [--seed-base S] [--first I] [--minutes M] [--quiet]
//
// Campaign i (counted from 0) plays seed S + i; --first replays a run from its campaign I on;
// --minutes starts no new campaign once M minutes of wall time have passed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/soak/CampaignDriver.h"

namespace {

using bastiron::soak::CampaignPlan;

const char* const kCallsigns[] = {"Ace", "Nightjar", "Corvane", "Viper 7", "Old Guard", "Lucky"};

// Campaign i of a run: difficulty, skip and pauses cycle; every twelfth campaign uses one
// of the callsign codes in turn.
CampaignPlan PlanFor(std::uint32_t seedBase, int i, const std::string& folder) {
  CampaignPlan s;
  s.seed = seedBase + static_cast<std::uint32_t>(i);
  s.difficulty = i % 3;
  s.skip = (i / 3) % 2 == 1;
  s.pauses = i % 4 == 1;
  s.keys = i % 5 == 2;
  if (i % 7 == 3) {
    s.games = 2;  // the first given up with Close Game, then a new game in the same session
    s.abandon = true;
  }
  s.userFolder = folder;
  s.callsign = kCallsigns[i % 6];
  switch (i % 12) {
    case 5: s.callsign = "KEEP ME WARM"; break;
    case 8: {
      const int mission = 3 + (i / 12) % 19;
      s.callsign = std::string("GREEN HILLTOP ") + (mission < 10 ? " " : "") + std::to_string(mission);
      break;
    }
    case 11: s.callsign = "CLOCKRATE  40"; break;
    default: break;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  int campaigns = 10;
  std::uint32_t seedBase = 1;
  int first = 0;
  double minutes = 0;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--campaigns") && i + 1 < argc) {
      campaigns = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--seed-base") && i + 1 < argc) {
      seedBase = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (!std::strcmp(argv[i], "--first") && i + 1 < argc) {
      first = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--minutes") && i + 1 < argc) {
      minutes = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--quiet")) {
      quiet = true;
    } else {
      std::fprintf(stderr, "usage: %s [--campaigns N] [--seed-base S] [--first I] [--minutes M] [--quiet]\n", argv[0]);
      return 2;
    }
  }

  // One folder for the player's files over the whole run: the board fills up with the
  // best games and the New Game dialog remembers the last choices.
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("bastiron-soak-run-" + std::to_string(getpid()));
  fs::remove_all(folder);

  const auto start = std::chrono::steady_clock::now();
  long levels = 0, frames = 0, violations = 0, completed = 0;
  double virtualSeconds = 0;
  int played = 0;
  for (int i = first; i < first + campaigns; ++i) {
    if (minutes > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > minutes * 60)
      break;
    ++played;
    const CampaignPlan plan = PlanFor(seedBase, i, folder.string());
    const auto t0 = std::chrono::steady_clock::now();
    const bastiron::soak::CampaignResult r = bastiron::soak::PlayCampaign(plan);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    levels += r.levelsPlayed;
    frames += r.frames;
    virtualSeconds += r.virtualSeconds;
    completed += r.lastLevelNum == 100;
    violations += static_cast<long>(r.violations.size()) + r.droppedViolations + (r.gameEnded ? 0 : 1);
    if (!quiet)
      std::printf(
          "campaign %d seed %u diff %d skip %d pauses %d keys %d games %d '%s': %d levels, %ld frames, last mission "
          "%d, "
          "score %.0f, %zu violations, %.1f s\n",
          i, plan.seed, plan.difficulty, plan.skip, plan.pauses, plan.keys, plan.games, plan.callsign.c_str(),
          r.levelsPlayed, r.frames, r.lastLevelNum == 100 ? 21 : r.lastLevelNum + 1, r.score,
          r.violations.size() + static_cast<std::size_t>(r.droppedViolations), wall);
    for (const auto& v : r.violations) std::printf("  VIOLATION %s\n", bastiron::soak::Describe(v).c_str());
    if (r.droppedViolations) std::printf("  ... and %ld more\n", r.droppedViolations);
    if (!r.gameEnded) std::printf("  VIOLATION seed %u: the game did not come back to idle\n", plan.seed);
    std::fflush(stdout);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ec;
  fs::remove_all(folder, ec);

  std::printf("campaigns played: %d of %d (seeds %u to %u), campaigns completed: %ld\n", played, campaigns,
              seedBase + static_cast<std::uint32_t>(first), seedBase + static_cast<std::uint32_t>(first + played) - 1,
              completed);
  std::printf("levels: %ld, frames: %ld, virtual time: %.0f s, wall time: %.1f s (%.2f s a campaign)\n", levels, frames,
              virtualSeconds, wall, played ? wall / played : 0.0);
  std::printf("violations: %ld\n", violations);
  return violations ? 1 : 0;
}
