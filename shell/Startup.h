#pragma once
// Start-up and shut-down of the main window, and the wiring of its events.
namespace bastiron {

class Game;

// Connects the main window's events, menus and timers to the game's handlers.
void WireMainWindow(Game& g);
// The main window's load steps (first values, cursor, panel, title music, status displays, keys).
void MainLoad(Game& g);
// The main window's unload steps (music off, "offline", restore); the program then ends.
void MainUnload(Game& g);

}  // namespace bastiron
