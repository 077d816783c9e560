// Picture decoding, text rasterising and sound lengths on SDL2_image, SDL2_ttf and SDL2_mixer.
// (First stand-in: reads nothing. Replaced by the real implementation.)
#include "shell/platform/Media.h"

namespace bastiron::platform {
namespace {
class NullMedia final : public Media {
 public:
  std::shared_ptr<Surface> LoadPicture(const std::string&) override { return nullptr; }
  std::shared_ptr<Surface> LoadPicture(std::span<const unsigned char>) override { return nullptr; }
  TextImage RenderText(const Font&, std::string_view) override { return {}; }
  int TextWidth(const Font& font, std::string_view text) override { return static_cast<int>(text.size() * font.size); }
  int LineHeight(const Font& font) override { return static_cast<int>(font.size * 1.6); }
  int SoundLengthMs(const std::string&) override { return 0; }
};
}  // namespace
std::unique_ptr<Media> CreateMedia() { return std::make_unique<NullMedia>(); }
}  // namespace bastiron::platform
