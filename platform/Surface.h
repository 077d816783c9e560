#pragma once
// A picture surface: the play field, the back buffers, sprite sheets and every
// picture a window shows. Pixels are 0xAARRGGBB; the game's own drawing keeps
// alpha at 255, pictures loaded from files may carry transparency.
#include <cstdint>
#include <memory>
#include <vector>

namespace bastiron::platform {

using Color = std::uint32_t;  // 0x00RRGGBB as the game names colours (alpha ignored)

constexpr Color Rgb(int r, int g, int b) {
  return (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) | static_cast<Color>(b & 255);
}

// An area of a surface or of the screen.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool operator==(const Rect&) const = default;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// Raster operations of a block transfer.
enum class Rop { Copy, And, Or };

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Color fill = 0);
  Surface(const Surface&) = default;
  Surface& operator=(const Surface&) = default;
  // A surface moved from is left empty, and so counts as changed.
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Changes the size; the old contents are kept where they overlap, new pixels take `fill`.
  void Resize(int width, int height, Color fill = 0);
  void Fill(Color color);
  void FillRect(int x, int y, int w, int h, Color color);

  std::uint32_t Pixel(int x, int y) const;   // 0 outside the surface
  void SetPixel(int x, int y, Color color);  // ignored outside the surface
  // A one-pixel line from (x0, y0) to (x1, y1), both end points included.
  void Line(int x0, int y0, int x1, int y1, Color color);
  // Mixes `color` into the pixel by `alpha` (0 keeps the pixel, 255 replaces it); ignored outside.
  void BlendPixel(int x, int y, Color color, int alpha);

  // Writable access counts as a change (the screen cannot tell a read from a write).
  std::uint32_t* Row(int y) {
    Touch();
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::vector<std::uint32_t>& Pixels() {
    Touch();
    return pixels_;
  }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  // Changes with every change of the pixels or the size: two surfaces with the same
  // generation hold the same picture (one was copied from the other). The screen uses it
  // to see which pictures and drawn-on panels need to be shown again.
  std::uint64_t Generation() const { return generation_; }
  // A change the surface cannot place: the whole picture counts as changed and drawn on.
  void Touch() {
    NewGeneration();
    drawn_.all = true;
  }

  // Makes this picture the same as `clean` (the level's background under a frame), copying
  // only the tiles drawn on since it last was; the first time, or when `clean` has changed
  // since, the whole picture. Of another size, `clean` is copied in clipped, as a block
  // transfer would.
  void RestoreFrom(const Surface& clean);

  // Shows `next` in place of this picture by exchanging their pixels (`next` is left holding
  // the old picture, to be drawn over). The areas where the two differ are found by comparing
  // them in small tiles and kept, so that the screen redraws only those: a frame of play
  // changes a few missile heads and explosions, not the whole field. Surfaces of different
  // sizes are copied instead, clipped as a block transfer is.
  // Only the tiles that either picture had drawn on since both were restored from the same
  // clean picture can differ, so only those are compared.
  void TakeFrame(Surface& next);
  // The areas changed since the picture of generation `since`, when they are known (only
  // the last TakeFrame records them); null when the whole picture must count as changed.
  const std::vector<Rect>* ChangesSince(std::uint64_t since) const {
    return changesFrom_ != 0 && changesFrom_ == since ? &changes_ : nullptr;
  }

 private:
  friend void BitBlt(Surface&, int, int, int, int, const Surface&, int, int, Rop);
  friend void BlendBlit(Surface&, int, int, const Surface&, int, int, int, int);
  friend void SpriteBlt(Surface&, int, int, int, int, const Surface&, int, int, int, int);
  friend void BlendPremultiplied(Surface&, int, int, const Surface&);

  static constexpr int kTileWidth = 32, kTileHeight = 16;
  // The tiles drawn on since the picture was last restored from a clean one. They describe
  // the pixels, so they go with them when two surfaces exchange frames.
  struct Drawn {
    std::vector<std::uint8_t> tiles;  // one flag a tile, row by row
    bool all = true;                  // not known: every tile counts as drawn on
    std::uint64_t clean = 0;          // the generation of the clean picture restored from
  };

  void NewGeneration() {
    generation_ = ++lastGeneration_;
    changesFrom_ = 0;
  }
  // A change inside [x0, x1) x [y0, y1), already clipped to the surface.
  void Drew(int x0, int y0, int x1, int y1);
  std::uint32_t* RawRow(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  int TilesAcross() const { return (width_ + kTileWidth - 1) / kTileWidth; }
  int TilesDown() const { return (height_ + kTileHeight - 1) / kTileHeight; }

  inline static std::uint64_t lastGeneration_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::uint64_t generation_ = ++lastGeneration_;
  std::uint64_t changesFrom_ = 0;  // the generation `changes_` counts from; 0: not known
  std::vector<Rect> changes_;
  Drawn drawn_;
};

using Picture = std::shared_ptr<const Surface>;

// Block transfer of a w x h rectangle from src (sx, sy) to dst (dx, dy), clipped to both
// surfaces. Copy replaces, And keeps the bits the source has set (a mask: black clears,
// white keeps), Or adds the source's bits (a picture on black). Alpha stays opaque.
void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop);

// A sprite: the mask at (mx, my) of `sheet` with And, then the picture at (px, py) with Or,
// as two block transfers would draw them, in one pass where both fit the sheet alike.
void SpriteBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& sheet, int mx, int my, int px, int py);

// Draws src onto dst honouring src's alpha (used to show pictures with transparency).
void BlendBlit(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h);

// Draws the whole of src, whose colours are premultiplied by its alpha, over dst at (dx, dy):
// the quick blend of effects drawn every frame.
void BlendPremultiplied(Surface& dst, int dx, int dy, const Surface& src);

}  // namespace bastiron::platform
