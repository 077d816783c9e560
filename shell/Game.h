#pragma once
// The game: one object that owns the game state, the main window, the sprite store
// and the dialogs, on top of a window system: the context every handler is given. The
// assembly (shell/Assembly.h) builds the dialogs and connects the events. Tests create
// and assemble a fresh one per case.
#include <functional>
#include <memory>

#include "shell/MainWindow.h"
#include "shell/platform/WindowSystem.h"
#include "world/GameState.h"
#include "world/SpriteStore.h"

namespace bastiron {

struct Dialogs;        // the shell's dialog windows (new game, config, help, about)
struct CampaignPanel;  // the briefing and tally controls, the board dialog and the campaign's own state

// Thrown by the Exit command after the main window has unloaded: it ends the program
// at once from wherever the command was given (inside any nested level loop).
struct ProgramExit {
  int status = 0;
};

class Game {
 public:
  explicit Game(platform::WindowSystem& ws);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  platform::WindowSystem& ws;
  GameState state;
  MainWindow main;
  SpriteStore sprites;
  std::unique_ptr<Dialogs> dialogs;
  std::unique_ptr<CampaignPanel> campaign;

  // Shorthand for the play field.
  platform::Control& PicMain() { return *main.PicMain; }

  // Test hooks: called after every frame the loop draws; and, when set, called instead of
  // the level end when a level is over (so the frame loop can be tested on its own).
  std::function<void()> afterFrame;
  std::function<void()> levelEndOverride;
};

}  // namespace bastiron
