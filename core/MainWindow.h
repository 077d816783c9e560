#pragma once
// The main window `Main`: the game's whole screen. Banner, level-clock bar, the play
// field between two side strips, the status bar with score, callsign, level,
// difficulty, the launchers' missile displays and reserve cities, and the status
// panel that slides over everything between levels.
#include <array>
#include <memory>

#include "platform/Controls.h"
#include "platform/WindowSystem.h"

namespace bastiron {

namespace platform {
class WindowSystem;
}

struct MainWindow {
  using Control = platform::Control;

  platform::Form Main{"Main"};

  Control* ImBanner = nullptr;
  Control* PicSlider = nullptr;
  Control* ProTimeLeft = nullptr;
  Control* PicClock = nullptr;
  Control* LblTimeLeft = nullptr;
  Control* PicMain = nullptr;  // the play field, 969 x 505 pixels; its canvas is what the player sees
  Control* LblStart = nullptr;
  Control* ImLeftSlider = nullptr;
  Control* ImRightSlider = nullptr;
  Control* ImStatusBack = nullptr;
  Control* LblFPS = nullptr;
  Control* LblScoreText = nullptr;
  Control* LblScore = nullptr;
  Control* ImLeftWeapon = nullptr;
  Control* ImMiddleWeapon = nullptr;
  Control* ImRightWeapon = nullptr;
  std::array<Control*, 10> ImLeftMissiles{};
  std::array<Control*, 10> ImMiddleMissiles{};
  std::array<Control*, 10> ImRightMissiles{};
  std::array<Control*, 4> LblTimes{};
  Control* LblLeftCount = nullptr;
  Control* LblMiddleCount = nullptr;
  Control* LblRightCount = nullptr;
  Control* LblError = nullptr;
  Control* LblCallsign = nullptr;
  Control* LblReserve = nullptr;
  Control* ImExtraCity = nullptr;
  Control* LblReserveCount = nullptr;
  Control* LblLevel = nullptr;
  Control* LblDifficulty = nullptr;
  Control* LblPauseHint = nullptr;
  Control* PicBottom = nullptr;
  Control* PicBriefPanel = nullptr;
  Control* PicStatusConsole = nullptr;

  // Menus
  platform::MenuItem* MnuGame = nullptr;
  platform::MenuItem* MnuNew1 = nullptr;
  platform::MenuItem* MnuClose = nullptr;
  platform::MenuItem* MnuScore1 = nullptr;
  platform::MenuItem* MnuExit1 = nullptr;
  platform::MenuItem* MnuSetting1 = nullptr;
  platform::MenuItem* MnuSound1 = nullptr;
  platform::MenuItem* MnuMusic1 = nullptr;
  platform::MenuItem* MnuColourBlind = nullptr;  // the look's choices (core/Look.h)
  platform::MenuItem* MnuClassicLook = nullptr;
  platform::MenuItem* MnuConfig1 = nullptr;
  platform::MenuItem* MnuHelp1 = nullptr;
  platform::MenuItem* MnuHelpTopics = nullptr;
  platform::MenuItem* MnuAbout1 = nullptr;

  // Timers
  std::unique_ptr<platform::Timer> TimerMusic, TimerError, TimerSpawns;

  // Creates every control at its place with its look as the program starts.
  void Build(platform::WindowSystem& ws);
};

// The caption of the main window.
inline constexpr const char* kMainCaption = "Bastiron By Korvath";
// The shortcuts of Music and Close Game. In a page the browser keeps F5 (it reloads the page,
// and the game with it) and F12 (its tools), so there the two commands take F9 and F10.
#ifdef __EMSCRIPTEN__
inline constexpr int kMusicKey = platform::Key::F9, kCloseGameKey = platform::Key::F10;
#else
inline constexpr int kMusicKey = platform::Key::F5, kCloseGameKey = platform::Key::F12;
#endif

}  // namespace bastiron
