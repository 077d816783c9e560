// The SDL2 back end: one window showing the game's 1024 x 768 screen scaled to fit with
// its aspect kept, input translated to the game's key codes and screen pixels, the
// window's own cursor, and sound through SDL2_mixer. This file opens and closes it; the
// class and the files of its other parts are named in SdlBackendImpl.h.
#include "platform/sdl/SdlBackend.h"

#include <cstdlib>

#include "platform/sdl/SdlBackendImpl.h"
#include "platform/sdl/SdlX11Window.h"

namespace bastiron::platform {
namespace sdl {
namespace {
constexpr const char* kWindowTitle = "Bastiron";
}  // namespace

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

}  // namespace sdl

std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string& error) {
  auto backend = std::make_unique<sdl::SdlBackend>();
  if (!backend->Open(options, error)) return nullptr;
  return backend;
}

}  // namespace bastiron::platform
