// Text for the game's windows: the faces' files (FindFontFile), rasterised by SDL2_ttf.
#include "platform/sdl/SdlMediaFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Strings.h"

namespace bastiron::platform::sdl {
namespace {

// Splits UTF-8 text into what one line of a label shows: line breaks are the compositor's business.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Breaks are dropped without a space in their place: "a\r\nb" becomes "ab".
  for (char c : text)
    if (c != '\r' && c != '\n') out.push_back(c);
  return out;
}

}  // namespace

// At 96 dpi, 8 points give 10.67 and so 11 pixels, 10 points give 13. A size of zero or below
// still gives 1.
int PointsToPixels(double points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

FontBook::~FontBook() {
  // The fonts go first, since SDL2_ttf must still be up when they are closed.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* FontBook::Open(const Font& font) {
  if (!ttfReady_) {
    // A failed start of SDL2_ttf is final for this book: every later call ends here.
    if (ttfFailed_) return nullptr;
    if (TTF_Init() != 0) {
      ttfFailed_ = true;
      return nullptr;
    }
    ttfReady_ = true;
  }
  const int pixels = PointsToPixels(font.size);
  const std::string face = Lower(font.face);
  // Underline is part of the key because the style is set on the opened font itself; the file key
  // below leaves it out, as it has no say in which file is chosen.
  const Key key{face, pixels, font.bold, font.italic, font.underline};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

  const auto fileKey = std::make_tuple(face, font.bold, font.italic);
  auto fileIt = files_.find(fileKey);
  if (fileIt == files_.end()) fileIt = files_.emplace(fileKey, FindFontFile(font.face, font.bold, font.italic)).first;
  const FontFile& file = fileIt->second;
  // The key keeps the size asked for and only the opened font is scaled: 16 pixels at a scale of
  // 0.9 open at 14.
  const int drawnPixels = std::max(1, static_cast<int>(std::lround(pixels * file.scale)));

  TTF_Font* opened = file.path.empty() ? nullptr : TTF_OpenFontIndex(file.path.c_str(), drawnPixels, file.index);
  if (opened) {
    int style = TTF_STYLE_NORMAL;
    if (file.fakeBold) style |= TTF_STYLE_BOLD;
    if (file.fakeItalic) style |= TTF_STYLE_ITALIC;
    if (font.underline) style |= TTF_STYLE_UNDERLINE;
    TTF_SetFontStyle(opened, style);
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  }
  fonts_[key] = opened;  // a failure is remembered too, so it is not retried for every label
  return opened;
}

TextImage FontBook::Render(const Font& font, std::string_view text) {
  TextImage image;
  TTF_Font* ttf = Open(font);
  if (!ttf) return image;
  image.ascent = TTF_FontAscent(ttf);
  const std::string line = OneLine(text);
  // An empty line has no pixels to draw but still reports the font's height, so it takes up a
  // line.
  if (line.empty()) {
    image.height = TTF_FontHeight(ttf);
    return image;
  }
  // Drawn in opaque white, so the alpha of each pixel is the glyph's coverage; the loop below
  // keeps only that byte.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return image;
  SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? rendered
                          : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb) {
    image.width = argb->w;
    image.height = argb->h;
    image.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      // Rows are stepped by pitch, in bytes, as a surface may pad them beyond width * 4.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               static_cast<std::size_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x)
        image.coverage[static_cast<std::size_t>(y) * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    // Without a conversion both pointers name one surface, which must be freed only once.
    if (argb != rendered) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(rendered);
  return image;
}

int FontBook::Width(const Font& font, std::string_view text) {
  TTF_Font* ttf = Open(font);
  const std::string line = OneLine(text);
  if (!ttf || line.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(ttf, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

int FontBook::LineHeight(const Font& font) {
  TTF_Font* ttf = Open(font);
  // With no font, the em size stands in, so lines keep a height above zero.
  return ttf ? TTF_FontHeight(ttf) : PointsToPixels(font.size);
}

}  // namespace bastiron::platform::sdl
