#pragma once
// A headless game for the campaign's tests: the main window loaded as at start-up, the
// player's files in a fresh folder of their own, message boxes recorded and answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "shell/Dialogs.h"
#include "shell/Startup.h"
#include "tests/support/PlayerFolder.h"
#include "tests/support/TestGame.h"

namespace bastiron::testing {

struct RecordedBox {
  std::string text;
  int style;
  std::string title;
};

class CampaignTest : public ::testing::Test {
 protected:
  CampaignTest() {
    t.ws.SetUserDataFolder(userDir.string());
    t.ws.autoAnswer = [this](const std::string& text, int style, const std::string& title) {
      boxes.push_back({text, style, title});
      return platform::MsgBoxResult::Ok;
    };
    t.game.ws.RunToEnd(MainLoad(t.game));
    t.backend.ClearSoundLog();
  }

  Game& g() { return t.game; }
  GameState& s() { return t.state(); }
  MainWindow& m() { return t.main(); }
  CampaignPanel& c() { return *t.game.campaign; }

  std::string ConfigPath() const { return (userDir / "misc" / "config.txt").string(); }
  std::string ConfigBytes() const {
    std::ifstream in(ConfigPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // How often a sound whose path ends with `tail` was asked for (played, dropped or missing),
  // or for music ("music-open").
  int Requests(const std::string& tail, bool music = false) const {
    int n = 0;
    for (const auto& e : t.backend.SoundLog()) {
      const bool kind = music
                            ? e.what == "music-open"
                            : (e.what == "effect" || e.what == "joined" || e.what == "dropped" || e.what == "missing");
      if (kind && e.path.size() >= tail.size() && e.path.compare(e.path.size() - tail.size(), tail.size(), tail) == 0)
        ++n;
    }
    return n;
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& b : boxes) titles.push_back(b.title);
    return titles;
  }

  // Eight standing cities with pictures 0 to 7 and the three launchers holding these counts.
  void StandingField(int left, int middle, int right) {
    for (int i = 0; i < 8; ++i) {
      s().Cities[i].Frame = i;
      s().Cities[i].Active = true;
    }
    s().CityCount = 8;
    s().MissilesL = left;
    s().MissilesM = middle;
    s().MissilesR = right;
  }

  PlayerFolder player{"campaign"};
  std::filesystem::path userDir = player.Path();
  TestGame t;
  std::vector<RecordedBox> boxes;
};

}  // namespace bastiron::testing
