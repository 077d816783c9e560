#pragma once
// Start-up and shut-down: the splash window with the display check, the main window's
// load and unload steps.
#include <string>

#include "platform/Sequence.h"

namespace bastiron {

class Game;

// Builds the splash window (its whole face is its built-in picture).
void BuildFrmSplash(Game& g);
// The program's start: display check, the user's arrow cursor, the splash, the start-up
// sound, then the main window's load. A display that cannot be used ends the program
// (ProgramExit with a non-zero status) after its message.
platform::Sequence<> StartUp(Game& g);
// The main window's load steps (first values, cursor, panel, title music, status displays, keys).
platform::Sequence<> MainLoad(Game& g);
// The main window's unload steps (the "offline" sound, music off, cursor and display given
// back). The caller then ends the program.
platform::Sequence<> MainUnload(Game& g);

// The user's arrow cursor file as the desktop names it, with a leading "%SYSTEMROOT%"
// (exactly so written) replaced by "c:\windows".
std::string UserArrowCursorPath(const std::string& fromDesktop);

}  // namespace bastiron
