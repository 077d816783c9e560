// Picture decoding, text rasterising and sound lengths on SDL2_image, SDL2_ttf and
// fontconfig. Needs no window: the headless back end uses it as well.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Media.h"
#include "platform/sdl/SdlMediaFonts.h"

namespace bastiron::platform {
namespace {

// Copies a decoded picture into a surface of 0xAARRGGBB pixels; a GIF's transparent
// colour (a colour key) becomes alpha 0 in the conversion.
std::shared_ptr<Surface> ToSurface(SDL_Surface* decoded) {
  if (!decoded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return nullptr;
  auto surface = std::make_shared<Surface>(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(surface->Row(y),
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return surface;
}

class SdlMedia final : public Media {
 public:
  SdlMedia() { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); }
  ~SdlMedia() override = default;

  using Media::LoadPicture;

  std::shared_ptr<Surface> LoadPicture(std::span<const unsigned char> bytes) override {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    return ToSurface(IMG_Load_RW(rw, 1));
  }

  TextImage RenderText(const Font& font, std::string_view text) override { return fonts_.Render(font, text); }
  int TextWidth(const Font& font, std::string_view text) override { return fonts_.Width(font, text); }
  int LineHeight(const Font& font) override { return fonts_.LineHeight(font); }

 private:
  sdl::FontBook fonts_;
};

}  // namespace

std::unique_ptr<Media> CreateMedia() { return std::make_unique<SdlMedia>(); }

}  // namespace bastiron::platform
