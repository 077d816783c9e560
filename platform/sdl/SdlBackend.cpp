// The SDL2 back end: one window showing the game's 1024 x 768 screen scaled to fit with
// its aspect kept, input translated to the game's key codes and screen pixels, the
// window's own cursor, and sound through SDL2_mixer.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>
#include <vector>

#include "platform/Controls.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlController.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowFit.h"
#include "platform/sdl/SdlX11Window.h"

namespace bastiron::platform {
namespace {

constexpr const char* kWindowTitle = "Bastiron";

// True once `due` has been reached, also across the wrap of the tick counter.
bool Reached(std::uint32_t now, std::uint32_t due) { return static_cast<std::int32_t>(now - due) >= 0; }

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;

  bool Open(const SdlOptions& options, std::string& error);

  // --- clock ---
  std::uint32_t TickCount() override { return SDL_GetTicks(); }
  void Wait(std::uint32_t timeoutMs) override;
  void Delay(std::uint32_t ms) override;

  // --- input ---
  std::optional<InputEvent> PollInput() override;

  // --- screen ---
  void Present(const Surface& screen, const std::vector<Rect>& changed) override;
  void ReleaseScreen() override { presenter_->Release(); }
  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, sdl::ToUtf8(title).c_str()); }
  bool HasFocus() override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }
  void CloseWindow() override;

  // --- cursor ---
  void GetCursorPos(int& x, int& y) override;
  void SetCursorPos(int x, int y) override;
  void ClipCursor(const std::optional<Rect>& rect) override;
  void SetCursor(const CursorAnimation* cursor) override;

  // --- sound ---
  bool PlayEffect(const std::string& path, EffectPriority priority) override {
    return audio_->PlayEffect(path, priority);
  }
  bool EffectPlaying() override { return audio_->EffectPlaying(); }
  void DrainEffects(std::uint32_t maxMs) override { audio_->DrainEffects(maxMs); }
  bool OpenMusic(const std::string& path) override { return audio_->OpenMusic(path); }
  bool PlayMusic() override { return audio_->PlayMusic(); }
  void StopMusic() override { audio_->StopMusic(); }
  void CloseMusic() override { audio_->CloseMusic(); }
  bool MusicPlaying() override { return audio_->MusicPlaying(); }

  // --- display: the game's screen is scaled to the display, the user's mode never changes ---
  DisplayMode CurrentDisplayMode() override;
  bool TestDisplayMode(const DisplayMode& mode) override { return IsGameMode(mode); }
  bool SetDisplayMode(const DisplayMode& mode) override { return IsGameMode(mode); }
  void RestoreDisplayMode() override {}
  std::string UserArrowCursor() override { return ""; }

 private:
  // Where the screen stands in the window, in window coordinates; `pixels` is the same in the
  // window's pixels (more of them than coordinates on a desktop that scales windows up).
  struct Placement {
    double scale = 1, offX = 0, offY = 0;
    sdl::ScreenPlacement pixels;
  };
  static bool IsGameMode(const DisplayMode& mode) { return mode.width == kScreenWidth && mode.height == kScreenHeight; }

  Placement WindowPlacement() const;
  void Show(bool all);
  void WindowToScreen(double wx, double wy, int& x, int& y) const;
  bool InPicture(int wx, int wy) const;
  sdl::Area ClipArea() const;
  void HoldPointer();
  bool IsFullScreen() const;
  void FitToDesktop();
  static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* point, void* self);
  void WindowMouse(int& wx, int& wy) const;

  void Handle(const SDL_Event& event);
  void Push(InputEvent event) { queue_.push_back(event); }
  void PushMouse(InputEvent::Type type, int button, int wx, int wy);
  void RedrawIfDue();
  std::uint32_t MsToRedraw() const;
  void ToggleFullScreen();
  static SDL_Rect DisplayBounds(int display);
  static SDL_Rect WindowedBounds(int display);
  void WindowSizeChanged();
  void ApplyClip();
  void BuildCursors();
  void FreeCursors();
  void AnimateCursor();
  std::uint32_t MsToNextCursorStep() const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<sdl::Presenter> presenter_;
  // BASTIRON_FRAME_LOG names a file that gets "milliseconds frames" once a second: the count
  // of screens presented so far, for scripts/measure.sh.
  void LogFrames();
  std::FILE* frameLog_ = nullptr;
  long frames_ = 0;
  std::uint32_t frameLogDue_ = 0;
  bool shown_ = false;  // the window appears with the first screen presented, not black before it
  int screenW_ = kScreenWidth, screenH_ = kScreenHeight;
  bool videoReady_ = false;
  // Frames presented faster than the display shows them are only taken; the window is
  // redrawn at most once per kMinRedrawGapMs, and a frame left waiting is drawn while the
  // game next waits or sleeps.
  static constexpr std::uint32_t kMinRedrawGapMs = 15;
  std::uint32_t lastRedraw_ = 0;
  bool redrawPending_ = false;
  bool fullScreen_ = true;  // full screen as asked for by the player (Alt+Enter) or the options
  int droppedButtons_ = 0;  // buttons pressed outside the picture: their releases are not the game's
  bool swallowReturnUp_ = false;
  // Modifiers as of the event being translated: SDL's own state runs ahead, to the
  // last event it has read, so a key let go later must not change earlier events.
  Uint16 mod_ = KMOD_NONE;
  std::deque<InputEvent> queue_;
  std::optional<Rect> clip_;

  std::optional<CursorAnimation> cursor_;
  std::vector<SDL_Cursor*> cursors_;  // one per frame of cursor_
  int cursorScale_ = 0;               // the scale cursors_ were built at
  std::size_t cursorStep_ = 0;
  std::uint32_t cursorStepDue_ = 0;

  std::unique_ptr<sdl::SdlAudio> audio_;
  // Game controllers: their sticks move the cursor, their buttons arrive as gamepad keys.
  std::unique_ptr<sdl::SdlControllers> pads_;
  void MovePadAim();
};

bool SdlBackend::Open(const SdlOptions& options, std::string& error) {
  fullScreen_ = options.fullScreen;
  // Leaving the game with Alt+Tab must not minimise it, and a click that activates
  // the window is also a click in the game, as on the desktop the game was made for.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Without a graphics chip, OpenGL behind the window's surface is one more software copy of
  // every frame (and a second of start-up): the surface goes to the display as it is.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: no display could be opened (") + SDL_GetError() + ")";
    return false;
  }
  videoReady_ = true;
  // With no desktop to reach SDL settles for a driver that shows nothing; unless that was
  // asked for by name, the game has no display.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
    error =
        "cannot open a window: no display could be opened (neither an X11 nor a Wayland desktop is reachable;"
        " is DISPLAY or WAYLAND_DISPLAY set?)";
    return false;
  }

  // Full screen takes the display as it is. The window is made with its windowed place, which a
  // window manager keeps for when full screen ends; with no manager it is put over the display
  // below. The window has no frame from the desktop: the game's own caption is its title bar (see
  // HitTest), so a window manager does not add a second one above it. It stays hidden until
  // the first frame is ready, so the player never sees an empty window.
  // (Made over the whole display when full screen: without a manager SDL does not resize a
  // window that is still hidden, and a manager fits a too-large window back when full screen ends.)
  const SDL_Rect place = fullScreen_ ? DisplayBounds(0) : WindowedBounds(0);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN |
                       (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(kWindowTitle, place.x, place.y, place.w, place.h, flags);
  if (!window_) {
    error = std::string("cannot open the game's window: ") + SDL_GetError();
    return false;
  }
  // Where the desktop cannot let a window move itself, the desktop's frame stays.
  if (SDL_SetWindowHitTest(window_, &SdlBackend::HitTest, this) != 0) SDL_SetWindowBordered(window_, SDL_TRUE);
  // With no window manager to make it full screen, the window covers the display by itself.
  if (fullScreen_ && sdl::X11FullScreen(window_) == sdl::ManagedFullScreen::NoManager) {
    const SDL_Rect bounds = DisplayBounds(0);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  }
  if (const char* log = std::getenv("BASTIRON_FRAME_LOG"); log && *log) frameLog_ = std::fopen(log, "w");
  presenter_ = sdl::Presenter::Create(window_, sdl::ScalingFromName(options.scaling), error);
  if (!presenter_) return false;
  SDL_StartTextInput();
  audio_ = std::make_unique<sdl::SdlAudio>(true, options.singleVoice);
  pads_ = std::make_unique<sdl::SdlControllers>();
  return true;
}

SdlBackend::~SdlBackend() {
  pads_.reset();
  audio_.reset();
  if (window_) SDL_SetWindowMouseRect(window_, nullptr);
  FreeCursors();
  presenter_.reset();
  if (frameLog_) std::fclose(frameLog_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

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
    if (Reached(now, deadline)) return;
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
  for (std::uint32_t now = SDL_GetTicks(); !Reached(now, end); now = SDL_GetTicks()) {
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
    case SDL_MOUSEMOTION:
      HoldPointer();
      PushMouse(InputEvent::Type::MouseMove, 0, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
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

// ---------------------------------------------------------------- screen

SdlBackend::Placement SdlBackend::WindowPlacement() const {
  Placement p;
  const SDL_Rect picture = presenter_->PictureInWindow();
  if (picture.w <= 0 || picture.h <= 0) return p;
  p.scale = static_cast<double>(picture.w) / screenW_;
  p.offX = picture.x;
  p.offY = picture.y;
  p.pixels.picture = {picture.x, picture.y, picture.w, picture.h};
  p.pixels.scale = p.scale;
  p.pixels.nearest = true;
  return p;
}

bool SdlBackend::InPicture(int wx, int wy) const {
  const Placement p = WindowPlacement();
  return wx >= p.offX && wy >= p.offY && wx < p.offX + screenW_ * p.scale && wy < p.offY + screenH_ * p.scale;
}

void SdlBackend::WindowToScreen(double wx, double wy, int& x, int& y) const {
  const Placement p = WindowPlacement();
  // A window pixel belongs to the screen pixel under its centre.
  x = std::clamp(static_cast<int>(std::floor((wx + 0.5 - p.offX) / p.scale)), 0, screenW_ - 1);
  y = std::clamp(static_cast<int>(std::floor((wy + 0.5 - p.offY) / p.scale)), 0, screenH_ - 1);
}

void SdlBackend::Show(bool all) {
  presenter_->Show(all);
  // The window appears with the first frame in it (the splash), never as an empty black window.
  if (!shown_) {
    shown_ = true;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    presenter_->Show(true);  // showing may have given the window a new size or surface
  }
  lastRedraw_ = SDL_GetTicks();
  redrawPending_ = false;
}

void SdlBackend::LogFrames() {
  ++frames_;
  if (!frameLog_) return;
  const std::uint32_t now = SDL_GetTicks();
  if (!Reached(now, frameLogDue_)) return;
  frameLogDue_ = now + 1000;
  std::fprintf(frameLog_, "%u %ld\n", now, frames_);
  std::fflush(frameLog_);
}

void SdlBackend::RedrawIfDue() {
  if (redrawPending_ && SDL_GetTicks() - lastRedraw_ >= kMinRedrawGapMs) Show(false);
}

std::uint32_t SdlBackend::MsToRedraw() const {
  if (!redrawPending_) return 0xFFFFFFFFu;
  const std::uint32_t since = SDL_GetTicks() - lastRedraw_;
  return since >= kMinRedrawGapMs ? 1 : kMinRedrawGapMs - since;
}

void SdlBackend::Present(const Surface& screen, const std::vector<Rect>& changed) {
  if (screen.Empty()) return;
  const bool resized = screen.Width() != screenW_ || screen.Height() != screenH_;
  screenW_ = screen.Width();
  screenH_ = screen.Height();
  presenter_->Update(screen, changed);
  LogFrames();
  if (resized) WindowSizeChanged();
  if (SDL_GetTicks() - lastRedraw_ < kMinRedrawGapMs && shown_) {
    redrawPending_ = true;
  } else {
    Show(false);
  }
  AnimateCursor();
}

void SdlBackend::CloseWindow() {
  SDL_SetWindowMouseRect(window_, nullptr);
  clip_.reset();
  SDL_HideWindow(window_);
}

// Full screen as the window really is: a window manager may have made the window full screen,
// or taken it away, behind the game's back, and its word counts; elsewhere SDL's does.
bool SdlBackend::IsFullScreen() const {
  switch (sdl::X11FullScreen(window_)) {
    case sdl::ManagedFullScreen::Yes: return true;
    case sdl::ManagedFullScreen::No: return false;
    default: return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }
}

void SdlBackend::ToggleFullScreen() {
  fullScreen_ = !IsFullScreen();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const SDL_Rect place = fullScreen_ ? DisplayBounds(display) : WindowedBounds(display);
  // SDL's own note of the state may be behind the window manager's; it is brought level first,
  // so that the change asked for reaches the manager.
  const bool sdlFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullScreen_) {
    if (sdlFull) SDL_SetWindowFullscreen(window_, 0);
    // A window manager keeps the window's place for its return; without one, the window is
    // placed over the display by hand.
    if (sdl::X11FullScreen(window_) == sdl::ManagedFullScreen::NoManager) {
      SDL_SetWindowPosition(window_, place.x, place.y);
      SDL_SetWindowSize(window_, place.w, place.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    if (!sdlFull) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
  }
  WindowSizeChanged();
}

SDL_Rect SdlBackend::DisplayBounds(int display) {
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayBounds(display, &bounds);
  return bounds;
}

// A window of whole multiples of the screen, as large as fits the usable desktop (without its
// panels), in its middle; on a desktop smaller than the screen, the screen scaled down to fit.
SDL_Rect SdlBackend::WindowedBounds(int display) {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = DisplayBounds(display);
  const sdl::Area fit = sdl::FitWindow({usable.x, usable.y, usable.w, usable.h}, kScreenWidth, kScreenHeight);
  return {fit.x, fit.y, fit.w, fit.h};
}

// A window that is not full screen is never larger than the usable desktop: when a window manager takes
// full screen away, the window would otherwise keep the display's size and hide the panel.
void SdlBackend::FitToDesktop() {
  if (!shown_ || IsFullScreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  // Only the size counts: where the player moves the window is the player's business (and the
  // position SDL reports may lag behind a move just made).
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= usable.w && h <= usable.h) return;
  const SDL_Rect place = WindowedBounds(display);
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  fullScreen_ = false;
  SDL_SetWindowSize(window_, place.w, place.h);
  SDL_SetWindowPosition(window_, place.x, place.y);
}

void SdlBackend::WindowSizeChanged() {
  FitToDesktop();
  ApplyClip();
  BuildCursors();
  if (shown_) Show(true);
}

DisplayMode SdlBackend::CurrentDisplayMode() {
  SDL_DisplayMode mode{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {kScreenWidth, kScreenHeight, 32};
  return {mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8};
}

// ---------------------------------------------------------------- cursor

void SdlBackend::WindowMouse(int& wx, int& wy) const {
  SDL_PumpEvents();  // brings in the latest motion; the events stay queued for PollInput
  if (SDL_GetMouseFocus() == window_) {
    // SDL keeps this position inside the window's mouse rectangle, as a clipped cursor is.
    SDL_GetMouseState(&wx, &wy);
    return;
  }
  int gx = 0, gy = 0, winX = 0, winY = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window_, &winX, &winY);
  wx = gx - winX;
  wy = gy - winY;
}

// A held stick or d-pad moves the cursor as the mouse would, kept inside the same clip.
void SdlBackend::MovePadAim() {
  int dx = 0, dy = 0;
  if (!pads_ || !pads_->Aim(SDL_GetTicks(), dx, dy) || (dx == 0 && dy == 0)) return;
  int x = 0, y = 0;
  GetCursorPos(x, y);
  SetCursorPos(x + dx, y + dy);
}

void SdlBackend::GetCursorPos(int& x, int& y) {
  int wx = 0, wy = 0;
  WindowMouse(wx, wy);
  WindowToScreen(wx, wy, x, y);
}

void SdlBackend::SetCursorPos(int x, int y) {
  if (clip_) {  // the cursor cannot be put outside its clip rectangle
    x = std::clamp(x, clip_->left, std::max(clip_->left, clip_->right - 1));
    y = std::clamp(y, clip_->top, std::max(clip_->top, clip_->bottom - 1));
  }
  x = std::clamp(x, 0, screenW_ - 1);
  y = std::clamp(y, 0, screenH_ - 1);
  const Placement p = WindowPlacement();
  // SDL does not move a pointer held by a window's mouse rectangle: lift it for the move.
  if (clip_) SDL_SetWindowMouseRect(window_, nullptr);
  SDL_WarpMouseInWindow(window_, static_cast<int>(std::floor(p.offX + (x + 0.5) * p.scale)),
                        static_cast<int>(std::floor(p.offY + (y + 0.5) * p.scale)));
  if (clip_) ApplyClip();
}

void SdlBackend::ClipCursor(const std::optional<Rect>& rect) {
  std::optional<Rect> clip = rect;
  if (clip && clip->left <= 0 && clip->top <= 0 && clip->right >= screenW_ && clip->bottom >= screenH_)
    clip.reset();  // the whole screen: the cursor is free (and may leave a window)
  // The briefing and the sequences pin the cursor on every pass of their loops: the same
  // rectangle again, with the cursor inside it, leaves the window system alone. The position
  // is the last one SDL saw in the window, so the check asks the display server nothing.
  if (clip == clip_) {
    if (!clip_) return;
    int wx = 0, wy = 0, x = -1, y = -1;
    if (SDL_GetMouseFocus() == window_) {
      SDL_GetMouseState(&wx, &wy);
      WindowToScreen(wx, wy, x, y);
    }
    if (x >= clip_->left && x < std::max(clip_->left + 1, clip_->right) && y >= clip_->top &&
        y < std::max(clip_->top + 1, clip_->bottom))
      return;
  }
  clip_ = clip;
  if (clip_) {
    // As on the desktop, a cursor outside the new rectangle moves to its nearest point inside.
    SDL_SetWindowMouseRect(window_, nullptr);
    int x = 0, y = 0;
    GetCursorPos(x, y);
    const int cx = std::clamp(x, clip_->left, std::max(clip_->left, clip_->right - 1));
    const int cy = std::clamp(y, clip_->top, std::max(clip_->top, clip_->bottom - 1));
    if (cx != x || cy != y) SetCursorPos(cx, cy);
  }
  ApplyClip();
}

// The window points whose screen pixel lies inside the clip rectangle (right and bottom exclusive).
sdl::Area SdlBackend::ClipArea() const {
  const Placement p = WindowPlacement();
  auto edge = [](double off, int screen, double scale) {
    return static_cast<int>(std::ceil(off + screen * scale - 0.5 - 1e-9));
  };
  sdl::Area area;
  area.x = edge(p.offX, clip_->left, p.scale);
  area.y = edge(p.offY, clip_->top, p.scale);
  area.w = std::max(1, edge(p.offX, clip_->right, p.scale) - area.x);
  area.h = std::max(1, edge(p.offY, clip_->bottom, p.scale) - area.y);
  return area;
}

void SdlBackend::ApplyClip() {
  if (!clip_) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  const sdl::Area area = ClipArea();
  const SDL_Rect rect{area.x, area.y, area.w, area.h};
  SDL_SetWindowMouseRect(window_, &rect);
}

// SDL holds a clipped pointer with barriers at the rectangle's edges, which a move that starts
// in a corner, on two barriers at once, passes. So the pointer is also checked where it really
// is as it moves or leaves the window, and put back on the nearest point inside: it never rests
// outside the firing range, where a click would take the focus away from the game.
void SdlBackend::HoldPointer() {
  if (!clip_ || !HasFocus()) return;
  int wx = 0, wy = 0;
  if (!sdl::X11PointerInWindow(window_, wx, wy)) return;  // elsewhere the desktop confines it itself
  int hx = wx, hy = wy;
  sdl::HoldInside(ClipArea(), hx, hy);
  if (hx == wx && hy == wy) return;
  SDL_SetWindowMouseRect(window_, nullptr);  // SDL does not move a pointer held by its rectangle
  SDL_WarpMouseInWindow(window_, hx, hy);
  ApplyClip();
}

// The window has no frame from the desktop: the game's drawn caption moves it and a thin
// border resizes it, as a title bar and frame would. Full screen, it is all the game's.
SDL_HitTestResult SdlBackend::HitTest(SDL_Window* window, const SDL_Point* point, void* self) {
  auto& backend = *static_cast<SdlBackend*>(self);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Placement p = backend.WindowPlacement();
  sdl::ScreenPlacement inWindow;
  inWindow.picture = {static_cast<int>(p.offX), static_cast<int>(p.offY), static_cast<int>(backend.screenW_ * p.scale),
                      static_cast<int>(backend.screenH_ * p.scale)};
  inWindow.scale = p.scale;
  const sdl::WindowHit hit = sdl::HitAt(inWindow, ww, wh, point->x, point->y, Form::kCaptionBarHeight);
  // Asked on every move of the pointer: the window's state is looked up only on the caption and border.
  if (hit == sdl::WindowHit::Normal || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) || backend.IsFullScreen())
    return SDL_HITTEST_NORMAL;
  switch (hit) {
    case sdl::WindowHit::Drag: return SDL_HITTEST_DRAGGABLE;
    case sdl::WindowHit::ResizeTopLeft: return SDL_HITTEST_RESIZE_TOPLEFT;
    case sdl::WindowHit::ResizeTop: return SDL_HITTEST_RESIZE_TOP;
    case sdl::WindowHit::ResizeTopRight: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case sdl::WindowHit::ResizeRight: return SDL_HITTEST_RESIZE_RIGHT;
    case sdl::WindowHit::ResizeBottomRight: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case sdl::WindowHit::ResizeBottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case sdl::WindowHit::ResizeBottomLeft: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case sdl::WindowHit::ResizeLeft: return SDL_HITTEST_RESIZE_LEFT;
    case sdl::WindowHit::Normal: break;
  }
  return SDL_HITTEST_NORMAL;
}

void SdlBackend::FreeCursors() {
  if (!cursors_.empty()) SDL_SetCursor(SDL_GetDefaultCursor());
  for (SDL_Cursor* c : cursors_)
    if (c) SDL_FreeCursor(c);
  cursors_.clear();
}

void SdlBackend::SetCursor(const CursorAnimation* cursor) {
  if (cursor && !cursor->frames.empty()) {
    cursor_ = *cursor;
    if (cursor_->sequence.empty())
      for (std::size_t i = 0; i < cursor_->frames.size(); ++i) cursor_->sequence.push_back(static_cast<int>(i));
  } else {
    cursor_.reset();
  }
  cursorScale_ = 0;
  BuildCursors();
}

// Makes one colour cursor per frame, enlarged by the whole part of the screen's scale so the
// pointer keeps its size against the picture. Cursors belong to this window only.
void SdlBackend::BuildCursors() {
  if (!cursor_) {
    FreeCursors();
    cursorScale_ = 0;
    return;
  }
  const int scale = std::max(1, static_cast<int>(std::lround(WindowPlacement().scale)));
  if (scale == cursorScale_ && !cursors_.empty()) return;
  std::vector<SDL_Cursor*> built;
  for (const CursorFrame& frame : cursor_->frames) {
    SDL_Cursor* made = nullptr;
    if (frame.width > 0 && frame.height > 0 &&
        frame.argb.size() >= static_cast<std::size_t>(frame.width) * frame.height) {
      const int w = frame.width * scale, h = frame.height * scale;
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          pixels[static_cast<std::size_t>(y) * w + x] =
              frame.argb[static_cast<std::size_t>(y / scale) * frame.width + x / scale];
      SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
      if (surface) {
        made = SDL_CreateColorCursor(surface, std::clamp(frame.hotX * scale + scale / 2, 0, w - 1),
                                     std::clamp(frame.hotY * scale + scale / 2, 0, h - 1));
        SDL_FreeSurface(surface);
      }
    }
    built.push_back(made);
  }
  FreeCursors();
  cursors_ = std::move(built);
  cursorScale_ = scale;
  cursorStep_ = 0;
  cursorStepDue_ = SDL_GetTicks() + std::max(10, cursor_->delaysMs.empty() ? 100 : cursor_->delaysMs[0]);
  const int first = cursor_->sequence[0];
  if (first >= 0 && static_cast<std::size_t>(first) < cursors_.size() && cursors_[first]) {
    SDL_SetCursor(cursors_[first]);
  } else {
    SDL_SetCursor(SDL_GetDefaultCursor());
  }
}

std::uint32_t SdlBackend::MsToNextCursorStep() const {
  if (!cursor_ || cursor_->sequence.size() < 2 || cursors_.empty()) return 0xFFFFFFFFu;
  const std::uint32_t now = SDL_GetTicks();
  return Reached(now, cursorStepDue_) ? 1 : cursorStepDue_ - now;
}

void SdlBackend::AnimateCursor() {
  if (!cursor_ || cursor_->sequence.size() < 2 || cursors_.empty()) return;
  const std::uint32_t now = SDL_GetTicks();
  if (!Reached(now, cursorStepDue_)) return;
  const auto& seq = cursor_->sequence;
  const auto& delays = cursor_->delaysMs;
  auto delayOf = [&](std::size_t step) {
    const int d = step < delays.size() ? delays[step] : (delays.empty() ? 100 : delays.back());
    return static_cast<std::uint32_t>(std::max(10, d));
  };
  // Catch up on steps missed while the game was busy, without showing each one.
  for (int guard = 0; Reached(now, cursorStepDue_) && guard < 1000; ++guard) {
    cursorStep_ = (cursorStep_ + 1) % seq.size();
    cursorStepDue_ += delayOf(cursorStep_);
  }
  if (Reached(now, cursorStepDue_)) cursorStepDue_ = now + delayOf(cursorStep_);
  const int frame = seq[cursorStep_];
  if (frame >= 0 && static_cast<std::size_t>(frame) < cursors_.size() && cursors_[frame])
    SDL_SetCursor(cursors_[frame]);
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Open(options, error)) return nullptr;
  return backend;
}

}  // namespace bastiron::platform
