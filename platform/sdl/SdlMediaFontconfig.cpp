// The font files for the faces the game's windows name, found through fontconfig (the desktop's
// fonts), with fixed stand-ins for the Windows faces.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Strings.h"
#include "platform/sdl/SdlMediaFonts.h"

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

}  // namespace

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

}  // namespace bastiron::platform::sdl
