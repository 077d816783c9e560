#pragma once
// The game: one object that owns the game state, the main window, the sprite store
// and the dialogs, on top of a window system: the context every handler is given. The
// assembly (shell/Assembly.h) builds the dialogs and the campaign's panel, connects the
// events and sets the hooks through which the lower floors reach the higher ones. Tests
// create and assemble a fresh one per case.
#include <functional>
#include <memory>

#include "core/GameState.h"
#include "core/Look.h"
#include "core/MainWindow.h"
#include "core/Random.h"
#include "core/SpriteStore.h"
#include "platform/MusicCommands.h"
#include "platform/WindowSystem.h"

namespace bastiron {

// Built by the floors above (their definitions live there; the assembly makes them).
struct Dialogs;        // the shell's dialog windows (new game, config, help, about)
struct CampaignPanel;  // the briefing and tally controls, the board dialog and the campaign's own state

// What the floors above lend the floors below, set by the assembly: the frame loop (world/)
// moves the threats and hands a finished level to the campaign through these, and the
// campaign's farewell shows the About dialog's credits.
struct PlayHooks {
  std::function<void()> moveThreats;  // one frame of enemy missiles, bombs, aircraft and crates
  // The level is over: the campaign's end sequence (the tally and the next level counted in, or
  // the game's end).
  std::function<platform::Sequence<>()> endLevel;
  std::function<platform::Sequence<>()> showCredits;  // the About dialog's credits message
  std::function<platform::Sequence<>()> openAbout;    // the About dialog, as its menu command opens it
};

// Thrown by the Exit command after the main window has unloaded: it ends the program
// at once from wherever the command was given (out of every sequence and the loop's turn).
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
  Random random;                        // the game's random numbers
  platform::MusicCommands musicDevice;  // the music's text commands, on the window system's back end
  GameState state;
  MainWindow main;
  SpriteStore sprites;
  // Owned here, made by the assembly (a shared_ptr deletes a type this floor does not know).
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<CampaignPanel> campaign;
  PlayHooks hooks;
  Look look;  // how the field is drawn (the player's choice; no rule reads it)

  // Locks the main window against input (a sequence or a dialog runs) or frees it again; the
  // window shows what the state says.
  void LockMain(bool locked) {
    state.MainLocked = locked;
    ws.SetEnabled(main.Main, !locked);
  }

  // Shorthand for the play field.
  platform::Control& PicMain() { return *main.PicMain; }

  // Test hook: called after every frame the loop draws. (A test that plays the frame loop
  // on its own puts its own hooks.endLevel in place of the campaign's.)
  std::function<void()> afterFrame;
  // Test hook: called after each of the level's spawns has run, with its name ("NewIcbm",
  // "Split", "Bomber", "Bonus").
  std::function<void(const char* spawn)> afterSpawn;
  // The game's play (PlayLevels) from its first countdown to its end; set aside while the game
  // stands paused. Last, so that it goes first: its sequences use everything above.
  platform::Resumable play;
};

}  // namespace bastiron
