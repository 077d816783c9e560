/*
 * Reads a still or animated Windows cursor from memory into straight ARGB frames, an order in
 * which to play them and a delay for each step. The entry point at the end tells the two formats
 * apart. A still file has one directory entry chosen and its bitmap decoded, while an animated one
 * is walked chunk by chunk, each embedded icon taking that same path. Offsets and sizes from the
 * file are checked against the buffer before the data they describe is read, and an unusable
 * picture gives an empty result.
 */
#include "platform/CursorFile.h"

#include <algorithm>
#include <cstring>

namespace bastiron::platform {

namespace {

// Limits that keep a damaged or hostile file from costing much: the game's cursors are 32 by 32
// and have a handful of frames.
constexpr int kMaxSide = 256;
constexpr std::uint32_t kMaxFrames = 256;
constexpr std::uint32_t kMaxSteps = 4096;
constexpr int kDefaultJiffies = 10;

using Bytes = std::span<const unsigned char>;

// U16 and U32 read little-endian values without a bounds check, so callers must have established
// the range first, usually with Has.
std::uint16_t U16(Bytes b, size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint32_t U32(Bytes b, size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// Subtracting only after `at` is known to fit keeps a huge `at` or `n` from wrapping round and
// passing the test.
bool Has(Bytes b, size_t at, size_t n) { return at <= b.size() && n <= b.size() - at; }
bool TagIs(Bytes b, size_t at, const char* tag) { return Has(b, at, 4) && std::memcmp(b.data() + at, tag, 4) == 0; }

// One device-independent bitmap of a cursor or icon entry: colour picture then AND mask, both
// bottom-up. Returns false when the picture is unusable.
bool DecodeDib(Bytes dib, CursorFrame& frame) {
  if (!Has(dib, 0, 40)) return false;
  const std::uint32_t headerSize = U32(dib, 0);
  if (headerSize < 40 || headerSize > dib.size()) return false;
  const std::int32_t width = static_cast<std::int32_t>(U32(dib, 4));
  const std::int32_t fullHeight = static_cast<std::int32_t>(U32(dib, 8));
  const int bitCount = U16(dib, 14);
  const std::uint32_t compression = U32(dib, 16);
  std::uint32_t colorsUsed = U32(dib, 32);
  if (compression != 0) return false;  // only plain RGB bitmaps (PNG entries and RLE are refused)
  if (width <= 0 || width > kMaxSide || fullHeight <= 0 || fullHeight > 2 * kMaxSide) return false;
  // The stored height covers the colour picture and the mask together, so 64 means a cursor 32
  // pixels high. A stored height of 1 leaves nothing and is refused below.
  const int height = fullHeight / 2;
  if (height <= 0) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return false;

  size_t at = headerSize;
  std::uint32_t palette[256] = {};
  if (bitCount <= 8) {
    const std::uint32_t maxColors = 1u << bitCount;
    // Zero means a full palette. With fewer stored colours the remaining entries stay 0, and the
    // mask pass turns them into opaque black unless masked, so no pixel index can leave the table.
    if (colorsUsed == 0 || colorsUsed > maxColors) colorsUsed = maxColors;
    if (!Has(dib, at, colorsUsed * 4)) return false;
    for (std::uint32_t i = 0; i < colorsUsed; ++i)
      palette[i] = 0xFF000000u | (dib[at + 4 * i + 2] << 16) | (dib[at + 4 * i + 1] << 8) | dib[at + 4 * i];
    at += colorsUsed * 4;
  }
  // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, which take 16 bytes. The mask
  // has its own stride, at one bit per pixel.
  const size_t xorStride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
  const size_t andStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  if (!Has(dib, at, xorStride * height)) return false;
  const size_t xorAt = at;
  const size_t andAt = at + xorStride * height;
  // A 32-bit picture may come without a mask; every other depth needs one.
  const bool hasMask = Has(dib, andAt, andStride * height);
  if (!hasMask && bitCount != 32) return false;

  // The frame is touched only from here on, after every check that can refuse the bitmap.
  frame.width = width;
  frame.height = height;
  frame.argb.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int row = 0; row < height; ++row) {
    const size_t src = xorAt + static_cast<size_t>(row) * xorStride;
    // Rows are stored bottom-up, so row 0 of the file lands in the last row of the frame.
    std::uint32_t* dst = frame.argb.data() + static_cast<size_t>(height - 1 - row) * width;
    for (int x = 0; x < width; ++x) {
      std::uint32_t px = 0;
      switch (bitCount) {
        // The leftmost pixel sits in the highest bit, and for 4-bit pictures in the high half of
        // the byte.
        case 1: px = palette[(dib[src + x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: px = palette[(dib[src + x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: px = palette[dib[src + x]]; break;
        case 24:
          px = 0xFF000000u | (dib[src + 3 * x + 2] << 16) | (dib[src + 3 * x + 1] << 8) | dib[src + 3 * x];
          break;
        case 32: {
          const size_t p = src + 4 * static_cast<size_t>(x);
          px = (static_cast<std::uint32_t>(dib[p + 3]) << 24) | (dib[p + 2] << 16) | (dib[p + 1] << 8) | dib[p];
          // One nonzero alpha byte is enough to make the whole picture use its alpha channel. If
          // all are zero, the mask decides instead, as otherwise the cursor would be invisible.
          if (dib[p + 3] != 0) anyAlpha = true;
          break;
        }
      }
      dst[x] = px;
    }
  }
  if (bitCount == 32 && anyAlpha) {
    // The alpha channel rules; colours are stored premultiplied, the frame holds them straight.
    for (auto& px : frame.argb) {
      const std::uint32_t a = px >> 24;
      if (a == 0) {
        px = 0;
      } else if (a < 255) {
        // Undoes the premultiplication with rounding: a colour of 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. The cap holds colours larger than their alpha to 255.
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        px = (a << 24) | (un((px >> 16) & 255) << 16) | (un((px >> 8) & 255) << 8) | un(px & 255);
      }
    }
    return true;
  }
  for (int row = 0; row < height; ++row) {
    const size_t src = andAt + static_cast<size_t>(row) * andStride;
    std::uint32_t* dst = frame.argb.data() + static_cast<size_t>(height - 1 - row) * width;
    for (int x = 0; x < width; ++x) {
      // A set mask bit clears the pixel whatever its colour. A 32-bit picture with neither alpha
      // nor mask comes out fully opaque.
      const bool transparent = hasMask && ((dib[src + x / 8] >> (7 - x % 8)) & 1);
      dst[x] = transparent ? 0u : (dst[x] | 0xFF000000u);
    }
  }
  return true;
}

// A .cur (or .ico) file: the directory and its best entry (the one nearest 32 by 32).
std::optional<CursorFrame> ParseCur(Bytes b) {
  if (!Has(b, 0, 6) || U16(b, 0) != 0) return std::nullopt;
  const int type = U16(b, 2);
  const int count = U16(b, 4);
  if ((type != 1 && type != 2) || count == 0 || !Has(b, 6, static_cast<size_t>(count) * 16)) return std::nullopt;
  int best = -1, bestScore = 1 << 30;
  for (int i = 0; i < count; ++i) {
    const size_t e = 6 + 16 * static_cast<size_t>(i);
    // A width byte of 0 stands for 256, which does not fit in a byte.
    const int w = b[e] ? b[e] : 256;
    const int score = std::abs(w - 32);
    // The strict comparison keeps the first entry on a tie, so of widths 16 and 48 the earlier one
    // wins. Height and colour depth play no part.
    if (score < bestScore) best = i, bestScore = score;
  }
  const size_t e = 6 + 16 * static_cast<size_t>(best);
  const std::uint32_t size = U32(b, e + 8), offset = U32(b, e + 12);
  if (!Has(b, offset, size)) return std::nullopt;
  Bytes dib = b.subspan(offset, size);
  if (Has(dib, 0, 8) && dib[0] == 0x89 && dib[1] == 'P' && dib[2] == 'N' && dib[3] == 'G') return std::nullopt;
  CursorFrame frame;
  if (!DecodeDib(dib, frame)) return std::nullopt;
  if (type == 2) {
    // Only cursors carry a hot spot in their directory entry; for icons the centre is used. The
    // clamp keeps the spot inside the picture.
    frame.hotX = std::min<int>(U16(b, e + 4), frame.width - 1);
    frame.hotY = std::min<int>(U16(b, e + 6), frame.height - 1);
  } else {
    frame.hotX = frame.width / 2;
    frame.hotY = frame.height / 2;
  }
  return frame;
}

int JiffiesToMs(std::uint32_t jiffies) {
  if (jiffies == 0) jiffies = 1;
  jiffies = std::min<std::uint32_t>(jiffies, 60 * 60);  // at most a minute per step
  // A jiffy is a sixtieth of a second, and adding 30 rounds to the nearest millisecond: 10 give
  // 10030 / 60 = 167. The cap above also keeps the product within 32 bits.
  return static_cast<int>((jiffies * 1000 + 30) / 60);
}

// A RIFF "ACON" animated cursor.
std::optional<CursorAnimation> ParseAni(Bytes b) {
  const size_t riffSize = U32(b, 4);
  // The RIFF size leaves out its own 8-byte header. One larger than the file is cut back to the
  // file's end: in 100 bytes, both 92 and 500 give 100.
  const size_t end = std::min(b.size(), riffSize > b.size() - 8 ? b.size() : riffSize + 8);
  bool haveHeader = false;
  std::uint32_t frameCount = 0, stepCount = 0, defaultRate = kDefaultJiffies, flags = 0;
  std::vector<std::uint32_t> rates, sequence;
  CursorAnimation anim;

  size_t at = 12;
  while (Has(b, at, 8) && at + 8 <= end) {
    const std::uint32_t size = U32(b, at + 4);
    const size_t data = at + 8;
    if (!Has(b, data, size) || data + size > end) break;
    if (TagIs(b, at, "anih") && size >= 36) {
      haveHeader = true;
      frameCount = U32(b, data + 4);
      stepCount = U32(b, data + 8);
      defaultRate = U32(b, data + 28);
      flags = U32(b, data + 32);
    } else if (TagIs(b, at, "rate")) {
      rates.clear();
      for (size_t i = 0; i + 4 <= size && rates.size() < kMaxSteps; i += 4) rates.push_back(U32(b, data + i));
    } else if (TagIs(b, at, "seq ")) {
      sequence.clear();
      for (size_t i = 0; i + 4 <= size && sequence.size() < kMaxSteps; i += 4) sequence.push_back(U32(b, data + i));
    } else if (TagIs(b, at, "LIST") && size >= 4 && TagIs(b, data, "fram")) {
      size_t f = data + 4;
      const size_t listEnd = data + size;
      while (f + 8 <= listEnd && anim.frames.size() < kMaxFrames) {
        const std::uint32_t fsize = U32(b, f + 4);
        // The loop condition guarantees f + 8 <= listEnd, so this subtraction cannot wrap.
        if (fsize > listEnd - (f + 8)) break;
        if (TagIs(b, f, "icon")) {
          auto frame = ParseCur(b.subspan(f + 8, fsize));
          // One unreadable frame refuses the whole animation, since skipping it would shift the
          // frame numbers the sequence refers to.
          if (!frame) return std::nullopt;
          anim.frames.push_back(std::move(*frame));
        }
        f += 8 + static_cast<size_t>(fsize) + (fsize & 1);
      }
    }
    // Chunks start on even offsets, so an odd size is followed by one padding byte.
    at = data + static_cast<size_t>(size) + (size & 1);
  }
  // Bit 0 of the flags says that the frames are icons or cursors; raw bitmap frames are not
  // supported.
  if (!haveHeader || !(flags & 1) || anim.frames.empty()) return std::nullopt;
  // The header's count can only drop surplus frames. This must come before the sequence check,
  // which tests indexes against the frames that remain.
  if (frameCount != 0 && frameCount < anim.frames.size()) anim.frames.resize(frameCount);

  const size_t frames = anim.frames.size();
  // Bit 1 announces a sequence chunk. Without it, or with an empty sequence, the frames play once
  // each in file order, even if a sequence was read.
  if ((flags & 2) && !sequence.empty()) {
    for (std::uint32_t idx : sequence)
      if (idx >= frames) return std::nullopt;
  } else {
    sequence.clear();
    for (size_t i = 0; i < frames; ++i) sequence.push_back(static_cast<std::uint32_t>(i));
  }
  if (stepCount != 0 && stepCount < sequence.size()) sequence.resize(stepCount);
  for (size_t i = 0; i < sequence.size(); ++i) {
    anim.sequence.push_back(static_cast<int>(sequence[i]));
    // Steps beyond the end of the rate list use the header's default rate.
    anim.delaysMs.push_back(JiffiesToMs(i < rates.size() ? rates[i] : defaultRate));
  }
  return anim;
}

}  // namespace

std::optional<CursorAnimation> ParseCursorFile(std::span<const unsigned char> bytes) {
  if (Has(bytes, 0, 12) && TagIs(bytes, 0, "RIFF") && TagIs(bytes, 8, "ACON")) return ParseAni(bytes);
  auto frame = ParseCur(bytes);
  if (!frame) return std::nullopt;
  CursorAnimation anim;
  anim.frames.push_back(std::move(*frame));
  anim.sequence.push_back(0);
  // A delay of 0 occurs only for a still cursor, as JiffiesToMs gives at least 17.
  anim.delaysMs.push_back(0);
  return anim;
}

}  // namespace bastiron::platform
