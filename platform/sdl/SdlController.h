#pragma once
// Game controllers through SDL's game-controller layer: the left stick and the d-pad move the
// aim (the back end moves the cursor), X, A and B press the left, middle and right launcher
// buttons and Start the pause button (Key::PadLeft, PadMiddle, PadRight, PadStart; the window
// system turns them into the launcher keys and Space). Controllers may come and go at any time.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Input.h"
#include "platform/PadAim.h"

namespace bastiron::platform::sdl {

class SdlControllers {
 public:
  SdlControllers();  // opens the controllers plugged in now
  ~SdlControllers();
  SdlControllers(const SdlControllers&) = delete;
  SdlControllers& operator=(const SdlControllers&) = delete;

  // Takes an SDL event about controllers (plugged in or out, a button): true when it was one.
  bool Handle(const SDL_Event& event, std::deque<InputEvent>& out);
  // How far the aim moves for the time since the last call, in screen pixels (whole pixels are
  // taken, the rest is kept for the next call); false when no stick or d-pad is held.
  bool Aim(std::uint32_t now, int& dx, int& dy);
  // Milliseconds until the aim should next move (a long time when nothing is held).
  std::uint32_t MsToNextAim() const;

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  // The held direction, each axis in -1..1 after the dead zone; false when at rest.
  bool Direction(double& x, double& y) const;

  bool ready_ = false;
  std::vector<SDL_GameController*> pads_;
  PadAim aim_;
};

}  // namespace bastiron::platform::sdl
