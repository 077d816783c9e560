#pragma once
// A back end that replays a journal: every answer the game takes comes from the journal, in
// order. With a real back end behind it the replay is shown in the game's window at the pace
// it was recorded (screens, sounds, the cursor's moves); without one it runs at full speed.
// When the game asks for something else than the journal holds next, the journal was made by
// another build or is damaged: ReplayError is thrown, and the game ends there.
#include <stdexcept>

#include "platform/Backend.h"
#include "platform/Journal.h"

namespace bastiron::platform {

struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The player closed the window of a replay.
struct ReplayStopped {};

class ReplayBackend final : public Backend {
 public:
  ReplayBackend(const Journal& journal, Backend* window) : journal_(journal), window_(window) {}
  // Ends the replay: from now on the answers are plain defaults (the program is on its way out).
  void Stop() { stopped_ = true; }
  std::size_t Used() const { return next_; }
  bool AllUsed() const { return next_ == journal_.entries.size(); }

  std::uint32_t TickCount() override;
  void Wait(std::uint32_t) override { Pump(); }
  void Delay(std::uint32_t) override { Pump(); }
  std::optional<InputEvent> PollInput() override;
  void Present(const Surface& screen, const std::vector<Rect>& changed) override;
  void ReleaseScreen() override {
    if (window_) window_->ReleaseScreen();
  }
  void SetTitle(const std::string& title) override;
  bool HasFocus() override { return Flag(Ask::Focus); }
  void GetCursorPos(int& x, int& y) override;
  void SetCursorPos(int x, int y) override;
  void ClipCursor(const std::optional<Rect>&) override {}  // the player's own mouse stays free
  void SetCursor(const CursorAnimation* cursor) override;
  bool PlayEffect(const std::string& path, EffectPriority priority, float pan) override;
  void MutedEffect(const std::string& /*path*/) override { Flag(Ask::Effect); }
  // The farewell plays out in the window's own time; a replay without one does not wait.
  void ShowArea(const std::optional<Rect>& area) override {
    if (window_) window_->ShowArea(area);
  }
  void WantTextInput(bool wanted) override {
    if (window_) window_->WantTextInput(wanted);
  }
  void CloseWindow() override {
    if (window_) window_->CloseWindow();
  }
  void DrainEffects(std::uint32_t maxMs) override {
    if (window_ && !stopped_) window_->DrainEffects(maxMs);
  }
  bool EffectPlaying() override { return Flag(Ask::EffectPlaying); }
  bool OpenMusic(const std::string& path) override;
  bool PlayMusic() override;
  void StopMusic() override;
  void CloseMusic() override;
  bool MusicPlaying() override { return Flag(Ask::MusicPlaying); }
  DisplayMode CurrentDisplayMode() override;
  bool TestDisplayMode(const DisplayMode&) override { return Flag(Ask::TestDisplay); }
  bool SetDisplayMode(const DisplayMode&) override { return Flag(Ask::SetDisplay); }
  void RestoreDisplayMode() override {}
  std::string UserArrowCursor() override;

 private:
  // The next record, which must answer `ask`; nullptr once stopped.
  const JournalEntry* Next(Ask ask);
  bool Flag(Ask ask);
  // Keeps the window alive during a shown replay; the window's own input is not the game's.
  void Pump();

  const Journal& journal_;
  Backend* window_;
  std::size_t next_ = 0;
  bool stopped_ = false;
  bool paced_ = false;
  std::uint32_t realStart_ = 0, journalStart_ = 0;
};

}  // namespace bastiron::platform
