/*
 * Serialises canvases into Windows cursor bytes, appending each field to a growing vector in
 * little-endian order. EncodeCur writes one complete cursor file, and EncodeAni wraps several of
 * them in RIFF chunks. Chunks are built from the inside out, because the length stands in front of
 * the data.
 */
#include "assets/art/CursorWriter.h"

#include <string_view>

namespace bastiron::art {

namespace {

void U16(std::vector<std::uint8_t>& v, unsigned x) {
  v.push_back(x & 255);
  v.push_back((x >> 8) & 255);
}
void U32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  U16(v, x & 0xFFFF);
  U16(v, x >> 16);
}
void Tag(std::vector<std::uint8_t>& v, std::string_view t) { v.insert(v.end(), t.begin(), t.end()); }
// The stored length leaves out the padding: 5 bytes of data are recorded as 5 but take up 6, since
// RIFF chunks start at even offsets.
void Chunk(std::vector<std::uint8_t>& v, std::string_view tag, const std::vector<std::uint8_t>& data) {
  Tag(v, tag);
  U32(v, static_cast<std::uint32_t>(data.size()));
  v.insert(v.end(), data.begin(), data.end());
  if (data.size() & 1) v.push_back(0);
}

}  // namespace

std::vector<std::uint8_t> EncodeCur(const CursorPicture& cursor) {
  const Canvas& c = *cursor.picture;
  const int w = c.Width(), h = c.Height();
  // Mask rows have one bit per pixel and are padded to whole 32-bit words: 32 pixels take 4 bytes,
  // 33 take 8.
  const int maskStride = ((w + 31) / 32) * 4;
  const std::uint32_t xorSize = static_cast<std::uint32_t>(w) * h * 4;
  const std::uint32_t andSize = static_cast<std::uint32_t>(maskStride) * h;
  std::vector<std::uint8_t> v;
  // Directory with one entry.
  U16(v, 0);
  U16(v, 2);
  U16(v, 1);
  // One byte cannot hold 256, so the format writes that size as 0.
  v.push_back(static_cast<std::uint8_t>(w >= 256 ? 0 : w));
  v.push_back(static_cast<std::uint8_t>(h >= 256 ? 0 : h));
  v.push_back(0);
  v.push_back(0);
  // A cursor entry keeps its hot spot in the two fields where an icon entry has planes and bit
  // count.
  U16(v, cursor.hotX);
  U16(v, cursor.hotY);
  // Bytes after the directory; for 32 by 32 this is 40 + 4096 + 128 = 4264. They start at offset
  // 22, after a header of 6 and an entry of 16.
  U32(v, 40 + xorSize + andSize);
  U32(v, 22);
  // Bitmap header: the height counts the colour picture and the mask.
  U32(v, 40);
  U32(v, w);
  U32(v, 2 * h);
  U16(v, 1);
  U16(v, 32);
  U32(v, 0);
  U32(v, xorSize + andSize);
  U32(v, 0);
  U32(v, 0);
  U32(v, 0);
  U32(v, 0);
  c.Flush();
  // Rows go bottom to top, as a bitmap with positive height requires; the mask below follows the
  // same order.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = c.Row(y)[x];  // premultiplied ARGB, which is what cursor DIBs hold
      v.push_back(p & 255);
      v.push_back((p >> 8) & 255);
      v.push_back((p >> 16) & 255);
      v.push_back(p >> 24);
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskStride, 0);
    // The leftmost pixel is the highest bit, so x 10 sets 0x20 in byte 1. A set bit marks a pixel
    // less than half opaque.
    for (int x = 0; x < w; ++x)
      if ((c.Row(y)[x] >> 24) < 128) row[x / 8] |= 0x80 >> (x % 8);
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

// jiffies needs an entry for each step of sequence, and sequence values must be valid indexes into
// frames.
std::vector<std::uint8_t> EncodeAni(const std::vector<CursorPicture>& frames, const std::vector<int>& sequence,
                                    const std::vector<int>& jiffies) {
  std::vector<std::uint8_t> header;
  // The header's own size: nine 32-bit fields.
  U32(header, 36);
  U32(header, static_cast<std::uint32_t>(frames.size()));
  U32(header, static_cast<std::uint32_t>(sequence.size()));
  for (int i = 0; i < 4; ++i) U32(header, 0);  // width, height, bit count, planes: taken from the frames
  U32(header, jiffies.empty() ? 6 : jiffies[0]);
  U32(header, 1 | 2);  // frames are cursor files; a sequence is given
  std::vector<std::uint8_t> rate, seq;
  for (size_t i = 0; i < sequence.size(); ++i) {
    U32(rate, jiffies[i]);
    U32(seq, sequence[i]);
  }
  std::vector<std::uint8_t> fram;
  Tag(fram, "fram");
  for (const auto& f : frames) Chunk(fram, "icon", EncodeCur(f));

  std::vector<std::uint8_t> body;
  // The form type belongs to the RIFF data, so it goes in first and counts towards the length.
  Tag(body, "ACON");
  Chunk(body, "anih", header);
  Chunk(body, "rate", rate);
  Chunk(body, "seq ", seq);
  Chunk(body, "LIST", fram);
  std::vector<std::uint8_t> file;
  Chunk(file, "RIFF", body);
  return file;
}

}  // namespace bastiron::art
