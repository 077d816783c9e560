#pragma once
// The game keeps every path as UTF-8 text. std::filesystem takes narrow text as UTF-8 on POSIX
// systems but in another code page on Windows, where a folder named "Jörg" would not be found:
// paths go between text and std::filesystem through these, as UTF-8 on every system.
#include <filesystem>
#include <string>
#include <string_view>

namespace bastiron::platform {

inline std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

// The folder that holds the file `path`, as text.
inline std::string FolderOfFile(std::string_view path) { return TextOf(PathOf(path).parent_path()); }

}  // namespace bastiron::platform
