// Bastiron: the program's entry. Opens the game's window, loads the main window
// and serves events until the player exits.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/Game.h"
#include "shell/Startup.h"
#include "shell/platform/Media.h"
#include "shell/platform/WindowSystem.h"
#include "shell/platform/sdl/SdlBackend.h"

namespace {

// The folder of the running executable: the data folders stand beside it.
std::string ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace

int main() {
  std::string error;
  auto backend = bastiron::platform::CreateSdlBackend({}, error);
  if (!backend) {
    std::fprintf(stderr, "bastiron: %s\n", error.c_str());
    return 1;
  }
  bastiron::platform::WindowSystem ws(*backend, bastiron::platform::CreateMedia(), ProgramFolder());
  bastiron::Game game(ws);
  try {
    bastiron::MainLoad(game);
    while (!ws.QuitRequested()) ws.WaitForEvents(ws.GetTickCount() + 1000);
    bastiron::MainUnload(game);
  } catch (const bastiron::ProgramExit& exit) {
    return exit.status;
  }
  return 0;
}
