#pragma once
// Where the game's screen stands in its window and where the window stands on the desktop:
// pure geometry, kept apart from SDL so it can be checked without a display.
namespace bastiron::platform::sdl {

struct Area {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Area&) const = default;
};

// The screen drawn into an output of some size: `picture` is where it lands, in output pixels.
// `scale` is picture.w / the screen's width; `nearest` is true when every screen pixel becomes
// a whole square of output pixels (sampled without smoothing), false for a smoothed picture.
struct ScreenPlacement {
  Area picture;
  double scale = 1;
  bool nearest = true;
};

// An output at least twice the screen in both directions shows it at the largest whole
// multiple that fits, with bars, so pixels stay crisp; a smaller output shows it as large
// as fits with its aspect kept (smoothed unless that happens to be a whole multiple).
ScreenPlacement PlaceScreen(int outW, int outH, int screenW, int screenH);

// The window's place on a desktop whose usable part (without panels) is `usable`: the
// largest whole multiple of the screen that fits, or, on a desktop smaller than the screen,
// the screen scaled down to fit; centred in the usable part either way.
Area FitWindow(const Area& usable, int screenW, int screenH);

// What a press at a window point does in a window without the desktop's frame: its drawn
// caption (the top `captionRows` screen rows) moves the window, a thin border resizes it.
enum class WindowHit {
  Normal,
  Drag,
  ResizeTopLeft,
  ResizeTop,
  ResizeTopRight,
  ResizeRight,
  ResizeBottomRight,
  ResizeBottom,
  ResizeBottomLeft,
  ResizeLeft
};
WindowHit HitAt(const ScreenPlacement& placement, int windowW, int windowH, int wx, int wy, int captionRows);

// The output pixel nearest to (x, y) inside `area` (which must not be empty).
void HoldInside(const Area& area, int& x, int& y);

}  // namespace bastiron::platform::sdl
