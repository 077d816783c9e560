// The player's folder in the browser lives in IndexedDB (IDBFS mounted at /player by
// WebMain.cpp). Two tabs of the game share it the way two games share a folder on the desktop:
// each read-change-write holds a Web Lock across the browser's tabs, reads the folder afresh
// from IndexedDB first (the other tab may have saved meanwhile) and writes it back before the
// lock is given up, so every save is kept at once and no tab writes over another's score.
#include <emscripten.h>

#include <filesystem>

#include "platform/FolderLock.h"

// Nonzero while the folder is kept in IndexedDB (WebMain.cpp sets it after the first read).
extern "C" int bastiron_storage_kept;
int bastiron_storage_kept = 0;

// The code inside EM_JS and EM_ASYNC_JS is JavaScript: kept out of the C++ formatter.
// clang-format off
#ifdef BASTIRON_WEB_ASYNCIFY
EM_ASYNC_JS(void, bw_lock_and_read, (), {
  if (navigator.locks) {
    await new Promise(held => navigator.locks.request("bastiron-player-files", () => new Promise(release => {
      Bw.releaseFiles = release;
      held();
    })));
  }
  await Bw.syncFiles(true);
});

// 1 when the folder was written back, 0 when the browser refused (a full quota).
EM_ASYNC_JS(int, bw_write_and_unlock, (), {
  const error = await Bw.syncFiles(false);
  if (error) Bw.storageRefused(false);
  if (Bw.releaseFiles) {
    const release = Bw.releaseFiles;
    Bw.releaseFiles = null;
    release();
  }
  return error ? 0 : 1;
});
#else
// A page built without ASYNCIFY cannot wait here for the Web Lock and IndexedDB: it saves in
// memory at once and writes the folder back afterwards, without the lock, so two tabs saving at
// the same moment may lose one's change. Such a build is for finding what still waits in a call.
EM_JS(void, bw_write_back_unlocked, (), {
  Bw.syncFiles(false).then(error => { if (error) Bw.storageRefused(false); });
});
#endif
// clang-format on

namespace {
#ifdef BASTIRON_WEB_ASYNCIFY
void TakeAndRead() { bw_lock_and_read(); }
bool WriteBackAndGiveUp() { return bw_write_and_unlock() != 0; }
#else
void TakeAndRead() {}
bool WriteBackAndGiveUp() {
  bw_write_back_unlocked();
  return true;
}
#endif
}  // namespace

namespace bastiron::platform {
namespace {
int depth = 0;  // a save inside a save holds the one lock already taken
}

FolderLock::FolderLock(const std::string& folder) {
  if (depth++ == 0 && bastiron_storage_kept) {
    TakeAndRead();
    // The folder as IndexedDB holds it replaces the one in memory: a folder made just before
    // the lock and not saved yet is made again.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  handle_ = 0;
}

FolderLock::~FolderLock() {
  // A browser that refused a save (its quota full) is not asked again: the next save's fresh
  // read would put back the folder as last stored and lose this session's scores. The game goes
  // on with the files in memory, as where storage is refused from the start.
  if (--depth == 0 && bastiron_storage_kept && !WriteBackAndGiveUp()) bastiron_storage_kept = 0;
}

}  // namespace bastiron::platform
