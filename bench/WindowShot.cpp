// A screenshot of an X display as the player sees it, the pointer drawn in: the root window's
// pixels with the cursor image the X server shows (XFixes) laid over at the pointer, written as a
// PPM picture (ImageMagick's `convert` makes a PNG of it). ImageMagick's `import` leaves the
// pointer out, and the pointer is part of what the game shows.
//   windowshot OUT.ppm        (on $DISPLAY)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: windowshot OUT.ppm\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "windowshot: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  const int w = attributes.width, h = attributes.height;
  XImage* image =
      XGetImage(display, root, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "windowshot: cannot read the screen\n");
    return 1;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      std::uint8_t* o = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      o[0] = static_cast<std::uint8_t>((p >> 16) & 255);
      o[1] = static_cast<std::uint8_t>((p >> 8) & 255);
      o[2] = static_cast<std::uint8_t>(p & 255);
    }
  XDestroyImage(image);
  int event, error;
  if (XFixesQueryExtension(display, &event, &error)) {
    if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
      // The cursor's pixels are premultiplied ARGB, one to an unsigned long.
      for (int cy = 0; cy < cursor->height; ++cy)
        for (int cx = 0; cx < cursor->width; ++cx) {
          const int x = cursor->x - cursor->xhot + cx, y = cursor->y - cursor->yhot + cy;
          if (x < 0 || y < 0 || x >= w || y >= h) continue;
          const unsigned long p = cursor->pixels[cy * cursor->width + cx];
          const unsigned a = (p >> 24) & 255;
          std::uint8_t* o = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
          for (int c = 0; c < 3; ++c) {
            const unsigned s = (p >> (16 - 8 * c)) & 255;
            o[c] = static_cast<std::uint8_t>(s + (o[c] * (255 - a) + 127) / 255);
          }
        }
      XFree(cursor);
    }
  }
  XCloseDisplay(display);
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
