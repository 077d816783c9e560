#pragma once
// Two games run by the same player share the player's folder. Each read-change-write of a
// file there (entering a score, saving the keys, saving the new-game choices) holds this lock,
// so that one game never writes over a board the other has just changed. The lock is held on a
// small lock file in the folder (flock, LockFileEx on Windows: platform/posix/, platform/windows/);
// it is given up when the object goes out of scope, or by the system when the game ends in any way.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Sequence.h"

namespace bastiron::platform {

class WindowSystem;

class FolderLock {
 public:
  // Waits until no other game holds the lock of `folder`. When the lock file can be neither
  // made nor opened (a read-only folder, where nothing can be written anyway) nothing is locked.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return handle_ != -1; }

  // The lock of `folder` for a read-change-write, taken as the loop goes on: on the desktop at
  // once, as the constructor takes it. In the browser the player's folder is shared by the tabs
  // through IndexedDB, and taking the lock waits in the program's loop (no events handled) until
  // no other tab holds it and the folder has been read afresh; giving it up writes the folder back
  // and lets the other tabs have it. Every save of the game takes its lock this way.
  static Sequence<std::unique_ptr<FolderLock>> Take(WindowSystem& ws, std::string folder);

  static constexpr const char* kFileName = ".bastiron.lock";

 private:
  std::intptr_t handle_ = -1;  // the lock file's descriptor (its handle on Windows)
};

}  // namespace bastiron::platform
