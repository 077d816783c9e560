// Reads the window manager's state of the game's window from its X properties.
#include "platform/sdl/SdlX11Window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace bastiron::platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The atoms of a property of type ATOM (empty when the property is missing).
template <typename Visit>
bool ReadAtoms(Display* display, Window window, const char* name, Atom type, Visit visit) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actualType, &format, &count, &after, &data) !=
      Success)
    return false;
  const bool found = data && actualType == type && format == 32;
  if (found) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);  // 32-bit items come as longs
    for (unsigned long i = 0; i < count; ++i) visit(values[i]);
  }
  if (data) XFree(data);
  return found;
}

}  // namespace
#endif

ManagedFullScreen X11FullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return ManagedFullScreen::NotX11;
  Display* display = info.info.x11.display;
  // A window manager of today names its own window on the root window.
  const bool managed =
      ReadAtoms(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, [](unsigned long) {});
  if (!managed) return ManagedFullScreen::NoManager;
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  bool full = false;
  ReadAtoms(display, info.info.x11.window, "_NET_WM_STATE", XA_ATOM,
            [&](unsigned long atom) { full = full || atom == fullScreen; });
  return full ? ManagedFullScreen::Yes : ManagedFullScreen::No;
#else
  (void)window;
  return ManagedFullScreen::NotX11;
#endif
}

bool X11PointerInWindow(SDL_Window* window, int& x, int& y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Window root = None, child = None;
  int rootX = 0, rootY = 0;
  unsigned int buttons = 0;
  return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &x, &y, &buttons) ==
         True;
#else
  (void)window, (void)x, (void)y;
  return false;
#endif
}

}  // namespace bastiron::platform::sdl
