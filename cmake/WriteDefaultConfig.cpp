// Writes the default configuration file (keys and the ten-place board) into a game folder's
// misc/ folder when it has none yet, so the game run from its build folder starts without
// reporting a missing file. A file already there is the player's board and is left alone.
#include <cstdio>
#include <filesystem>

#include "core/ConfigFile.h"
#include "platform/TextFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path misc = fs::path(argv[1]) / "misc";
  std::error_code ec;
  fs::create_directories(misc, ec);
  for (const auto& entry : fs::directory_iterator(misc, ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "config.txt") return 0;
  }
  if (!bastiron::platform::WriteTextLinesAtomic((misc / "config.txt").string(), bastiron::DefaultConfigLines())) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (misc / "config.txt").string().c_str());
    return 1;
  }
  return 0;
}
