/*
 * Holds a picture as rows of 32-bit pixels, alpha in the top byte, and draws on it or copies
 * between two of them. Drawing in a colour forces the alpha to opaque; only BlendBlit weighs the
 * source's alpha. Both copying functions clip through ClipTransfer first and then work row by row.
 * Changes are counted through Touch or the writable Row.
 */
#include "shell/platform/Surface.h"

#include <algorithm>
#include <cstdlib>

namespace bastiron::platform {

namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;
}

Surface::Surface(int width, int height, Color fill) { Resize(width, height, fill); }

// The source is left as a valid 0 by 0 surface; its size must go with its pixels, or the bounds
// checks would admit reads from an empty buffer.
Surface::Surface(Surface&& other) noexcept
    : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)), generation_(other.generation_) {
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.Touch();
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  generation_ = other.generation_;
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.Touch();
  return *this;
}

// Keeps the top left part common to both sizes: going from 4x3 to 6x2 keeps a 4x2 block and fills
// the two new columns. An unchanged size returns early, without filling.
void Surface::Resize(int width, int height, Color fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  Touch();
  std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * height, fill | kOpaque);
  const int cw = std::min(width, width_), ch = std::min(height, height_);
  // Row still has to work with the old width here, so the members change only after this loop.
  for (int y = 0; y < ch; ++y) std::copy_n(Row(y), cw, next.data() + static_cast<std::size_t>(y) * width);
  pixels_.swap(next);
  width_ = width;
  height_ = height;
}

void Surface::Fill(Color color) {
  Touch();
  std::fill(pixels_.begin(), pixels_.end(), color | kOpaque);
}

void Surface::FillRect(int x, int y, int w, int h, Color color) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  Touch();
  for (int yy = y0; yy < y1; ++yy) std::fill(Row(yy) + x0, Row(yy) + std::max(x0, x1), color | kOpaque);
}

std::uint32_t Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void Surface::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = color | kOpaque;  // Row counts the change
}

void Surface::Line(int x0, int y0, int x1, int y1, Color color) {
  // Bresenham; both end points are drawn.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  // Kept negative so that one error term serves both axes: from (0,0) to (3,1) err starts at 2 and
  // the pixels are (0,0), (1,0), (2,1), (3,1).
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    SetPixel(x0, y0, color);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

namespace {
// Clips a transfer against both surfaces; returns false when nothing is left.
bool ClipTransfer(const Surface& dst, int& dx, int& dy, int& w, int& h, const Surface& src, int& sx, int& sy) {
  // Both origins move together, so the pixels stay paired: sx = -3, dx = 5, w = 10 becomes sx = 0,
  // dx = 8, w = 7. The far edges are cut last, from the moved origins.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  return w > 0 && h > 0;
}
}  // namespace

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  if (!ClipTransfer(dst, dx, dy, w, h, src, sx, sy)) return;
  // Copying a surface onto itself with overlap: go through a temporary row.
  std::vector<std::uint32_t> tmp;
  const bool self = &dst == &src;
  if (self) tmp.resize(static_cast<std::size_t>(w));
  // Moving down within one surface goes bottom up, or rows would be overwritten before they are
  // read: with sy = 0, dy = 1, h = 3 the order is 2, 1, 0.
  const int yStart = (self && dy > sy) ? h - 1 : 0;
  const int yStep = (self && dy > sy) ? -1 : 1;
  for (int i = 0, y = yStart; i < h; ++i, y += yStep) {
    const std::uint32_t* s = src.Row(sy + y) + sx;
    if (self) { std::copy_n(s, w, tmp.data()); s = tmp.data(); }
    std::uint32_t* d = dst.Row(dy + y) + dx;
    switch (rop) {
      case Rop::Copy:
        for (int x = 0; x < w; ++x) d[x] = s[x] | kOpaque;
        break;
      case Rop::And:
        for (int x = 0; x < w; ++x) d[x] = (d[x] & s[x]) | kOpaque;
        break;
      case Rop::Or:
        for (int x = 0; x < w; ++x) d[x] = d[x] | s[x] | kOpaque;
        break;
    }
  }
}

void BlendBlit(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h) {
  if (!ClipTransfer(dst, dx, dy, w, h, src, sx, sy)) return;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* s = src.Row(sy + y) + sx;
    std::uint32_t* d = dst.Row(dy + y) + dx;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = s[x] >> 24;
      if (a == 255) { d[x] = s[x]; continue; }
      if (a == 0) continue;
      std::uint32_t out = kOpaque;
      for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t sc = (s[x] >> shift) & 255, dc = (d[x] >> shift) & 255;
        // Adding 127 rounds to the nearest value: 200 over 0 at alpha 1 gives 327 / 255 = 1, not
        // 0. The result stays within 255, so no channel spills into the next.
        out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
      }
      d[x] = out;
    }
  }
}

}  // namespace bastiron::platform
