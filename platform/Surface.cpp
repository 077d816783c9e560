/*
 * Draws into a grid of 32-bit pixels and remembers which 32 x 16 tiles were written, so that later
 * steps can skip the rest. Drawing code clips first, writes through RawRow and reports the area to
 * Drew, while changes of the whole picture go through Touch. A frame is begun with RestoreFrom,
 * which puts back the marked tiles from the clean picture, then drawn on and handed to TakeFrame,
 * which compares the marked tiles and exchanges the pixels. Both steps rely on the marks: a write
 * that went unmarked would be left behind on the next restore.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cstdlib>

namespace bastiron::platform {

namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;
}

// The members start at 0 x 0, so Resize sees only new pixels and gives each the fill.
Surface::Surface(int width, int height, Color fill) { Resize(width, height, fill); }

// The generation travels with the pixels because the picture is the same one. The change list is
// not taken over: changesFrom_ starts at 0, so ChangesSince answers null.
Surface::Surface(Surface&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      generation_(other.generation_),
      drawn_(std::move(other.drawn_)) {
  // The sizes must drop to zero along with the pixels, or the bounds checks of the emptied surface
  // would let writes through to a buffer that is gone.
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.drawn_ = {};
  other.Touch();
}

Surface& Surface::operator=(Surface&& other) noexcept {
  // Moving onto itself would otherwise end with its own pixels cleared below.
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  generation_ = other.generation_;
  // changes_ still lists areas of the picture just replaced.
  changesFrom_ = 0;
  drawn_ = std::move(other.drawn_);
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.drawn_ = {};
  other.Touch();
  return *this;
}

void Surface::Resize(int width, int height, Color fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The same size leaves pixels and generation alone, and `fill` is then not used.
  if (width == width_ && height == height_) return;
  Touch();
  // Widened before the product, so that it is not computed in int.
  std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * height, fill | kOpaque);
  const int cw = std::min(width, width_), ch = std::min(height, height_);
  for (int y = 0; y < ch; ++y) std::copy_n(RawRow(y), cw, next.data() + static_cast<std::size_t>(y) * width);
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
  // x = -4 with w = 10 covers columns 0 to 5: the part left of the edge is lost, not shifted
  // inwards.
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  Drew(x0, y0, x1, y1);
  for (int yy = y0; yy < y1; ++yy) std::fill(RawRow(yy) + x0, RawRow(yy) + x1, color | kOpaque);
}

std::uint32_t Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void Surface::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // RawRow rather than Row: Row would call Touch and mark the whole picture for one pixel.
  RawRow(y)[x] = color | kOpaque;
  Drew(x, y, x + 1, y + 1);
}

void Surface::BlendPixel(int x, int y, Color color, int alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  std::uint32_t& d = RawRow(y)[x];
  if (alpha >= 255) {
    d = color | kOpaque;
  } else {
    std::uint32_t out = kOpaque;
    for (int shift = 0; shift <= 16; shift += 8) {
      const std::uint32_t sc = (color >> shift) & 255, dc = (d >> shift) & 255;
      // Adding 127 rounds to the nearest value: 255 over 0 at alpha 128 gives (32640 + 127) / 255
      // = 128.
      out |= ((sc * static_cast<std::uint32_t>(alpha) + dc * static_cast<std::uint32_t>(255 - alpha) + 127) / 255)
             << shift;
    }
    d = out;
  }
  Drew(x, y, x + 1, y + 1);
}

// Taking a new generation also sets changesFrom_ to 0, so drawing after a TakeFrame withdraws the
// change list it recorded.
void Surface::Drew(int x0, int y0, int x1, int y1) {
  NewGeneration();
  if (drawn_.all) return;  // every tile counts already
  const std::size_t across = static_cast<std::size_t>(TilesAcross());
  drawn_.tiles.resize(across * static_cast<std::size_t>(TilesDown()));
  // The far edges are exclusive, hence the - 1: columns 30 to 33 (x0 = 30, x1 = 34) mark tiles 0
  // and 1, while x1 = 32 would mark tile 0 alone.
  for (int ty = y0 / kTileHeight; ty <= (y1 - 1) / kTileHeight; ++ty)
    std::fill_n(drawn_.tiles.begin() + static_cast<std::ptrdiff_t>(ty * across + x0 / kTileWidth),
                (x1 - 1) / kTileWidth - x0 / kTileWidth + 1, 1);
}

void Surface::Line(int x0, int y0, int x1, int y1, Color color) {
  // Bresenham; both end points are drawn. Every trail of the field is a line a frame, so the
  // tiles it crosses are marked pixel by pixel here rather than through Drew's general path.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  // dy is kept negative so that one error term serves both axes. From (0, 0) to (3, 1), err starts
  // at 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  const std::uint32_t value = color | kOpaque;
  const std::size_t across = static_cast<std::size_t>(TilesAcross());
  bool drew = false;
  int err = dx + dy;
  for (;;) {
    if (x0 >= 0 && y0 >= 0 && x0 < width_ && y0 < height_) {
      // One new generation serves the whole line, taken at its first visible pixel; a line wholly
      // outside leaves the surface unchanged.
      if (!drew) {
        drew = true;
        NewGeneration();
        if (!drawn_.all) drawn_.tiles.resize(across * static_cast<std::size_t>(TilesDown()));
      }
      RawRow(y0)[x0] = value;
      if (!drawn_.all) drawn_.tiles[static_cast<std::size_t>(y0 / kTileHeight) * across + x0 / kTileWidth] = 1;
    }
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

namespace {
// Clips a transfer against both surfaces; returns false when nothing is left.
bool ClipTransfer(const Surface& dst, int& dx, int& dy, int& w, int& h, const Surface& src, int& sx, int& sy) {
  // A cut on one side moves the other side along, so the remaining pixels keep their places: sx =
  // -5, dx = 10, w = 20 becomes sx = 0, dx = 15, w = 15.
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  // By now all four origins are at least 0, so only the right and bottom edges remain to be cut; w
  // or h may come out negative here, which the return value reports.
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  return w > 0 && h > 0;
}
}  // namespace

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  if (!ClipTransfer(dst, dx, dy, w, h, src, sx, sy)) return;
  dst.Drew(dx, dy, dx + w, dy + h);
  // Copying a surface onto itself with overlap: go through a temporary row.
  std::vector<std::uint32_t> tmp;
  const bool self = &dst == &src;
  if (self) tmp.resize(static_cast<std::size_t>(w));
  // When a surface is copied downwards onto itself, rows go from the bottom up, so each source row
  // is read before it is overwritten. The temporary row does the same for overlap within a row.
  const int yStart = (self && dy > sy) ? h - 1 : 0;
  const int yStep = (self && dy > sy) ? -1 : 1;
  for (int i = 0, y = yStart; i < h; ++i, y += yStep) {
    const std::uint32_t* s = src.Row(sy + y) + sx;
    if (self) {
      std::copy_n(s, w, tmp.data());
      s = tmp.data();
    }
    std::uint32_t* d = dst.RawRow(dy + y) + dx;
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

void SpriteBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& sheet, int mx, int my, int px, int py) {
  int mdx = dx, mdy = dy, mw = w, mh = h, msx = mx, msy = my;
  int pdx = dx, pdy = dy, pw = w, ph = h, psx = px, psy = py;
  // Each half is clipped on its own copy of the numbers, because mask and picture lie at different
  // places on the sheet and may meet its edges differently.
  const bool mask = ClipTransfer(dst, mdx, mdy, mw, mh, sheet, msx, msy);
  const bool picture = ClipTransfer(dst, pdx, pdy, pw, ph, sheet, psx, psy);
  if (!mask || !picture || mdx != pdx || mdy != pdy || mw != pw || mh != ph || &dst == &sheet) {
    // Cut differently by the sheet's edges: the two transfers one after the other.
    BitBlt(dst, dx, dy, w, h, sheet, mx, my, Rop::And);
    BitBlt(dst, dx, dy, w, h, sheet, px, py, Rop::Or);
    return;
  }
  dst.Drew(mdx, mdy, mdx + mw, mdy + mh);
  for (int y = 0; y < mh; ++y) {
    const std::uint32_t* m = sheet.Row(msy + y) + msx;
    const std::uint32_t* p = sheet.Row(psy + y) + psx;
    std::uint32_t* d = dst.RawRow(mdy + y) + mdx;
    // A white mask pixel with a black picture pixel keeps the background; a black mask pixel gives
    // way to the picture.
    for (int x = 0; x < mw; ++x) d[x] = (d[x] & m[x]) | p[x] | kOpaque;
  }
}

void BlendBlit(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h) {
  if (!ClipTransfer(dst, dx, dy, w, h, src, sx, sy)) return;
  dst.Drew(dx, dy, dx + w, dy + h);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* s = src.Row(sy + y) + sx;
    std::uint32_t* d = dst.RawRow(dy + y) + dx;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = s[x] >> 24;
      // The two ends of the alpha range skip the arithmetic: an opaque source pixel is copied as
      // it is, a clear one leaves the destination alone.
      if (a == 255) {
        d[x] = s[x];
        continue;
      }
      if (a == 0) continue;
      std::uint32_t out = kOpaque;
      for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t sc = (s[x] >> shift) & 255, dc = (d[x] >> shift) & 255;
        out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
      }
      d[x] = out;
    }
  }
}

void BlendPremultiplied(Surface& dst, int dx, int dy, const Surface& src) {
  int sx = 0, sy = 0, w = src.Width(), h = src.Height();
  if (!ClipTransfer(dst, dx, dy, w, h, src, sx, sy)) return;
  dst.Drew(dx, dy, dx + w, dy + h);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* s = src.Row(sy + y) + sx;
    std::uint32_t* d = dst.RawRow(dy + y) + dx;
    for (int x = 0; x < w; ++x) {
      // `keep` is the share of the lower pixel that stays; at 255 the source is clear and there is
      // nothing to add.
      const std::uint32_t p = s[x], keep = 255 - (p >> 24);
      if (keep == 255) continue;
      // Red and blue, then green, scaled by what the source leaves of the pixel below.
      const std::uint32_t rb = (((d[x] & 0xFF00FFu) * keep + 0x800080u) >> 8) & 0xFF00FFu;
      // The shift divides by 256 instead of 255, a little darker but with no division. It leaves
      // room for the sum: at alpha 1, white below becomes 253, and a premultiplied source adds at
      // most 1, so no channel spills into its neighbour.
      const std::uint32_t g = (((d[x] & 0x00FF00u) * keep + 0x008000u) >> 8) & 0x00FF00u;
      d[x] = kOpaque | ((p & 0xFFFFFFu) + rb + g);
    }
  }
}

namespace {
// Whether `n` pixels of two rows are the same (no early exit: the loop is vectorised).
bool SameRun(const std::uint32_t* a, const std::uint32_t* b, int n) {
  std::uint32_t diff = 0;
  for (int i = 0; i < n; ++i) diff |= a[i] ^ b[i];
  return diff == 0;
}
}  // namespace

void Surface::RestoreFrom(const Surface& clean) {
  if (clean.width_ != width_ || clean.height_ != height_) {
    BitBlt(*this, 0, 0, clean.width_, clean.height_, clean, 0, 0, Rop::Copy);
    return;
  }
  // The marks only tell what differs from the clean picture last restored; once that has another
  // generation, unmarked tiles may be out of date too.
  const bool whole = drawn_.all || drawn_.clean != clean.generation_;
  const int across = TilesAcross();
  for (int ty = 0; ty < TilesDown(); ++ty) {
    const int top = ty * kTileHeight, bottom = std::min(top + kTileHeight, height_);
    for (int tx = 0; tx < across;) {
      if (!whole && !drawn_.tiles[static_cast<std::size_t>(ty * across + tx)]) {
        ++tx;
        continue;
      }
      // A run of drawn tiles is copied a row at a time.
      int end = tx + 1;
      while (end < across && (whole || drawn_.tiles[static_cast<std::size_t>(ty * across + end)])) ++end;
      // The last tile may be cut short: a width of 70 has three tiles, the third ending at 70, not
      // 96.
      const int x0 = tx * kTileWidth, x1 = std::min(end * kTileWidth, width_);
      for (int y = top; y < bottom; ++y) {
        const std::uint32_t* from = clean.Row(y) + x0;
        std::uint32_t* to = RawRow(y) + x0;
        for (int x = 0; x < x1 - x0; ++x) to[x] = from[x] | kOpaque;
      }
      tx = end;
    }
  }
  // The pixels were written past the marks, so only now are the flags cleared and the clean
  // picture's generation noted for the next call.
  NewGeneration();
  drawn_.all = false;
  drawn_.tiles.assign(static_cast<std::size_t>(across) * TilesDown(), 0);
  drawn_.clean = clean.generation_;
}

void Surface::TakeFrame(Surface& next) {
  if (next.width_ != width_ || next.height_ != height_) {
    BitBlt(*this, 0, 0, next.width_, next.height_, next, 0, 0, Rop::Copy);
    return;
  }
  // Tile by tile, in bands of rows: a tile that differs in any row is changed, and
  // neighbouring changed tiles of a band make one area.
  const bool every = drawn_.all || next.drawn_.all || drawn_.clean != next.drawn_.clean;
  const int across = TilesAcross();
  std::vector<Rect> changed;
  for (int ty = 0; ty < TilesDown(); ++ty) {
    const int top = ty * kTileHeight, bottom = std::min(top + kTileHeight, height_);
    auto differs = [&](int tx) {
      const auto i = static_cast<std::size_t>(ty * across + tx);
      // A tile unmarked in both pictures still shows the same clean background in each, so it
      // needs no comparison.
      if (!every && !drawn_.tiles[i] && !next.drawn_.tiles[i]) return false;
      const int x = tx * kTileWidth, n = std::min(kTileWidth, width_ - x);
      for (int y = top; y < bottom; ++y)
        if (!SameRun(RawRow(y) + x, next.RawRow(y) + x, n)) return true;
      return false;
    };
    for (int tx = 0; tx < across;) {
      if (!differs(tx)) {
        ++tx;
        continue;
      }
      int end = tx + 1;
      while (end < across && differs(end)) ++end;
      // Runs are joined along a band only, so an area is at most 16 rows high.
      changed.push_back({tx * kTileWidth, top, std::min(end * kTileWidth, width_), bottom});
      tx = end;
    }
  }
  // Saved before NewGeneration replaces it, and stored after, since NewGeneration sets
  // changesFrom_ to 0. If the old generation was 12, ChangesSince(12) then returns the areas and
  // other values null.
  const std::uint64_t before = generation_;
  pixels_.swap(next.pixels_);
  // The marks follow their pixels, so the next RestoreFrom on `next` repairs what was drawn on the
  // picture it now holds.
  std::swap(drawn_, next.drawn_);
  next.NewGeneration();
  NewGeneration();
  changesFrom_ = before;
  changes_ = std::move(changed);
}

}  // namespace bastiron::platform
