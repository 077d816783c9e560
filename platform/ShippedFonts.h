#pragma once
// The font files shipped with the game where the desktop's fontconfig is not there to choose
// (the page, the Windows program): for each face the game's windows name, the files of the
// stand-in the Linux desktop chooses through fontconfig (sdl/SdlMediaFontconfig.cpp), with the
// same narrowing of Impact's stand-in.
#include <string>

namespace bastiron::platform {

struct ShippedFace {
  const char* regular;
  const char* bold;
  const char* italic;
  const char* boldItalic;
  bool heavy = false;  // bold by nature whatever the window asks
  double scale = 1.0;  // drawn this much smaller so that texts take the named face's widths

  const char* File(bool wantBold, bool wantItalic) const {
    const bool b = wantBold || heavy;
    return b ? (wantItalic ? boldItalic : bold) : (wantItalic ? italic : regular);
  }
};

ShippedFace ShippedFontsFor(const std::string& face);

}  // namespace bastiron::platform
