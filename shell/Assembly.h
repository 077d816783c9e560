#pragma once
// Putting a game together: every window's controls built and every event connected to its
// handler. The game object itself is only the context the handlers share; the program and
// the tests assemble it once, before its start-up.
namespace bastiron {

class Game;

// Builds the campaign's controls and the dialogs, and connects the main window's events,
// menus and timers to the game's handlers.
void AssembleGame(Game& g);

}  // namespace bastiron
