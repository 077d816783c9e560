// Writes the game's built-in icon (a 256 by 256 PNG) to a file, for the desktop entry.
#include <cstdio>

#include "assets/BuiltinArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <icon.png>\n", argv[0]);
    return 2;
  }
  const auto png = bastiron::assets::BuiltinPicture("Icon");
  if (png.empty()) {
    std::fprintf(stderr, "%s: the program has no built-in icon\n", argv[0]);
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const bool ok = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  return std::fclose(out) == 0 && ok ? 0 : 1;
}
