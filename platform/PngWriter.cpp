/*
 * Writes a surface through libpng one row at a time as 8-bit RGB, without the pixels' top byte.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace bastiron::platform {

bool SavePng(const Surface& surface, const std::string& path) {
  if (surface.Empty()) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back here, where setjmp then returns nonzero, so a failed
  // write shares this cleanup; the partly written file stays on disk.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, surface.Width(), surface.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
  for (int y = 0; y < surface.Height(); ++y) {
    const std::uint32_t* src = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      // 0x00FF8040 becomes the bytes FF, 80, 40.
      row[3 * x] = static_cast<png_byte>(src[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may be written only now, so a full disk can show first here.
  return std::fclose(file) == 0;
}

}  // namespace bastiron::platform
