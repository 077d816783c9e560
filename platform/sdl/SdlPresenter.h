#pragma once
// How the game's 1024 x 768 screen reaches the window. Two ways, chosen for the machine:
// - the window's own surface, written by the processor: where no graphics chip draws (a
//   software OpenGL would only copy the picture once more, on two threads), only the parts
//   of the screen that changed are scaled into the window and sent to the display;
// - a renderer of the graphics chip: the changed parts go into a texture that the chip
//   scales to the window.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Surface.h"

namespace bastiron::platform::sdl {

// How the picture is enlarged on a window or display larger than the screen.
enum class Scaling {
  Sharp,   // as large as fits, each window pixel showing the screen pixel under it; from twice
           // the screen up, whole multiples only
  Whole,   // the largest whole multiple that fits (1x, 2x, 3x), with black bars around it
  Smooth,  // as large as fits, blended (only where the graphics chip scales)
};
// "sharp", "whole" or "smooth"; anything else reads as sharp.
Scaling ScalingFromName(const std::string& name);

// Where the screen (sw x sh) stands in an output of ow x oh pixels.
SDL_Rect PictureRect(int ow, int oh, int sw, int sh, Scaling scaling);

// Scales the part `area` of `src` into a 32-bit pixel buffer where the whole of `src` covers
// `picture`, each destination pixel taking the source pixel under its centre, or below the
// source's size the average of the source pixels under it; the pixels written are the same as
// when the whole screen is scaled. Returns the destination area.
SDL_Rect ScaleInto(const Surface& src, const Rect& area, std::uint32_t* dst, int dstPitchPixels, int dstW, int dstH,
                   const SDL_Rect& picture);

class Presenter {
 public:
  // Picks the way for this window: BASTIRON_RENDERER=software or =gpu decides; by default a
  // renderer is used only where a graphics chip is present and its OpenGL is not a software one.
  static std::unique_ptr<Presenter> Create(SDL_Window* window, Scaling scaling, std::string& error);
  virtual ~Presenter() = default;

  // Takes the changed parts of the screen; they reach the display at the next Show.
  virtual void Update(const Surface& screen, const std::vector<Rect>& changed) = 0;
  // Sends what was updated to the display; `all` repaints the whole window (shown, exposed, resized).
  virtual void Show(bool all) = 0;
  // Where the screen stands in the window, in window coordinates.
  virtual SDL_Rect PictureInWindow() = 0;
  // A renderer's contents were lost: the next Update must carry the whole screen.
  virtual void Lost() {}
  // The screen given to Update is about to go away: a copy of it is kept instead.
  virtual void Release() = 0;
  virtual const char* Name() const = 0;
};

}  // namespace bastiron::platform::sdl
