#include "platform/System.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace bastiron::platform {

std::string ExecutablePath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::vector<std::string> PlayerFolderCandidates() {
  // The XDG rule: XDG_DATA_HOME counts only as an absolute path; $HOME/.local/share is the
  // place when it is unset or relative, or names a folder that cannot be made or written.
  std::vector<std::string> candidates;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/') candidates.push_back(std::string(xdg) + "/bastiron");
  if (home && home[0] == '/') candidates.push_back(std::string(home) + "/.local/share/bastiron");
  return candidates;
}

std::string MakeScratchFolder(std::string_view prefix) {
  std::error_code ec;
  std::string folder = (std::filesystem::temp_directory_path(ec) / prefix).string() + "XXXXXX";
  if (!::mkdtemp(folder.data())) return {};
  return folder;
}

}  // namespace bastiron::platform
