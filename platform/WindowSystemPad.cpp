// A game controller's buttons: the back end reports them as gamepad key codes; here they
// become the keys the game already knows, pressed as the keyboard presses them (the key goes
// down, types its character, comes up), so fire control and pausing stay one.
#include <cctype>

#include "platform/WindowSystem.h"

namespace bastiron::platform {

void WindowSystem::HandlePadButton(const InputEvent& pad) {
  int key = 0;
  if (pad.key == Key::PadStart) {
    key = Key::Space;
  } else if (launcherKeys) {
    key = launcherKeys()[pad.key == Key::PadLeft ? 0 : (pad.key == Key::PadMiddle ? 1 : 2)];
  }
  if (key <= 0 || Key::IsPad(key)) return;
  InputEvent press = pad;
  press.key = key;
  press.shift = 0;
  HandleInput(press);
  if (pad.type != InputEvent::Type::KeyDown) return;
  InputEvent typed{InputEvent::Type::Char};
  typed.character = key >= 'A' && key <= 'Z' ? std::tolower(key) : key;
  if (typed.character >= 32 && typed.character < 256) HandleInput(typed);
}

}  // namespace bastiron::platform
