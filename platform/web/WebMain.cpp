// Bastiron in the browser: the page's entry. Waits for the player's first click (the
// "click to start" screen: sound may start only then), mounts the player's folder from
// IndexedDB, runs the start-up and serves events until the player exits; Exit shows the
// farewell page with a way to play again. The game's data is the package mounted at /game.
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>

#include "platform/web/WebBackend.h"
#include "shell/Assembly.h"
#include "shell/Game.h"
#include "shell/Startup.h"
#include "shell/platform/Media.h"
#include "shell/platform/WindowSystem.h"

extern "C" int bastiron_storage_kept;

// 1 when the player's folder was read from IndexedDB (or is new there), 0 where the browser
// refuses storage (some private windows, storage switched off).
EM_ASYNC_JS(int, bw_mount_player, (), {
  FS.mkdir("/player");
  try {
    if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, "/player");
    const error = await new Promise(done => FS.syncfs(true, done));
    if (error) throw error;
    Bw.storageKept();
    return 1;
  } catch (e) {
    Bw.storageRefused(true);
    return 0;
  }
});
EM_JS(void, bw_farewell, (), { Bw.farewell(); });

int main() {
  // Emscripten's C library starts with a mask that takes every permission away from new
  // files, so a saved board could not be read back: the usual desktop mask instead.
  ::umask(022);
  bastiron::platform::WaitForWebStart();
  bastiron_storage_kept = bw_mount_player();
  auto backend = bastiron::platform::CreateWebBackend({});
  bastiron::platform::WindowSystem ws(*backend, bastiron::platform::CreateMedia(), "/game");
  ws.SetUserDataFolder("/player");
  bastiron::Game game(ws);
  bastiron::AssembleGame(game);
  try {
    bastiron::StartUp(game);
    // Idle: the menus and dialogs run from here; a game runs inside the handler that started it.
    for (;;) ws.WaitForEvents(ws.GetTickCount() + 1000);
  } catch (const bastiron::ProgramExit&) {
    backend->StopMusic();
    bw_farewell();
  }
  return 0;
}
