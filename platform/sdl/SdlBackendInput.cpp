// The SDL2 back end's clock and input pump: waiting, sleeping, and SDL's events translated
// into the game's keys, characters and mouse events on its screen.
#include <algorithm>
#include <thread>

#include "platform/sdl/SdlBackendImpl.h"
#include "platform/sdl/SdlKeys.h"

namespace bastiron::platform::sdl {

// ---------------------------------------------------------------- clock and input

void SdlBackend::Wait(std::uint32_t timeoutMs) {
  const std::uint32_t deadline = SDL_GetTicks() + timeoutMs;
  for (;;) {
    SDL_Event event;
    while (queue_.empty() && SDL_PollEvent(&event)) Handle(event);
    if (!queue_.empty()) return;
    MovePadAim();
    AnimateCursor();
    RedrawIfDue();
    const std::uint32_t now = SDL_GetTicks();
    if (TickReached(now, deadline)) return;
    const std::uint32_t slice =
        std::min({deadline - now, MsToNextCursorStep(), MsToRedraw(), pads_ ? pads_->MsToNextAim() : 1000u});
    // Blocks in the window system's event wait: a waiting game costs no processor time.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<std::uint32_t>(slice, 1)))) Handle(event);
  }
}

void SdlBackend::Delay(std::uint32_t ms) {
  // A zero delay only yields: a loop of frames with zero delays between them keeps its pace.
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  const std::uint32_t end = SDL_GetTicks() + ms;
  for (std::uint32_t now = SDL_GetTicks(); !TickReached(now, end); now = SDL_GetTicks()) {
    RedrawIfDue();
    SDL_Delay(std::min({end - now, MsToNextCursorStep(), MsToRedraw()}));
    AnimateCursor();
  }
  RedrawIfDue();
}

std::optional<InputEvent> SdlBackend::PollInput() {
  MovePadAim();
  AnimateCursor();
  SDL_Event event;
  while (queue_.empty() && SDL_PollEvent(&event)) Handle(event);
  if (queue_.empty()) return std::nullopt;
  InputEvent next = queue_.front();
  queue_.pop_front();
  return next;
}

void SdlBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: Push({.type = InputEvent::Type::Quit}); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          mod_ = SDL_GetModState();
          Push({.type = InputEvent::Type::FocusGained});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Push({.type = InputEvent::Type::FocusLost}); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: WindowSizeChanged(); break;
        case SDL_WINDOWEVENT_EXPOSED: Show(true); break;
        case SDL_WINDOWEVENT_LEAVE: HoldPointer(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& keysym = event.key.keysym;
      const bool down = event.type == SDL_KEYDOWN;
      mod_ = keysym.mod;
      const bool isReturn = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
      if (down && isReturn && (keysym.mod & KMOD_ALT)) {  // Alt+Enter: full screen or window
        if (!event.key.repeat) ToggleFullScreen();
        swallowReturnUp_ = true;
        break;
      }
      if (!down && isReturn && swallowReturnUp_) {
        swallowReturnUp_ = false;
        break;
      }
      const int key = sdl::VirtualKey(keysym);
      if (key == 0) break;
      int shift = sdl::ShiftState(keysym.mod);
      // A modifier's own bit is set while it goes down and clear once it is up,
      // so Alt pressed alone reads as key 18 with shift state 4.
      const int own = key == Key::Shift     ? ShiftState::Shift
                      : key == Key::Control ? ShiftState::Ctrl
                      : key == Key::Menu    ? ShiftState::Alt
                                            : 0;
      shift = down ? (shift | own) : (shift & ~own);
      Push({.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, .key = key, .shift = shift});
      // Keys that type a control character: Back, Enter and Escape reach key-press handlers too.
      if (down && (key == Key::Back || key == Key::Return || key == Key::Escape))
        Push({.type = InputEvent::Type::Char, .character = key});
      break;
    }
    case SDL_TEXTINPUT: {
      // With Ctrl or Alt alone held a key gives a command, not a character (Ctrl+Alt is AltGr).
      if (((mod_ & KMOD_CTRL) != 0) != ((mod_ & KMOD_ALT) != 0)) break;
      for (int c : sdl::Utf8ToCp1252(event.text.text))
        if (c >= 32) Push({.type = InputEvent::Type::Char, .character = c});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // A finger's place comes as a fraction of the window; it lands in the game only on the picture.
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      const int wx = static_cast<int>(event.tfinger.x * w), wy = static_cast<int>(event.tfinger.y * h);
      const int finger = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
      const bool down = event.type == SDL_FINGERDOWN;
      if (down && !InPicture(wx, wy)) break;
      InputEvent e{.type = down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp, .finger = finger};
      WindowToScreen(wx, wy, e.x, e.y);
      Push(e);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, already reported as one
      HoldPointer();
      PushMouse(InputEvent::Type::MouseMove, 0, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      int button = 0;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT: button = MouseButton::Left; break;
        case SDL_BUTTON_RIGHT: button = MouseButton::Right; break;
        case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; break;
        default: break;
      }
      if (button)
        PushMouse(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, button,
                  event.button.x, event.button.y);
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The renderer's contents are gone; the screen is sent again whole.
      presenter_->Lost();
      Show(true);
      break;
    default:
      if (pads_) pads_->Handle(event, queue_);
      break;
  }
}

void SdlBackend::PushMouse(InputEvent::Type type, int button, int wx, int wy) {
  // A press on the bars beside the picture is not a press in the game, nor is its release.
  if (type == InputEvent::Type::MouseDown && !InPicture(wx, wy)) {
    droppedButtons_ |= button;
    return;
  }
  if (type == InputEvent::Type::MouseUp && (droppedButtons_ & button)) {
    droppedButtons_ &= ~button;
    return;
  }
  InputEvent e{.type = type, .button = button};
  e.shift = sdl::ShiftState(mod_);
  WindowToScreen(wx, wy, e.x, e.y);
  Push(e);
}

}  // namespace bastiron::platform::sdl
