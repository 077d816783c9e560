#pragma once
// A player's own data folder for one test: a fresh temporary folder with misc/ in it, where the
// game keeps config.txt and settings.txt; removed when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace bastiron::testing {

class PlayerFolder {
 public:
  explicit PlayerFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("bastiron-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "misc");
  }
  ~PlayerFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PlayerFolder(const PlayerFolder&) = delete;
  PlayerFolder& operator=(const PlayerFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bastiron::testing
