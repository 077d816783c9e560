#include "core/SpriteStore.h"

#include <string>

#include "core/BuiltinPictures.h"

namespace bastiron {

namespace {

using platform::Rgb;
using platform::Surface;

// Aircraft picture sizes by type (picture height includes the mask half).
constexpr int kAircraftSize[13][2] = {{50, 40}, {80, 56}, {88, 48}, {116, 64}, {71, 38}, {92, 36}, {50, 56},
                                      {89, 32}, {31, 38}, {34, 28}, {125, 52}, {90, 34}, {77, 64}};

// A placeholder sheet: `cells` cells of cw x ch in the top row, each a filled ellipse,
// with the matching mask in the row below.
Surface Placeholder(int width, int height, int cw, int ch, int cells, platform::Color color) {
  // Cells that the loops do not reach keep the fill value 0.
  Surface s(width, height, 0);
  for (int c = 0; c < cells; ++c) {
    const int x0 = c * cw;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        // Maps the pixel's centre to -1..1 across the cell: in a cell 20 wide, x = 0 gives -0.95
        // and x = 19 gives 0.95. The limit of 0.8 keeps the ellipse a little inside the cell's
        // edges.
        const double nx = (x + 0.5) / cw * 2 - 1, ny = (y + 0.5) / ch * 2 - 1;
        const bool in = nx * nx + ny * ny <= 0.8;
        s.SetPixel(x0 + x, y, in ? color : 0);
        // The mask is black inside the shape and white outside: AND clears the shape's place, then
        // OR puts the picture there. A sheet with no second row, such as the 200 x 20 one, skips
        // it.
        if (ch + y < height) s.SetPixel(x0 + x, ch + y, in ? 0 : 0xFFFFFF);
      }
  }
  return s;
}

// The fallback is built before the call even when the picture loads, and is then simply dropped.
void LoadOr(platform::Media& media, Surface& into, const std::string& name, Surface fallback) {
  auto loaded = LoadBuiltinPicture(media, name);
  if (loaded) {
    into = *loaded;
    // Sheets are drawn opaque with AND/OR masks; drop any alpha the decoder kept.
    for (auto& p : into.Pixels()) p |= 0xFF000000u;
  } else {
    into = std::move(fallback);
  }
}

}  // namespace

// Indices 1, 7, 9 and 10 of Sprite are not touched here.
void SpriteStore::Load(platform::Media& media) {
  LoadOr(media, Sprite[0], "Sprite0", Placeholder(820, 150, 45, 75, 18, Rgb(230, 230, 230)));
  // The sheet is a single row, so there is no space for masks below; cell 0 is redrawn as the mask
  // for the other nine.
  LoadOr(media, Sprite[2], "Sprite2", [] {
    Surface s = Placeholder(200, 20, 20, 20, 10, Rgb(160, 160, 160));
    // Cell 0 is the shared mask.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const double nx = (x + 0.5) / 10 - 1, ny = (y + 0.5) / 10 - 1;
        s.SetPixel(x, y, nx * nx + ny * ny <= 0.8 ? 0 : 0xFFFFFF);
      }
    return s;
  }());
  LoadOr(media, Sprite[3], "Sprite3", Placeholder(1536, 128, 64, 64, 24, Rgb(255, 200, 60)));
  LoadOr(media, Sprite[4], "Sprite4", Placeholder(972, 268, 108, 134, 9, Rgb(255, 120, 40)));
  LoadOr(media, Sprite[5], "Sprite5", Placeholder(1207, 200, 71, 100, 17, Rgb(255, 120, 40)));
  LoadOr(media, Sprite[6], "Sprite6", Placeholder(300, 60, 30, 30, 10, Rgb(150, 110, 60)));
  LoadOr(media, Sprite[8], "Sprite8", [] {
    Surface s(825, 33, 0);
    // Starts at 1, so cell 0 stays blank. The boxes get lighter with the index, up to 228, 180, 90
    // at cell 24.
    for (int c = 1; c < 25; ++c) s.FillRect(c * 33 + 3, 10, 27, 23, Rgb(60 + c * 7, 60 + c * 5, 90));
    return s;
  }());
  LoadOr(media, Sprite[11], "Sprite11", Placeholder(936, 94, 26, 47, 36, Rgb(255, 90, 0)));
  LoadOr(media, Sprite[12], "Sprite12", Placeholder(1638, 150, 63, 75, 26, Rgb(255, 140, 0)));
  LoadOr(media, Sprite[13], "Sprite13", Placeholder(1920, 256, 128, 128, 15, Rgb(255, 120, 40)));
  LoadOr(media, Sprite[14], "Sprite14", Placeholder(576, 128, 64, 64, 9, Rgb(255, 160, 40)));
  LoadOr(media, Sprite[15], "Sprite15", Placeholder(1536, 256, 128, 128, 12, Rgb(255, 220, 80)));
  LoadOr(media, Target, "Target", Placeholder(32, 64, 32, 32, 1, Rgb(0, 255, 0)));
  LoadOr(media, FriendlyTargets, "TargetFriendly", Placeholder(128, 64, 32, 32, 4, Rgb(0, 255, 0)));
  for (int s = 0; s < 2; ++s) {
    const std::string n = std::to_string(s);
    LoadOr(media, GifLMBank[s], "GifLMBank" + n, Placeholder(41, 82, 41, 41, 1, Rgb(120, 140, 120)));
    LoadOr(media, GifMMBank[s], "GifMMBank" + n, Placeholder(41, 82, 41, 41, 1, Rgb(120, 140, 120)));
    LoadOr(media, GifRMBank[s], "GifRMBank" + n, Placeholder(41, 82, 41, 41, 1, Rgb(120, 140, 120)));
  }
  for (int j = 0; j < 13; ++j)
    for (int dir = 0; dir < 2; ++dir) {
      // The height covers picture and mask, so a cell is half of it. Type 3 in direction 1 is
      // sheet 7, 116 x 64 with a picture 32 high.
      const int w = kAircraftSize[j][0], h = kAircraftSize[j][1];
      LoadOr(media, BomberS[2 * j + dir], "BomberS" + std::to_string(2 * j + dir),
             Placeholder(w, h, w, h / 2, 1, Rgb(180, 180, 200)));
      // Has to follow the BomberS line: the fallback is a copy of that sheet, loaded or drawn.
      LoadOr(media, BomberLook[2 * j + dir], "BomberLook" + std::to_string(2 * j + dir), BomberS[2 * j + dir]);
    }
  // Likewise needs Sprite[6] to be filled already.
  LoadOr(media, CrateLook, "Sprite6Look", Sprite[6]);
}

}  // namespace bastiron
