// The font files for the faces the game's windows name where there is no fontconfig (Windows):
// the stand-ins the Linux desktop would choose, shipped in fonts/ beside the program.
#include <filesystem>

#include "platform/Paths.h"
#include "platform/ShippedFonts.h"
#include "platform/System.h"
#include "platform/sdl/SdlMediaFonts.h"

namespace bastiron::platform::sdl {

FontFile FindFontFile(const std::string& face, bool bold, bool italic) {
  static const std::filesystem::path folder = PathOf(ExecutablePath()).parent_path() / "fonts";
  const ShippedFace shipped = ShippedFontsFor(face);
  FontFile out;
  out.path = TextOf(folder / shipped.File(bold, italic));
  out.family = face;
  out.scale = shipped.scale;
  // The shipped faces have their bold files; Comic Neue and the others no italic one.
  out.fakeItalic = italic && std::string(shipped.File(bold, true)) == shipped.File(bold, false);
  return out;
}

}  // namespace bastiron::platform::sdl
