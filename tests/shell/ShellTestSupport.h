#pragma once
// A fresh headless game for the shell's tests: the main window shown, the player's files
// in a folder of their own, message boxes answered from a script and recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Game.h"
#include "platform/Input.h"
#include "shell/Dialogs.h"
#include "shell/Menus.h"
#include "tests/support/PlayerFolder.h"
#include "tests/support/TestGame.h"

namespace bastiron::testing {

struct ShownBox {
  std::string text;
  int style;
  std::string title;
  const platform::Form* over = nullptr;  // the window on top as it came: what lies under the box
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    t.ws.SetUserDataFolder(userDir.string());
    t.ws.autoAnswer = [this](const std::string& text, int style, const std::string& title) {
      boxes.push_back({text, style, title, t.ws.ActiveForm()});
      if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
      }
      return (style & 15) == platform::MsgBoxStyle::YesNo ? platform::MsgBoxResult::Yes : platform::MsgBoxResult::Ok;
    };
    t.ws.Show(t.main().Main);
  }

  Game& g() { return t.game; }
  GameState& s() { return t.state(); }
  MainWindow& m() { return t.main(); }
  Dialogs& d() { return *t.game.dialogs; }

  std::string SettingsPath() const { return (userDir / "misc" / "settings.txt").string(); }
  std::string ConfigPath() const { return (userDir / "misc" / "config.txt").string(); }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // True when an effect whose path ends with `tail` (forward slashes) was asked for,
  // whether it played, was dropped or is missing.
  bool Requested(const std::string& tail) const {
    for (const auto& e : t.backend.SoundLog())
      if ((e.what == "effect" || e.what == "joined" || e.what == "dropped" || e.what == "missing") &&
          e.path.size() >= tail.size() && e.path.compare(e.path.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    return false;
  }

  // Types characters into whatever has the focus, as the keyboard does.
  void Type(const std::string& text) {
    for (unsigned char ch : text) {
      platform::InputEvent e;
      e.type = platform::InputEvent::Type::Char;
      e.character = ch;
      t.ws.HandleInput(e);
    }
  }
  void PressKey(int key, int shift = 0) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::KeyDown;
    e.key = key;
    e.shift = shift;
    t.ws.HandleInput(e);
  }

  // Presses Go as the player does and lets the game it starts run into its first frame of
  // play, which pauses it (so Go returns); briefings are skipped with a key.
  void GoAndPauseAtFirstFrame() {
    auto& state = s();
    t.backend.quitAfterTick = t.backend.TickCount() + 20 * 60 * 1000;
    std::uint32_t lastKey = 0;
    t.backend.onWait = [&state, &lastKey](platform::HeadlessBackend& b) {
      if (state.GamePlay == PlayState::Running || state.GamePlay == PlayState::PauseAsked) return;
      if (b.TickCount() - lastKey < 250) return;
      lastKey = b.TickCount();
      b.ScheduleKey(b.TickCount(), platform::Key::Return, 0, 13);
    };
    g().afterFrame = [&state] {
      if (state.GamePlay == PlayState::Running) state.GamePlay = PlayState::PauseAsked;
    };
    g().ws.RunToEnd(FrmNew_CmdGo_Click(g()));
    t.backend.onWait = nullptr;
    g().afterFrame = nullptr;
  }

  // Ends a game that Go started, as the Close Game command does (answered Yes).
  void CloseGameIfAny() {
    if (s().GamePlay != PlayState::None) {
      answers.push_front(platform::MsgBoxResult::Yes);
      g().ws.RunToEnd(MnuClose_Click(g()));
    }
    s().GamePlay = PlayState::None;
    m().MnuNew1->enabled = true;
    m().MnuClose->enabled = false;
  }

  PlayerFolder player{"shell"};
  std::filesystem::path userDir = player.Path();
  TestGame t;
  std::vector<ShownBox> boxes;
  std::deque<int> answers;
};

}  // namespace bastiron::testing
