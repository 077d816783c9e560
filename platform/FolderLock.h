#pragma once
// Two games run by the same player share the player's folder. Each read-change-write of a
// file there (entering a score, saving the keys, saving the new-game choices) holds this lock,
// so that one game never writes over a board the other has just changed. The lock is held on a
// small lock file in the folder (flock, LockFileEx on Windows: platform/posix/, platform/windows/);
// it is given up when the object goes out of scope, or by the system when the game ends in any way.
#include <cstdint>
#include <string>

namespace bastiron::platform {

class FolderLock {
 public:
  // Waits until no other game holds the lock of `folder`. When the lock file can be neither
  // made nor opened (a read-only folder, where nothing can be written anyway) nothing is locked.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return handle_ != -1; }

  static constexpr const char* kFileName = ".bastiron.lock";

 private:
  std::intptr_t handle_ = -1;  // the lock file's descriptor (its handle on Windows)
};

}  // namespace bastiron::platform
