/*
 * Stands in for a real media layer: pictures load as null, and text gets a size computed from the
 * font alone with zero coverage, so layout code still has measurements to work with.
 */
#include "platform/headless/NullMedia.h"

#include <algorithm>
#include <cmath>

namespace bastiron::platform {
namespace {

class NullMedia final : public Media {
 public:
  std::shared_ptr<Surface> LoadPicture(const std::string&) override { return nullptr; }
  std::shared_ptr<Surface> LoadPicture(std::span<const unsigned char>) override { return nullptr; }
  TextImage RenderText(const Font& font, std::string_view text) override {
    TextImage image;
    image.width = TextWidth(font, text);
    image.height = LineHeight(font);
    // With a font size of 12 the line is 16 high, the ascent 12, and "abc" 24 wide.
    image.ascent = image.height * 4 / 5;
    image.coverage.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    return image;
  }
  // Every character takes a cell half as wide as the font's height.
  int TextWidth(const Font& font, std::string_view text) override {
    return static_cast<int>(text.size()) * (LineHeight(font) / 2);
  }
  int LineHeight(const Font& font) override { return std::max(1, static_cast<int>(std::lround(font.size * 4 / 3))); }
  // Zero makes HeadlessBackend fall back to its default sound length.
  int SoundLengthMs(const std::string&) override { return 0; }
};

}  // namespace

std::unique_ptr<Media> CreateNullMedia() { return std::make_unique<NullMedia>(); }

}  // namespace bastiron::platform
