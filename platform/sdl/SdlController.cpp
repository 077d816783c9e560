/*
 * Keeps the connected game controllers open and turns them into input: listed buttons become key
 * events in the caller's queue, while sticks and d-pads become cursor steps. Handle keeps the list
 * of open pads current from SDL's device events. Aim and MsToNextAim read the sticks' present
 * state instead of collecting motion events, so SDL's events must be pumped for them to see a
 * change.
 */
#include "platform/sdl/SdlController.h"

#include <algorithm>

namespace bastiron::platform::sdl {

namespace {

// The launcher or pause button a controller button stands for, or 0.
int PadKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_X: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_A: return Key::PadMiddle;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadRight;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    default: return 0;
  }
}

// Full right gives 1.0, but full left is -32768 and comes to just below -1 before StickAxis;
// Direction clamps the final sum.
double Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return PadAim::StickAxis(SDL_GameControllerGetAxis(pad, axis) / 32767.0);
}

}  // namespace

SdlControllers::SdlControllers() {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Without the subsystem the list stays empty, so Direction reports 0, 0.
  if (!ready_) return;
  // Devices present at start also arrive as "added" events; Open skips those already open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

SdlControllers::~SdlControllers() {
  // Pads are closed while the subsystem that owns them is still running.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlControllers::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // A device index can shift as devices come and go; the instance ID stays with one connection, so
  // duplicates are found by it.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void SdlControllers::Close(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
    SDL_GameControllerClose(*it);
    // Erasing invalidates the iterator, hence the immediate return.
    pads_.erase(it);
    return;
  }
}

bool SdlControllers::Handle(const SDL_Event& event, std::deque<InputEvent>& out) {
  switch (event.type) {
    // For an added device `which` is a device index, for a removed one an instance ID.
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int key = PadKey(event.cbutton.button);
      if (key)
        out.push_back(
            {.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
             .key = key});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
  }
}

bool SdlControllers::Direction(double& x, double& y) const {
  x = y = 0;
  for (SDL_GameController* pad : pads_) {
    x += Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    y += Axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    x += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
         SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    y += SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) -
         SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  }
  // Inputs add up across pads: a stick at 0.6 with d-pad right held gives 1.6, cut to 1.
  x = std::clamp(x, -1.0, 1.0);
  y = std::clamp(y, -1.0, 1.0);
  return x != 0 || y != 0;
}

bool SdlControllers::Aim(std::uint32_t now, int& dx, int& dy) {
  double x = 0, y = 0;
  Direction(x, y);
  // Step is called for a centred stick too, with 0, 0.
  return aim_.Step(now, x, y, dx, dy);
}

std::uint32_t SdlControllers::MsToNextAim() const {
  double x = 0, y = 0;
  Direction(x, y);
  return PadAim::MsToNextStep(x, y);
}

}  // namespace bastiron::platform::sdl
