#include "core/Settings.h"

#include <filesystem>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Toolkit.h"

namespace bastiron {

std::string SettingsFilePath(Game& g) { return g.ws.UserDataPath(datafiles::SettingsFile()); }

std::optional<NewGameSettings> ReadSettingsFile(const std::string& path) {
  const auto lines = platform::ReadTextLines(path);
  if (!lines || lines->size() < 3) return std::nullopt;
  NewGameSettings s;
  // No longer than the dialog's box lets the player type: a longer line was not typed there.
  s.callsign = (*lines)[0];
  std::size_t end = 0;
  for (int n = 0; n < kCallsignLength && end < s.callsign.size(); ++n) end = platform::NextChar(s.callsign, end);
  s.callsign.resize(end);
  double diff = 0, skip = 0;
  if (!platform::ParseNumberField((*lines)[1], diff)) return std::nullopt;
  if (!platform::ParseNumberField((*lines)[2], skip)) return std::nullopt;
  // The skip flag is read into an integer and becomes the check box's state, which is
  // only ever unchecked or checked.
  const double rounded = std::nearbyint(skip);
  if (rounded != 0 && rounded != 1) return std::nullopt;
  s.diffMode = diff;
  s.skip = static_cast<int>(rounded);
  return s;
}

bool WriteSettingsFile(const std::string& path, const std::string& callsign, std::optional<int> diffCode, int skip) {
  std::error_code ec;
  std::filesystem::create_directories(platform::PathOf(path).parent_path(), ec);
  std::vector<std::string> lines{callsign};
  if (diffCode) lines.push_back(NumText(*diffCode));
  lines.push_back(NumText(skip));
  return platform::WriteTextLinesAtomic(path, lines);
}

}  // namespace bastiron
