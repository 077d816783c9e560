// Text for the game's windows: faces found through fontconfig, rasterised by SDL2_ttf.
#include "platform/sdl/SdlMediaFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Strings.h"

namespace bastiron::platform::sdl {
namespace {

struct Candidate {
  const char* family;
  bool heavy;          // the face is bold by nature (Impact), whatever the window asks
  double scale = 1.0;  // drawn this much smaller so that texts take the named face's widths
};

// The faces the game's windows name, and the Debian fonts that stand in for them.
// fontconfig alone answers "Impact" with a symbol font here, so every one is explicit.
std::vector<Candidate> CandidatesFor(const std::string& face) {
  const std::string key = Lower(face);
  // Impact is narrower still than the narrow sans faces: at nine tenths of the size they
  // take its widths, so the status bar's labels hold their texts as laid out.
  if (key == "impact") return {{"Liberation Sans Narrow", true, 0.9}, {"DejaVu Sans Condensed", true, 0.8}};
  if (key == "comic sans ms") return {{"Comic Neue", false}, {"DejaVu Sans", false}};
  if (key == "courier new" || key == "courier") return {{"Liberation Mono", false}, {"DejaVu Sans Mono", false}};
  // Tahoma is a narrow, open sans: DejaVu Sans Condensed has its look at 8 to 10 points and
  // about its widths, so labels laid out for Tahoma still hold their text.
  if (key == "tahoma" || key == "ms sans serif" || key == "microsoft sans serif")
    return {{"DejaVu Sans Condensed", false}, {"DejaVu Sans", false}, {"Liberation Sans", false}};
  if (key == "arial") return {{"Liberation Sans", false}, {"DejaVu Sans", false}};
  return {{face.c_str(), false}, {"DejaVu Sans", false}, {"Liberation Sans", false}};
}

bool FamilyMatches(FcPattern* font, const std::string& wanted) {
  const std::string want = Lower(wanted);
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (Lower(reinterpret_cast<const char*>(family)) == want) return true;
  }
  return false;
}

// Asks fontconfig for one family; accepts the answer only when it is that family.
// With `anyFamily` the best match of any family is taken (the last resort).
bool Match(const std::string& family, bool bold, bool italic, bool anyFamily, FontFile& out) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return false;
  bool ok = false;
  FcChar8* file = nullptr;
  if ((anyFamily || FamilyMatches(font, family)) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    out.path = reinterpret_cast<const char*>(file);
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
      out.family = reinterpret_cast<const char*>(name);
    out.index = index;
    out.fakeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    out.fakeItalic = italic && slant == FC_SLANT_ROMAN;
    ok = true;
  }
  FcPatternDestroy(font);
  return ok;
}

// Splits UTF-8 text into what one line of a label shows: line breaks are the compositor's business.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out.push_back(c);
  return out;
}

}  // namespace

int PointsToPixels(double points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

FontFile FindFontFile(const std::string& face, bool bold, bool italic) {
  // fontconfig stays up until the process ends: other libraries in the game (the desktop's
  // window decorations on Wayland) hold its caches as long as they live, and tearing it down
  // under them at exit aborts the program. Only a leak-checking build lets it go, so its
  // checker sees nothing left behind; no such library is loaded in its tests.
  static const bool ready = [] {
    if (FcInit() != FcTrue) return false;
#if defined(__SANITIZE_ADDRESS__)
    std::atexit([] { FcFini(); });
#endif
    return true;
  }();
  FontFile out;
  if (!ready) return out;
  for (const Candidate& candidate : CandidatesFor(face)) {
    if (Match(candidate.family, bold || candidate.heavy, italic, false, out)) {
      out.scale = candidate.scale;
      return out;
    }
  }
  Match("sans-serif", bold, italic, true, out);
  return out;
}

FontBook::~FontBook() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* FontBook::Open(const Font& font) {
  if (!ttfReady_) {
    if (ttfFailed_) return nullptr;
    if (TTF_Init() != 0) {
      ttfFailed_ = true;
      return nullptr;
    }
    ttfReady_ = true;
  }
  const int pixels = PointsToPixels(font.size);
  const std::string face = Lower(font.face);
  const Key key{face, pixels, font.bold, font.italic, font.underline};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

  const auto fileKey = std::make_tuple(face, font.bold, font.italic);
  auto fileIt = files_.find(fileKey);
  if (fileIt == files_.end()) fileIt = files_.emplace(fileKey, FindFontFile(font.face, font.bold, font.italic)).first;
  const FontFile& file = fileIt->second;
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
  if (line.empty()) {
    image.height = TTF_FontHeight(ttf);
    return image;
  }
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
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               static_cast<std::size_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x)
        image.coverage[static_cast<std::size_t>(y) * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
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
  return ttf ? TTF_FontHeight(ttf) : PointsToPixels(font.size);
}

}  // namespace bastiron::platform::sdl
