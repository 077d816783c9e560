#pragma once
// Input as the window system reports it to the game: key codes in the classic
// virtual-key numbering (letters 'A'..'Z', digits '0'..'9', Space 32, F1 112 ...),
// shift states as a bit set (1 Shift, 2 Ctrl, 4 Alt), mouse buttons 1 left, 2 right, 4 middle.
#include <cstdint>

namespace bastiron::platform {

namespace Key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Escape = 27, Space = 32,
              PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45,
              Delete = 46, F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
              F10 = 121, F11 = 122, F12 = 123;
// A game controller's buttons (the gamepad codes of the same numbering): the window system
// turns them into the launcher keys in force and Space before the game sees them.
constexpr int PadMiddle = 195, PadRight = 196, PadLeft = 197, PadStart = 207;
constexpr bool IsPad(int key) { return key == PadLeft || key == PadMiddle || key == PadRight || key == PadStart; }
}  // namespace Key

namespace ShiftState {
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

namespace MouseButton {
constexpr int Left = 1, Right = 2, Middle = 4;
}

// One raw event from a back end, in screen pixels of the 1024 x 768 screen.
struct InputEvent {
  enum class Type {
    KeyDown,    // key, shift
    KeyUp,      // key, shift
    Char,       // character: a Windows-1252 character code typed
    MouseDown,  // button, shift, x, y
    MouseUp,    // button, shift, x, y
    MouseMove,  // x, y
    FocusLost,  // the game's window lost the keyboard focus
    FocusGained,
    Quit,       // the window was closed by the user or the desktop
    TouchDown,  // a finger lands on the screen: finger, x, y
    TouchUp,    // that finger lifts: finger, x, y
  };
  Type type = Type::KeyDown;
  int key = 0;
  int shift = 0;
  int character = 0;
  int button = 0;
  int x = 0;
  int y = 0;
  int finger = 0;  // which finger, for the touch events: the id the device gives it while it is down
};

constexpr bool IsTouch(InputEvent::Type type) {
  return type == InputEvent::Type::TouchDown || type == InputEvent::Type::TouchUp;
}

}  // namespace bastiron::platform
