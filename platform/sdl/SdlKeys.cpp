/*
 * Turns SDL key events into virtual-key codes and SDL modifier bits into shift-state bits.
 * VirtualKey first looks up the symbol the layout gives the key, and turns to the key's position
 * only when that lookup yields 0. Nothing here keeps state, so calls may come in any order.
 */
#include "platform/sdl/SdlKeys.h"

#include "platform/Input.h"

namespace bastiron::platform::sdl {
namespace {

int KeyFromKeycode(SDL_Keycode k, bool numLock) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key::F1 + (k - SDLK_F1);
  // F13 to F24 are a separate run in SDL's keycodes, so they need their own range: F13 gives 124,
  // F24 gives 135.
  if (k >= SDLK_F13 && k <= SDLK_F24) return 124 + (k - SDLK_F13);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
    // The number pad: digits with Num Lock on, otherwise the moving keys printed on it.
    static constexpr int kMoves[] = {Key::End,   Key::Down, Key::PageDown, Key::Left,  12,
                                     Key::Right, Key::Home, Key::Up,       Key::PageUp};
    // The table must stay in the order 1 to 9, as SDL numbers these keys. Keypad 5 has offset 4:
    // 101 with Num Lock on, 12 with it off.
    return numLock ? 97 + (k - SDLK_KP_1) : kMoves[k - SDLK_KP_1];
  }
  switch (k) {
    case SDLK_KP_0: return numLock ? 96 : Key::Insert;
    case SDLK_KP_PERIOD: return numLock ? 110 : Key::Delete;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_KP_ENTER:
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Back;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    // Left and right Shift, Ctrl and Alt each fold into one code, so callers cannot tell the sides
    // apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Menu;
    case SDLK_LGUI: return 91;
    case SDLK_RGUI: return 92;
    case SDLK_APPLICATION: return 93;
    case SDLK_PAUSE: return Key::Pause;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_END: return Key::End;
    case SDLK_HOME: return Key::Home;
    case SDLK_LEFT: return Key::Left;
    case SDLK_UP: return Key::Up;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

// Keys whose symbol has no code of its own on this layout (accented letters and the
// like) are named by where they sit on the keyboard, as on a US layout.
int KeyFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
  // SDL places the 0 key after 9, not before 1, so 0 has its own case below.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
  switch (s) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;
    default: return 0;
  }
}

}  // namespace

int VirtualKey(const SDL_Keysym& keysym) {
  // The symbol goes first so that letters follow the layout: the key an AZERTY keyboard labels A
  // gives 'A', though it sits at the US Q. A German ö has no entry by symbol, so its position, the
  // US semicolon, gives 186.
  const int byCode = KeyFromKeycode(keysym.sym, (keysym.mod & KMOD_NUM) != 0);
  return byCode ? byCode : KeyFromScancode(keysym.scancode);
}

// Each SDL mask covers both the left and right key, so either one sets the bit; Shift with Ctrl
// gives 1 | 2 = 3. Other modifiers, such as Num Lock, are dropped.
int ShiftState(Uint16 mod) {
  int shift = 0;
  if (mod & KMOD_SHIFT) shift |= ShiftState::Shift;
  if (mod & KMOD_CTRL) shift |= ShiftState::Ctrl;
  if (mod & KMOD_ALT) shift |= ShiftState::Alt;
  return shift;
}

}  // namespace bastiron::platform::sdl
