/*
 * Picks the substitute for red text and keeps the two look choices as lines of text. The reader
 * and the writer build on the same key strings, so a saved choice reads back unchanged.
 */
#include "core/Look.h"

#include <filesystem>
#include <vector>

#include "core/DataFiles.h"
#include "core/FriendlyColours.h"
#include "core/Game.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace bastiron {

namespace {
constexpr const char* kClassicKey = "classic-look=";
constexpr const char* kColourBlindKey = "colour-blind=";
}  // namespace

platform::Color FriendlyTextColour(platform::Color design, bool classicLook) {
  const int r = (design >> 16) & 255, g = (design >> 8) & 255, b = design & 255;
  // Red needs all three: 0xFF0000 is replaced, 0xFF8000 stays because its green is 128. Both
  // substitutes have blue above 79, so converting twice changes nothing.
  if (r < 128 || g >= 80 || b >= 80) return design;
  return classicLook ? friendly::kRedTextClassic : friendly::kRedText;
}

std::string LookFilePath(Game& g) { return g.ws.UserDataPath(datafiles::LookFile()); }

Look ReadLookFile(const std::string& path) {
  Look look;
  const auto lines = platform::ReadTextLines(path);
  if (!lines) return look;
  for (const std::string& line : *lines) {
    for (auto [key, flag] : {std::pair{kClassicKey, &look.classic}, std::pair{kColourBlindKey, &look.colourBlind}}) {
      const std::string k = key;
      // Matches only at the line's start; when a key repeats, its last valid line wins.
      if (line.rfind(k, 0) != 0) continue;
      const std::string value = line.substr(k.size());
      if (value == "0" || value == "1") *flag = value == "1";
    }
  }
  return look;
}

bool WriteLookFile(const std::string& path, const Look& look) {
  std::error_code ec;
  const std::filesystem::path folder = platform::PathOf(path).parent_path();
  // With ec a failure here does not throw; the caller sees only the write's result.
  std::filesystem::create_directories(folder, ec);
  const std::vector<std::string> lines{std::string(kClassicKey) + (look.classic ? "1" : "0"),
                                       std::string(kColourBlindKey) + (look.colourBlind ? "1" : "0")};
  return platform::WriteTextLinesAtomic(path, lines);
}

}  // namespace bastiron
