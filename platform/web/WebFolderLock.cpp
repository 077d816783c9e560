// The player's folder in the browser lives in IndexedDB (IDBFS mounted at /player by
// WebMain.cpp). Two tabs of the game share it the way two games share a folder on the desktop:
// each read-change-write holds a Web Lock across the browser's tabs, reads the folder afresh
// from IndexedDB first (the other tab may have saved meanwhile) and writes it back before the
// lock is given up, so every save is kept and no tab writes over another's score.
//
// The game takes the lock with FolderLock::Take: the browser's side asks for the Web Lock and
// reads the folder while the program's loop waits, turn by turn, without handling events. The
// lock is given up at once on the game's side: the browser writes the folder back and only then
// lets the Web Lock go, so the next taking (in this tab or another) finds the folder as saved.
#include <emscripten.h>

#include <filesystem>

#include "platform/FolderLock.h"
#include "platform/WindowSystem.h"

// Nonzero while the folder is kept in IndexedDB (WebMain.cpp sets it after the first read).
extern "C" int bastiron_storage_kept;
int bastiron_storage_kept = 0;

// The code inside EM_JS and EM_ASYNC_JS is JavaScript: kept out of the C++ formatter.
// clang-format off
// Asks for the lock, then reads the folder afresh (unless the browser refused the last write-back:
// its fresh read would put back the folder as last stored and lose this session's scores).
EM_JS(void, bw_files_take, (), {
  Bw.filesReady = false;
  const read = async () => {
    if (!Bw.filesRefused) await Bw.syncFiles(true);
    Bw.filesReady = true;
  };
  if (navigator.locks) {
    navigator.locks.request("bastiron-player-files", () => new Promise(release => {
      Bw.releaseFiles = release;
      read();
    }));
  } else {
    read();
  }
});
EM_JS(int, bw_files_ready, (), { return Bw.filesReady ? 1 : 0; });
// 1 once the browser has refused to write the folder back (a full quota).
EM_JS(int, bw_files_refused, (), { return Bw.filesRefused ? 1 : 0; });
// Writes the folder back, then lets the Web Lock go (`write` 0: lets it go at once).
EM_JS(void, bw_files_give, (int write), {
  Bw.filesReady = false;
  const release = Bw.releaseFiles;
  Bw.releaseFiles = null;
  (write ? Bw.syncFiles(false) : Promise.resolve(null)).then(error => {
    if (error) {
      Bw.filesRefused = true;
      Bw.storageRefused(false);
    }
    if (release) release();
  });
});
#ifdef BASTIRON_WEB_ASYNCIFY
// The same taking for a lock made inside a call, waited for inside it (the build with ASYNCIFY).
EM_ASYNC_JS(void, bw_lock_and_read, (), {
  if (navigator.locks) {
    await new Promise(held => navigator.locks.request("bastiron-player-files", () => new Promise(release => {
      Bw.releaseFiles = release;
      held();
    })));
  }
  if (!Bw.filesRefused) await Bw.syncFiles(true);
});
#endif
// clang-format on

namespace bastiron::platform {
namespace {
int depth = 0;       // a save inside a save holds the one lock already taken
bool taken = false;  // Take has the lock and the folder read afresh, for the FolderLock it makes

// What the folder's taking found: a browser that refused a write-back is not asked again, and the
// game goes on with the files in memory, as where storage is refused from the start.
void AfterTaking(const std::string& folder) {
  if (bw_files_refused()) {
    bastiron_storage_kept = 0;
    bw_files_give(0);
    return;
  }
  // The folder as IndexedDB holds it replaces the one in memory: a folder made just before the
  // lock and not saved yet is made again.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
}
}  // namespace

Sequence<std::unique_ptr<FolderLock>> FolderLock::Take(WindowSystem& ws, std::string folder) {
  if (depth == 0 && bastiron_storage_kept) {
    bw_files_take();
    for (;;) {
      if (bw_files_ready()) break;
      co_await ws.Wait({LoopWait::Kind::Delay, 4});
    }
    AfterTaking(folder);
    taken = true;
  }
  co_return std::make_unique<FolderLock>(folder);
}

FolderLock::FolderLock(const std::string& folder) {
  if (depth++ == 0 && bastiron_storage_kept) {
#ifdef BASTIRON_WEB_ASYNCIFY
    if (!taken) {
      bw_lock_and_read();
      AfterTaking(folder);
    }
#endif
    // Without ASYNCIFY a lock made inside a call cannot wait for the other tabs: every save of the
    // game takes it with Take, and one made otherwise only writes the folder back.
    taken = false;
  }
  handle_ = 0;
}

FolderLock::~FolderLock() {
  if (--depth == 0 && bastiron_storage_kept) bw_files_give(1);
}

}  // namespace bastiron::platform
