// Writes the game's built-in icon (drawn at 256 by 256) as PNG files for the desktop, one per
// size asked for, scaled down with cairo's best filter: WriteIcon <folder> <size>...
// makes <folder>/<size>x<size>/apps/bastiron.png.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "assets/BuiltinArt.h"

namespace {

// A cursor over the PNG bytes. cairo asks for the image in many small reads, so the position has
// to outlive each ReadPng call.
struct PngSource {
  std::span<const unsigned char> bytes;
  std::size_t at = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* src = static_cast<PngSource*>(closure);
  // Compares with what is left; at never passes the size, so the subtraction cannot wrap. With 10
  // bytes left, a request for 12 fails and copies nothing.
  if (src->bytes.size() - src->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, src->bytes.data() + src->at, length);
  src->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <icons folder> <size>...\n", argv[0]);
    return 2;
  }
  PngSource source{bastiron::assets::BuiltinPicture("Icon")};
  if (source.bytes.empty()) {
    std::fprintf(stderr, "%s: the program has no built-in icon\n", argv[0]);
    return 1;
  }
  cairo_surface_t* icon = cairo_image_surface_create_from_png_stream(ReadPng, &source);
  // cairo reports a failed decode through the surface's status, not through a null pointer.
  if (cairo_surface_status(icon) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: the built-in icon cannot be read\n", argv[0]);
    return 1;
  }
  const int drawn = cairo_image_surface_get_width(icon);
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    // Text without a leading number becomes 0 and is refused here too. This ends the run at once,
    // leaving earlier sizes written, while a failed write only sets status and goes on.
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "%s: no icon size %s\n", argv[0], argv[i]);
      return 2;
    }
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / dims / "apps";
    std::filesystem::create_directories(folder);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(out);
    // From 256 to 64 the factor is 0.25; the casts prevent an integer division giving 0. The scale
    // must come before the source is set, because cairo fixes a source to the scale then in force.
    cairo_scale(cr, static_cast<double>(size) / drawn, static_cast<double>(size) / drawn);
    cairo_set_source_surface(cr, icon, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::string path = (folder / "bastiron.png").string();
    if (cairo_surface_write_to_png(out, path.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      status = 1;
    }
    cairo_surface_destroy(out);
  }
  cairo_surface_destroy(icon);
  return status;
}
