/*
 * Writes a Canvas out as PNG, JPEG or GIF, creating the parent folders first. The canvas holds
 * premultiplied 0xAARRGGBB words, so dropping the alpha byte yields the picture composed on black;
 * Rgb8 does this for JPEG and for the GIF quantizer, and WritePng does it row by row. GIF takes
 * more steps: quantize to a palette, mark transparent pixels, then emit screen, control block and
 * image in that order. Failures to open the output are thrown as runtime_error.
 */
#include "assets/art/Encode.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace bastiron::art {

namespace {

// Returns packed RGB with no padding between rows; WriteJpeg and Quantize both index it on that
// assumption.
std::vector<std::uint8_t> Rgb8(const Canvas& c) {
  c.Flush();
  std::vector<std::uint8_t> out(static_cast<size_t>(c.Width()) * c.Height() * 3);
  size_t i = 0;
  for (int y = 0; y < c.Height(); ++y) {
    const std::uint32_t* row = c.Row(y);
    for (int x = 0; x < c.Width(); ++x) {
      // For example, half-transparent white is stored as 0x80808080 and comes out as 128, 128,
      // 128.
      std::uint32_t p = row[x];  // premultiplied = composed on black
      out[i++] = (p >> 16) & 255;
      out[i++] = (p >> 8) & 255;
      out[i++] = p & 255;
    }
  }
  return out;
}

void WritePng(const Canvas& c, const std::string& path, bool alpha) {
  MakeParentDirs(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng's default error handler jumps back here, where the library state and the file are
  // released before the exception is thrown.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error("png error " + path);
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, c.Width(), c.Height(), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  c.Flush();
  // Sized for RGBA; without alpha just the first three bytes per pixel are filled and libpng reads
  // no further.
  std::vector<std::uint8_t> row(static_cast<size_t>(c.Width()) * 4);
  for (int y = 0; y < c.Height(); ++y) {
    size_t i = 0;
    for (int x = 0; x < c.Width(); ++x) {
      int r, g, b, a;
      if (alpha) {
        // RGBA PNG stores straight alpha, so the colour comes from Get and not from the
        // premultiplied word.
        c.Get(x, y, r, g, b, a);
      } else {
        std::uint32_t p = c.Row(y)[x];
        r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255, a = 255;
      }
      row[i++] = static_cast<std::uint8_t>(r);
      row[i++] = static_cast<std::uint8_t>(g);
      row[i++] = static_cast<std::uint8_t>(b);
      if (alpha) row[i++] = static_cast<std::uint8_t>(a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// Quantizes a picture to at most `colors` palette entries.
void Quantize(const Canvas& c, int colors, std::vector<GifByteType>& indices, ColorMapObject*& map) {
  auto rgb = Rgb8(c);
  size_t n = static_cast<size_t>(c.Width()) * c.Height();
  std::vector<GifByteType> r(n), g(n), b(n);
  // The quantizer wants red, green and blue as separate planes.
  for (size_t i = 0; i < n; ++i) r[i] = rgb[3 * i], g[i] = rgb[3 * i + 1], b[i] = rgb[3 * i + 2];
  indices.assign(n, 0);
  std::vector<GifColorType> palette(256);
  // In: the most colours allowed. Out: the number really used, which the palette loop below
  // depends on.
  int size = colors;
  if (GifQuantizeBuffer(c.Width(), c.Height(), &size, r.data(), g.data(), b.data(), indices.data(), palette.data()) ==
      GIF_ERROR)
    throw std::runtime_error("gif quantize failed");
  // GIF palettes need a power-of-two size, and WriteGif may write to entry 255, so the map has 256
  // entries whatever the count; unused ones are black. The caller frees it.
  map = GifMakeMapObject(256, nullptr);
  for (int i = 0; i < 256; ++i) map->Colors[i] = i < size ? palette[i] : GifColorType{0, 0, 0};
}

// Writes one non-interlaced frame covering the whole screen. A null local map makes readers use
// the global palette.
void PutImage(GifFileType* gif, const Canvas& c, const std::vector<GifByteType>& idx, ColorMapObject* local) {
  if (EGifPutImageDesc(gif, 0, 0, c.Width(), c.Height(), false, local) == GIF_ERROR)
    throw std::runtime_error("gif image");
  for (int y = 0; y < c.Height(); ++y)
    if (EGifPutLine(gif, const_cast<GifByteType*>(idx.data() + static_cast<size_t>(y) * c.Width()), c.Width()) ==
        GIF_ERROR)
      throw std::runtime_error("gif line");
}

// The control block applies to the image that follows it, so this must run after the screen
// descriptor and before PutImage.
void PutControl(GifFileType* gif, int transparentIndex) {
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = 0;
  gcb.TransparentColor = transparentIndex;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
}

}  // namespace

void MakeParentDirs(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name such as "a.png" has an empty parent, which create_directories would not
  // accept. Folders that already exist are fine.
  if (!parent.empty()) std::filesystem::create_directories(parent);
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  MakeParentDirs(path);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends up here, since writing to an unopened stream leaves it in a failed
  // state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WritePngRgb(const Canvas& c, const std::string& path) { WritePng(c, path, false); }
void WritePngRgba(const Canvas& c, const std::string& path) { WritePng(c, path, true); }

void WriteJpeg(const Canvas& c, const std::string& path, int quality) {
  MakeParentDirs(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = c.Width();
  cinfo.image_height = c.Height();
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Reads in_color_space, so that is set above. It also resets quality and sampling factors, so
  // those are set afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Computes Huffman tables for this picture: a smaller file with the same pixels.
  cinfo.optimize_coding = TRUE;
  // Full colour resolution: thin coloured lines and star points survive.
  for (int i = 0; i < cinfo.num_components; ++i)
    cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  auto rgb = Rgb8(c);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.next_scanline) * c.Width() * 3;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

void WriteGif(const Canvas& c, const std::string& path, bool transparent, Rgb keyColor) {
  MakeParentDirs(path);
  std::vector<GifByteType> idx;
  ColorMapObject* map = nullptr;
  // Asking for 255 colours keeps the indices within 0 to 254, leaving entry 255 free for the
  // transparent key.
  Quantize(c, transparent ? 255 : 256, idx, map);
  int key = -1;
  if (transparent) {
    key = 255;
    // Channels run from 0 to 1 and are truncated: 0.5 gives 127.
    map->Colors[255] =
        GifColorType{static_cast<GifByteType>(keyColor.r * 255), static_cast<GifByteType>(keyColor.g * 255),
                     static_cast<GifByteType>(keyColor.b * 255)};
    c.Flush();
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x)
        if ((c.Row(y)[x] >> 24) < 128) idx[static_cast<size_t>(y) * c.Width() + x] = 255;
  }
  int err = 0;
  // Opened here rather than by giflib, which would make the file readable by its owner only:
  // the data folders are installed for every player.
  std::filesystem::remove(path);
  // The mode counts only when a file is created, hence the removal above. The process umask still
  // applies: 022 turns 0666 into 0644.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  GifFileType* gif = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &err);
  if (!gif) {
    // Once giflib has accepted the descriptor, EGifCloseFile closes it; it is closed here just
    // when that did not happen.
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot write " + path);
  }
  // Selects GIF89a, which the graphics control block requires. It must precede the screen
  // descriptor, which writes the header.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, c.Width(), c.Height(), 8, 0, map);
  if (transparent) PutControl(gif, key);
  PutImage(gif, c, idx, nullptr);
  EGifCloseFile(gif, &err);
  // giflib made its own copy of the map for the screen descriptor, so this one is still ours to
  // free.
  GifFreeMapObject(map);
}

}  // namespace bastiron::art
