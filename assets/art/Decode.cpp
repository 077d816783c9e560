/*
 * Turns PNG, JPEG or GIF bytes into one common form, a top-down array of 0xAARRGGBB words with
 * straight alpha. DecodePicture picks a decoder from the leading bytes, and each decoder reports
 * failure as an empty optional. JPEG errors travel by longjmp and GIF input comes through a read
 * callback, so those two need a helper struct each. DecodePictureFile loads a whole file into
 * memory before it decodes.
 */
#include "assets/art/Decode.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace bastiron::art {

namespace {

std::optional<DecodedPicture> DecodePng(std::span<const unsigned char> bytes) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return std::nullopt;
  img.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  DecodedPicture out;
  out.format = PictureFormat::Png;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  // One 32-bit word per pixel matches BGRA exactly, so the row stride of 0 below, meaning tightly
  // packed rows, fits this buffer.
  out.argb.resize(static_cast<size_t>(img.width) * img.height);
  if (!png_image_finish_read(&img, nullptr, out.argb.data(), 0, nullptr)) {
    png_image_free(&img);
    return std::nullopt;
  }
  return out;
}

// mgr must stay the first member: libjpeg hands back a pointer to it, and error_exit casts that
// pointer to the whole JpegError to reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// No object with a destructor lives in this frame: a decoding error jumps out of it.
bool DecodeJpegInto(std::span<const unsigned char> bytes, DecodedPicture& out, std::vector<unsigned char>& row) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  // Set before the first libjpeg call that can fail, because error_exit must not return. The pixel
  // buffers belong to DecodeJpeg, which frees them normally after the jump.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Has to sit between reading the header, which sets a default, and starting decompression. RGB
  // output fixes three bytes per pixel, the size row relies on.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  out.format = PictureFormat::Jpeg;
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  out.argb.resize(static_cast<size_t>(out.width) * out.height);
  row.resize(static_cast<size_t>(out.width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW r = row.data();
    // Taken before the read, since jpeg_read_scanlines advances output_scanline.
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, &r, 1);
    for (int x = 0; x < out.width; ++x)
      out.argb[static_cast<size_t>(y) * out.width + x] =
          0xFF000000u | (row[3 * x] << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

std::optional<DecodedPicture> DecodeJpeg(std::span<const unsigned char> bytes) {
  DecodedPicture out;
  std::vector<unsigned char> row;
  if (!DecodeJpegInto(bytes, out, row)) return std::nullopt;
  return out;
}

// Read cursor for giflib's callback; at never passes bytes.size(), so the subtraction there cannot
// wrap.
struct MemReader {
  std::span<const unsigned char> bytes;
  size_t at = 0;
};

std::optional<DecodedPicture> DecodeGif(std::span<const unsigned char> bytes) {
  MemReader reader{bytes};
  int err = 0;
  GifFileType* gif = DGifOpen(
      &reader,
      [](GifFileType* g, GifByteType* buf, int n) -> int {
        auto* r = static_cast<MemReader*>(g->UserData);
        // With 10 bytes left and 255 requested, this copies 10 and returns 10; at the end it
        // returns 0.
        size_t take = std::min<size_t>(static_cast<size_t>(n), r->bytes.size() - r->at);
        std::memcpy(buf, r->bytes.data() + r->at, take);
        r->at += take;
        return static_cast<int>(take);
      },
      &err);
  if (!gif) return std::nullopt;
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    DGifCloseFile(gif, &err);
    return std::nullopt;
  }
  const SavedImage& im = gif->SavedImages[0];
  // A frame's own palette wins over the global one. Both may be absent, and then the picture stays
  // fully transparent.
  const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
  GraphicsControlBlock gcb{};
  // Preset because a file without a graphics control block leaves gcb as it is; this value is
  // negative and matches no index.
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif, 0, &gcb);
  DecodedPicture out;
  out.format = PictureFormat::Gif;
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  // Starts transparent, as the first frame may cover just part of the screen.
  out.argb.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < im.ImageDesc.Height; ++y)
    for (int x = 0; x < im.ImageDesc.Width; ++x) {
      int tx = x + im.ImageDesc.Left, ty = y + im.ImageDesc.Top;
      if (tx >= out.width || ty >= out.height || !map) continue;
      int idx = im.RasterBits[static_cast<size_t>(y) * im.ImageDesc.Width + x];
      if (idx == gcb.TransparentColor || idx >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[idx];
      out.argb[static_cast<size_t>(ty) * out.width + tx] = 0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
    }
  DGifCloseFile(gif, &err);
  return out;
}

}  // namespace

// The size tests come first so that no byte past the end is read. "GIF8" matches both GIF87a and
// GIF89a.
std::optional<DecodedPicture> DecodePicture(std::span<const unsigned char> bytes) {
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
    return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes);
  if (bytes.size() >= 6 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return DecodeGif(bytes);
  return std::nullopt;
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::optional<DecodedPicture> DecodePictureFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (bytes.empty()) return std::nullopt;
  return DecodePicture(bytes);
}

}  // namespace bastiron::art
