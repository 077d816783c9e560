// Bastiron: the program's entry. Opens the game's window, runs the start-up (splash,
// display check, the main window's load) and serves events until the player exits.
// The Exit command ends the program from wherever it is given by throwing ProgramExit.
#include <cstdio>
#include <cstring>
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

int main(int argc, char** argv) {
  bastiron::platform::SdlOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--single-voice") == 0) {
      options.singleVoice = true;  // one effect at a time, as the original game sounded
    } else {
      std::fprintf(stderr, "bastiron: ignoring unknown option %s (known: --single-voice)\n", argv[i]);
    }
  }
  std::string error;
  auto backend = bastiron::platform::CreateSdlBackend(options, error);
  if (!backend) {
    std::fprintf(stderr,
                 "bastiron: %s\n"
                 "bastiron: the game needs a graphical desktop (X11 or Wayland) to show its 1024x768 screen.\n",
                 error.c_str());
    return 2;
  }
  bastiron::platform::WindowSystem ws(*backend, bastiron::platform::CreateMedia(), ProgramFolder());
  bastiron::Game game(ws);
  try {
    bastiron::StartUp(game);
    // Idle: the menus and dialogs run from here; a game runs inside the handler that started it.
    for (;;) ws.WaitForEvents(ws.GetTickCount() + 1000);
  } catch (const bastiron::ProgramExit& exit) {
    return exit.status;
  }
}
