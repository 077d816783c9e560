#pragma once
// Decoding of pictures and rasterising of text, shared by both back ends.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Surface.h"

namespace bastiron::platform {

// A run of text rendered as coverage (0..255 per pixel).
struct TextImage {
  int width = 0, height = 0;
  int ascent = 0;
  std::vector<std::uint8_t> coverage;
};

class Media {
 public:
  virtual ~Media() = default;
  // JPEG, GIF or PNG from a file or from memory; nullptr when it cannot be read. The file is
  // read whole (within the picture size cap) and decoded as from memory.
  virtual std::shared_ptr<Surface> LoadPicture(const std::string& path);
  virtual std::shared_ptr<Surface> LoadPicture(std::span<const unsigned char> bytes) = 0;
  // Text in the given font (UTF-8); fonts are found by family name.
  virtual TextImage RenderText(const Font& font, std::string_view text) = 0;
  virtual int TextWidth(const Font& font, std::string_view text) = 0;
  virtual int LineHeight(const Font& font) = 0;
  // Length of a sound file in milliseconds from its WAVE header, 0 when it cannot be read.
  virtual int SoundLengthMs(const std::string& path);
};

// The media implementation of this build (SDL2_image, SDL2_ttf with fontconfig).
std::unique_ptr<Media> CreateMedia();

}  // namespace bastiron::platform
