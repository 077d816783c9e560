#pragma once
// Removes a test's folder and all in it, its read-only files and folders too: Windows refuses to
// remove a file marked read-only, and no system lists a folder without its permission bits.
// Windows also refuses to remove a file while another program has it open (under wine: the same
// file under another name, a hard link of the build's data that a test beside this one reads);
// such a file is tried again for a few seconds.
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace bastiron::testing {

inline void RemoveTree(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  for (int attempt = 0; attempt < 200; ++attempt) {
    fs::remove_all(root, ec);
    if (!fs::exists(root, ec)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace bastiron::testing
