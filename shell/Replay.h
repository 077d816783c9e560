#pragma once
// Recording and replaying a session (bastiron --record FILE, --replay FILE [--headless]).
// The session's journal sits between the game and the window system's back end: a recording
// passes the real back end's answers on and keeps them; a replay gives the journal's answers.
// A replay runs on a scratch copy of the player's files as they were when the recording
// started, so the board, the keys and the settings of the player are never written.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Journal.h"
#include "shell/CommandLine.h"

namespace bastiron {

class Game;
namespace platform {
class Backend;
class RecordingBackend;
class ReplayBackend;
class WindowSystem;
}  // namespace platform

// What a session ended with: the score, the mission, and a checksum of the game's state
// (entity tables, cities, sites, launchers, score, level, play state, the random sequence).
platform::JournalResult SessionResult(const Game& g);

class SessionJournal {
 public:
  // `window` is the real back end, or nullptr for a headless replay. Problems are printed on
  // stderr; Ready() is then false.
  SessionJournal(const CommandLine& cl, platform::Backend* window);
  ~SessionJournal();
  bool Ready() const { return ready_; }
  // The back end the window system is to use.
  platform::Backend& GameBackend();
  // Called before the game starts: a recording keeps the player's files as they are now,
  // a replay gives the game the recorded ones in a scratch folder.
  void Attach(platform::WindowSystem& ws);
  // Called when the game has ended with `status` (from ProgramExit); returns the program's status.
  int Finish(const Game& g, int status);
  // Called when a replay failed (ReplayError) or its window was closed; returns the program's status.
  int Failed(const std::string& why);
  // Called when the player closed the window of a replay; returns the program's status.
  int Stopped();

 private:
  std::string recordPath_;
  bool ready_ = true;
  platform::Backend* window_;
  std::optional<platform::Journal> replay_;
  std::unique_ptr<platform::RecordingBackend> recorder_;
  std::unique_ptr<platform::ReplayBackend> replayer_;
  std::string scratch_;  // the replay's copy of the player's folder
};

}  // namespace bastiron
