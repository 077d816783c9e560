#pragma once
// What an X window manager says of the game's window. SDL keeps its own note of full screen,
// which only the game's own requests change; a window manager can make the window full screen
// or take it away behind the game's back, and says so in the window's properties.
#include <SDL.h>

namespace bastiron::platform::sdl {

enum class ManagedFullScreen {
  NotX11,     // another window system (Wayland): SDL's note is all there is
  NoManager,  // an X server without a window manager: nobody but the game places the window
  Yes,
  No,
};

ManagedFullScreen X11FullScreen(SDL_Window* window);

// Where the pointer is now, in the window's coordinates, asked of the X server (SDL answers
// from what its events last said, which lags behind a pointer that just jumped out of the
// window). False when the window is not an X window.
bool X11PointerInWindow(SDL_Window* window, int& x, int& y);

}  // namespace bastiron::platform::sdl
