// Taking the lock of the player's folder where the system's own lock is taken at once (the
// desktop; the tests run under node). The page takes it its own way: web/WebFolderLock.cpp.
#include "platform/FolderLock.h"

namespace bastiron::platform {

Sequence<std::unique_ptr<FolderLock>> FolderLock::Take(WindowSystem& /*ws*/, std::string folder) {
  co_return std::make_unique<FolderLock>(folder);
}

}  // namespace bastiron::platform
