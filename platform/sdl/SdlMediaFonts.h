#pragma once
// Fonts by family name: fontconfig finds the files, with fixed stand-ins for the
// Windows faces the game's windows name; SDL2_ttf rasterises the text.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/Controls.h"
#include "platform/Media.h"

typedef struct _TTF_Font TTF_Font;

namespace bastiron::platform::sdl {

// A font file chosen for a face, and what the renderer must still add itself.
struct FontFile {
  std::string path;
  int index = 0;
  std::string family;       // the family fontconfig answered with
  bool fakeBold = false;    // the file is not bold but bold was asked for
  bool fakeItalic = false;  // likewise for italic
  double scale = 1.0;       // size of the stand-in relative to the named face, to match its widths
};

// The file that stands for `face` (bold and italic as asked); empty path when nothing fits.
FontFile FindFontFile(const std::string& face, bool bold, bool italic);

// Pixel height of the em square for a size in points on a 96 dpi screen.
int PointsToPixels(double points);

class FontBook {
 public:
  FontBook() = default;
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  TextImage Render(const Font& font, std::string_view text);
  int Width(const Font& font, std::string_view text);
  int LineHeight(const Font& font);

 private:
  TTF_Font* Open(const Font& font);  // cached; nullptr when no font can be opened
  using Key = std::tuple<std::string, int, bool, bool, bool>;
  std::map<Key, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, bool, bool>, FontFile> files_;
  bool ttfReady_ = false;
  bool ttfFailed_ = false;
};

}  // namespace bastiron::platform::sdl
