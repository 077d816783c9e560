#pragma once
// Keys as the game knows them: SDL keys to classic virtual-key codes and SDL modifier
// bits to the game's shift state.
#include <SDL.h>

namespace bastiron::platform::sdl {

// Virtual-key code of a key; 0 when the game has no code for it.
int VirtualKey(const SDL_Keysym& keysym);

// Shift state (1 Shift, 2 Ctrl, 4 Alt) of a set of SDL modifiers.
int ShiftState(Uint16 mod);

}  // namespace bastiron::platform::sdl
