// The game's cursor reader: .cur files of every colour depth with their AND masks, 32-bit cursors
// with alpha, animated .ani cursors with rates and sequences, and damaged files that must be
// refused without harm.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CursorFile.h"

namespace bastiron::platform {
namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low byte first, as cursor and RIFF files store their numbers; U32 builds on this by
// writing its low half first.
void U16(Bytes& v, unsigned x) {
  v.push_back(x & 255);
  v.push_back((x >> 8) & 255);
}
void U32(Bytes& v, std::uint32_t x) {
  U16(v, x & 0xFFFF);
  U16(v, x >> 16);
}
// Copies exactly four characters without a terminator, so shorter tags must be padded, as in "seq
// ".
void Tag(Bytes& v, const char* t) { v.insert(v.end(), t, t + 4); }

// A w by h cursor of the given depth. Pixel (x, y) has palette index / colour `colour(x, y)`
// and is transparent where `hole(x, y)` (AND mask bit set).
template <typename Colour, typename Hole>
Bytes MakeCur(int w, int h, int bits, int hotX, int hotY, const std::vector<std::uint32_t>& palette, Colour colour,
              Hole hole) {
  // Rows are padded to whole 32-bit words. Sixteen pixels at 24 bits fill 48 bytes exactly, while
  // at 1 bit they need 2 bytes and take 4.
  const int xorStride = ((w * bits + 31) / 32) * 4, andStride = ((w + 31) / 32) * 4;
  Bytes dib;
  U32(dib, 40);
  U32(dib, w);
  // The height field covers the colour rows and the mask rows together, hence twice the visible
  // height.
  U32(dib, 2 * h);
  U16(dib, 1);
  U16(dib, bits);
  // These six zero fields complete the 40-byte header. One of them is the palette's colour count,
  // where zero means the full 2^bits entries, so an indexed cursor must pass a palette of that
  // length.
  for (int i = 0; i < 6; ++i) U32(dib, 0);
  for (auto c : palette) U32(dib, c);  // stored as B, G, R, 0
  // Rows are stored from the bottom up, in the colour data and again in the mask.
  for (int y = h - 1; y >= 0; --y) {
    Bytes row(xorStride, 0);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colour(x, y);
      // Below 8 bits the leftmost pixel takes the highest bits of its byte: at 1 bit, x = 1 is
      // shifted by 6; at 4 bits, even x goes into the upper half.
      switch (bits) {
        case 1: row[x / 8] |= (c & 1) << (7 - x % 8); break;
        case 4: row[x / 2] |= (c & 15) << (x % 2 ? 0 : 4); break;
        case 8: row[x] = c & 255; break;
        case 24: row[3 * x] = c & 255, row[3 * x + 1] = (c >> 8) & 255, row[3 * x + 2] = (c >> 16) & 255; break;
        case 32:
          row[4 * x] = c & 255, row[4 * x + 1] = (c >> 8) & 255, row[4 * x + 2] = (c >> 16) & 255,
                  row[4 * x + 3] = c >> 24;
          break;
      }
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  for (int y = h - 1; y >= 0; --y) {
    Bytes row(andStride, 0);
    for (int x = 0; x < w; ++x)
      if (hole(x, y)) row[x / 8] |= 0x80 >> (x % 8);
    dib.insert(dib.end(), row.begin(), row.end());
  }
  Bytes f;
  U16(f, 0);
  U16(f, 2);
  U16(f, 1);
  // Width and height have one byte each in the directory entry, so sizes above 255 do not fit as
  // they are.
  f.push_back(static_cast<unsigned char>(w));
  f.push_back(static_cast<unsigned char>(h));
  f.push_back(0);
  f.push_back(0);
  U16(f, hotX);
  U16(f, hotY);
  U32(f, static_cast<std::uint32_t>(dib.size()));
  // The image data starts after the 6-byte file header and this one 16-byte entry. The tests that
  // damage a header add their offsets to the same 22.
  U32(f, 22);
  f.insert(f.end(), dib.begin(), dib.end());
  return f;
}

// A 16 by 16 cursor whose left half is see-through and whose right half shows colour `c`.
Bytes HalfCursor(int bits) {
  std::vector<std::uint32_t> palette;
  std::uint32_t c = 0x00FF8040;  // orange, as 0x00RRGGBB
  // Indexed depths put the colour in palette entry 1 and then draw with index 1. The other depths
  // store the colour directly; at 32 bits its alpha byte is zero everywhere, so the mask decides
  // what shows.
  if (bits <= 8) {
    palette.assign(1u << bits, 0);
    palette[1] = c;
    c = 1;
  }
  return MakeCur(
      16, 16, bits, 3, 5, palette, [c](int, int) { return c; }, [](int x, int) { return x < 8; });
}

TEST(CursorFile, ReadsEveryColourDepthWithItsMask) {
  for (int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    auto cur = ParseCursorFile(HalfCursor(bits));
    ASSERT_TRUE(cur.has_value());
    ASSERT_EQ(cur->frames.size(), 1u);
    const auto& f = cur->frames[0];
    EXPECT_EQ(f.width, 16);
    EXPECT_EQ(f.height, 16);
    EXPECT_EQ(f.hotX, 3);
    EXPECT_EQ(f.hotY, 5);
    // Both samples lie in row 2, at x = 1 and x = 12, on either side of the mask's edge at x = 8.
    EXPECT_EQ(f.argb[2 * 16 + 1], 0u);            // left half: transparent
    EXPECT_EQ(f.argb[2 * 16 + 12], 0xFFFF8040u);  // right half: opaque orange
    EXPECT_EQ(cur->sequence, std::vector<int>{0});
  }
}

TEST(CursorFile, ThirtyTwoBitAlphaRulesAndIsUnpremultiplied) {
  // Top row half-transparent red (stored premultiplied), everything else opaque blue, no mask bits.
  auto bytes = MakeCur(
      8, 4, 32, 0, 0, {}, [](int, int y) { return y == 0 ? 0x80800000u : 0xFF0000FFu; },
      [](int, int) { return false; });
  auto cur = ParseCursorFile(bytes);
  ASSERT_TRUE(cur.has_value());
  const auto& f = cur->frames[0];
  // Red was stored as 0x80 under alpha 0x80, so undoing the multiplication gives 0x80 * 255 / 0x80
  // = 255. This also proves the row order, since the top row is written last.
  EXPECT_EQ(f.argb[0], 0x80FF0000u);
  EXPECT_EQ(f.argb[8 * 3 + 7], 0xFF0000FFu);
}

// With alpha zero in every pixel the picture would vanish if alpha were obeyed. The mask decides
// instead, clearing column 0 and making the rest opaque.
TEST(CursorFile, ThirtyTwoBitWithoutAlphaUsesTheMask) {
  auto bytes = MakeCur(
      8, 4, 32, 0, 0, {}, [](int, int) { return 0x0000FF00u; }, [](int x, int) { return x == 0; });
  auto cur = ParseCursorFile(bytes);
  ASSERT_TRUE(cur.has_value());
  EXPECT_EQ(cur->frames[0].argb[0], 0u);
  EXPECT_EQ(cur->frames[0].argb[1], 0xFF00FF00u);
}

// An animated cursor from .cur frames with optional rate and sequence chunks.
Bytes MakeAni(const std::vector<Bytes>& frames, const std::vector<std::uint32_t>& rates,
              const std::vector<std::uint32_t>& seq, std::uint32_t defaultRate, std::uint32_t flags) {
  auto chunk = [](Bytes& v, const char* tag, const Bytes& data) {
    Tag(v, tag);
    U32(v, static_cast<std::uint32_t>(data.size()));
    v.insert(v.end(), data.begin(), data.end());
    // Chunks start at even offsets, so odd data gets a filler byte that the size field does not
    // count.
    if (data.size() & 1) v.push_back(0);
  };
  Bytes header;
  // The header's first field is its own length: nine 32-bit fields, 36 bytes.
  U32(header, 36);
  U32(header, static_cast<std::uint32_t>(frames.size()));
  // The step count follows the sequence when there is one, as a sequence may show a frame more
  // than once.
  U32(header, static_cast<std::uint32_t>(seq.empty() ? frames.size() : seq.size()));
  for (int i = 0; i < 4; ++i) U32(header, 0);
  U32(header, defaultRate);
  // Flag 1 says the frames are cursor files and flag 2 that a sequence is present, so callers pass
  // 3 along with a sequence.
  U32(header, flags);
  Bytes body;
  Tag(body, "ACON");
  chunk(body, "anih", header);
  if (!rates.empty()) {
    Bytes r;
    for (auto x : rates) U32(r, x);
    chunk(body, "rate", r);
  }
  if (!seq.empty()) {
    Bytes s;
    for (auto x : seq) U32(s, x);
    chunk(body, "seq ", s);
  }
  // The list type goes in front of the frames and counts towards the LIST size, just as "ACON"
  // counts towards the RIFF size.
  Bytes list;
  Tag(list, "fram");
  for (const auto& f : frames) chunk(list, "icon", f);
  chunk(body, "LIST", list);
  Bytes file;
  chunk(file, "RIFF", body);
  return file;
}

struct AniCase {
  const char* what;
  std::vector<std::uint32_t> rates, seq;
  std::uint32_t defaultRate, flags;
  std::vector<int> sequence, delays;
};

TEST(CursorFile, AnimatedCursorsFollowTheirRatesAndSequence) {
  const Bytes a = HalfCursor(8), b = HalfCursor(24);
  // Rates are in sixtieths of a second: 3 gives 50 ms, 6 gives 100 and 30 gives 500. They belong
  // to steps, not frames, so the third case has three rates for two frames. A zero rate is treated
  // as one tick, 1000 / 60 rounded to 17.
  const AniCase cases[] = {
      {"frames in order at the default rate", {}, {}, 6, 1, {0, 1}, {100, 100}},
      {"rates per step", {3, 12}, {}, 6, 1, {0, 1}, {50, 200}},
      {"a sequence revisiting frames", {6, 6, 30}, {1, 0, 1}, 6, 3, {1, 0, 1}, {100, 100, 500}},
      {"a zero rate still moves on", {0, 0}, {}, 0, 1, {0, 1}, {17, 17}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto cur = ParseCursorFile(MakeAni({a, b}, c.rates, c.seq, c.defaultRate, c.flags));
    ASSERT_TRUE(cur.has_value());
    EXPECT_EQ(cur->frames.size(), 2u);
    EXPECT_EQ(cur->sequence, c.sequence);
    EXPECT_EQ(cur->delaysMs, c.delays);
  }
}

// Each binary case starts from a cursor that would be accepted and spoils one thing, so the
// refusal can be traced to that change.
TEST(CursorFile, RefusesWhatIsNotAUsableCursor) {
  Bytes png = HalfCursor(8);
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  // Overwrites the start of the bitmap header with the PNG signature, which is how a compressed
  // entry is recognised.
  std::copy(sig, sig + 8, png.begin() + 22);
  Bytes badDepth = HalfCursor(8);
  // Offset 14 of the bitmap header is the low byte of its colour depth.
  badDepth[22 + 14] = 16;
  Bytes huge = HalfCursor(8);
  // Sets the second byte of the width, turning 16 (0x0010) into 0x1010, or 4112.
  huge[22 + 5] = 0x10;  // width 4096
  Bytes outOfRange = MakeAni({HalfCursor(8)}, {}, {0, 3}, 6, 3);
  // The frame itself is sound here; only the flags, with bit 1 clear, say that it is not a cursor
  // file.
  Bytes rawFrames = MakeAni({HalfCursor(8)}, {}, {}, 6, 0);
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"PNG-compressed entry", png},
      {"16-bit colours", badDepth},
      {"picture too large", huge},
      {"sequence naming a missing frame", outOfRange},
      {"frames that are not cursors", rawFrames},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(ParseCursorFile(bytes).has_value()) << what;
}

// Damaged files: every truncation and many corrupted bytes are read without crashing, and a
// frame that comes back is always consistent.
TEST(CursorFile, SurvivesDamagedFiles) {
  const Bytes samples[] = {HalfCursor(1), HalfCursor(32),
                           MakeAni({HalfCursor(4), HalfCursor(24)}, {5, 7}, {1, 0}, 6, 3)};
  // A refusal counts as consistent, since damage need not leave anything to show. For a result
  // that is returned, every step must name an existing frame, the pixels must fill the frame
  // exactly and the hot spot must lie inside it.
  auto consistent = [](const std::optional<CursorAnimation>& c) {
    if (!c) return true;
    if (c->sequence.size() != c->delaysMs.size()) return false;
    for (int i : c->sequence)
      if (i < 0 || i >= static_cast<int>(c->frames.size())) return false;
    for (const auto& f : c->frames)
      if (f.argb.size() != static_cast<size_t>(f.width) * f.height || f.hotX < 0 || f.hotX >= f.width || f.hotY < 0 ||
          f.hotY >= f.height)
        return false;
    return true;
  };
  // A fixed start value makes every run damage the same bytes, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (const auto& sample : samples) {
    for (size_t n = 0; n < sample.size(); ++n)
      EXPECT_TRUE(consistent(ParseCursorFile(Bytes(sample.begin(), sample.begin() + n)))) << "cut at " << n;
    for (int round = 0; round < 3000; ++round) {
      Bytes b = sample;
      for (int k = 0; k < 4; ++k) {
        // The unsigned arithmetic wraps by design. Position and value come from the upper bits, as
        // the lowest bits of such a generator repeat quickly. Up to four bytes change per round,
        // fewer when positions coincide.
        seed = seed * 1664525u + 1013904223u;
        b[(seed >> 8) % b.size()] = static_cast<unsigned char>(seed >> 24);
      }
      EXPECT_TRUE(consistent(ParseCursorFile(b)));
    }
  }
}

}  // namespace
}  // namespace bastiron::platform
