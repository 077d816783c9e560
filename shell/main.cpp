// Bastiron: the program's entry. Reads the command line, opens the game's window, runs the
// start-up (splash, display check, the main window's load) and serves events until the
// player exits. The Exit command ends the program from wherever it is given by throwing
// ProgramExit. With --record or --replay the session's journal stands between the game and
// its window (shell/Replay.h).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "platform/Media.h"
#include "platform/Paths.h"
#include "platform/ReplayBackend.h"
#include "platform/System.h"
#include "platform/WindowSystem.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/Assembly.h"
#include "shell/CommandLine.h"
#include "shell/Menus.h"
#include "shell/Replay.h"
#include "shell/Startup.h"

namespace {

// The folder of the game's data: the folder of the running executable when the data folders
// stand beside it (a build, or a copy), else the installed data folder, found from the
// installed program by the same relative path as at installation.
std::string ProgramFolder() {
  const std::filesystem::path exe = bastiron::platform::PathOf(bastiron::platform::ExecutablePath());
  if (exe.empty()) return ".";
  const auto folder = exe.parent_path();
  std::error_code ec;
#ifdef BASTIRON_DATA_FROM_PROGRAM
  if (!std::filesystem::is_directory(folder / "graphics", ec)) {
    const auto installed = (folder / BASTIRON_DATA_FROM_PROGRAM).lexically_normal();
    if (std::filesystem::is_directory(installed / "graphics", ec)) return bastiron::platform::TextOf(installed);
  }
#endif
  return bastiron::platform::TextOf(folder);
}

// The program's sequence: the start-up, then idle, serving the menus and dialogs; a game runs
// in the sequences its handlers start.
bastiron::platform::Sequence<> Program(bastiron::Game& game, const bastiron::CommandLine& cl) {
  co_await bastiron::StartUp(game);
  if (cl.classicLook) {
    bastiron::Look look = game.look;
    look.classic = true;
    bastiron::SetLook(game, look);
  }
  for (;;) co_await game.ws.WaitForEventsUntil(game.ws.GetTickCount() + 1000);
}

}  // namespace

int main(int argc, char** argv) {
  const bastiron::CommandLine cl = bastiron::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!cl.error.empty()) {
    std::fprintf(stderr, "bastiron: %s\nTry 'bastiron --help' for more information.\n", cl.error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(bastiron::UsageText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("%s\n", bastiron::VersionText().c_str());
    return 0;
  }

  std::string error;
  std::unique_ptr<bastiron::platform::Backend> window;
  if (!cl.headless) {
    bastiron::platform::SdlOptions options;
    options.singleVoice = cl.singleVoice;
    if (!cl.scale.empty()) options.scaling = cl.scale;
    window = bastiron::platform::CreateSdlBackend(options, error);
    if (!window) {
      std::fprintf(stderr,
                   "bastiron: %s\n"
                   "bastiron: the game needs a graphical desktop (X11 or Wayland) to show its 1024x768 screen.\n",
                   error.c_str());
      return 2;
    }
  }
  bastiron::SessionJournal journal(cl, window.get());
  if (!journal.Ready()) return 3;
  bastiron::platform::WindowSystem ws(journal.GameBackend(), bastiron::platform::CreateMedia(), ProgramFolder());
  bastiron::Game game(ws);
  bastiron::AssembleGame(game);
  try {
    journal.Attach(ws);
    ws.RunProgram(Program(game, cl));
    return journal.Finish(game, 0);
  } catch (const bastiron::ProgramExit& exit) {
    return journal.Finish(game, exit.status);
  } catch (const bastiron::platform::ReplayError& failure) {
    return journal.Failed(failure.what());
  } catch (const bastiron::platform::ReplayStopped&) {
    return journal.Stopped();
  }
}
