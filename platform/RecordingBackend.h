/*
 * Calls that hand something back to the game ask the inner back end first and then append one
 * entry, tagged with the kind of question; calls that hand nothing back leave no entry, except
 * MutedEffect. The entries so stand in the order of the asking, which a replay relies on when it
 * takes them one by one and compares kinds. Yes-or-no answers go through Flag, the others through
 * overrides of their own, and both end in Add, which drops entries once recording has stopped or
 * the journal is full.
 */
#pragma once
// A back end that records: it passes every call to the real back end and writes each answer
// the game takes from it into a journal, in order (see Journal.h).
#include "platform/Backend.h"
#include "platform/Journal.h"

namespace bastiron::platform {

class RecordingBackend final : public Backend {
 public:
  explicit RecordingBackend(Backend& inner) : inner_(inner) {}
  Journal& GetJournal() { return journal_; }
  // Stops recording (the session has ended; what the program does on its way out is not part of it).
  void Stop() { recording_ = false; }

  std::uint32_t TickCount() override;
  void Wait(std::uint32_t timeoutMs) override { inner_.Wait(timeoutMs); }
  void Delay(std::uint32_t ms) override { inner_.Delay(ms); }
  std::optional<InputEvent> PollInput() override;
  void Present(const Surface& screen, const std::vector<Rect>& changed) override { inner_.Present(screen, changed); }
  void ReleaseScreen() override { inner_.ReleaseScreen(); }
  void SetTitle(const std::string& title) override { inner_.SetTitle(title); }
  bool HasFocus() override { return Flag(Ask::Focus, inner_.HasFocus()); }
  void GetCursorPos(int& x, int& y) override;
  void SetCursorPos(int x, int y) override { inner_.SetCursorPos(x, y); }
  void ClipCursor(const std::optional<Rect>& rect) override { inner_.ClipCursor(rect); }
  void SetCursor(const CursorAnimation* cursor) override { inner_.SetCursor(cursor); }
  bool PlayEffect(const std::string& path, EffectPriority priority, float pan) override {
    return Flag(Ask::Effect, inner_.PlayEffect(path, priority, pan));
  }
  void MutedEffect(const std::string& path) override {
    // A muted effect still leaves an Effect record, holding false, because a replay takes one such
    // record in PlayEffect and in MutedEffect alike.
    Flag(Ask::Effect, false);
    inner_.MutedEffect(path);
  }
  void DrainEffects(std::uint32_t maxMs) override { inner_.DrainEffects(maxMs); }
  void CloseWindow() override { inner_.CloseWindow(); }
  void ShowArea(const std::optional<Rect>& area) override { inner_.ShowArea(area); }
  void WantTextInput(bool wanted) override { inner_.WantTextInput(wanted); }
  bool EffectPlaying() override { return Flag(Ask::EffectPlaying, inner_.EffectPlaying()); }
  bool OpenMusic(const std::string& path) override { return Flag(Ask::MusicOpen, inner_.OpenMusic(path)); }
  bool PlayMusic() override { return Flag(Ask::MusicPlay, inner_.PlayMusic()); }
  void StopMusic() override { inner_.StopMusic(); }
  void CloseMusic() override { inner_.CloseMusic(); }
  bool MusicPlaying() override { return Flag(Ask::MusicPlaying, inner_.MusicPlaying()); }
  DisplayMode CurrentDisplayMode() override;
  bool TestDisplayMode(const DisplayMode& mode) override {
    return Flag(Ask::TestDisplay, inner_.TestDisplayMode(mode));
  }
  bool SetDisplayMode(const DisplayMode& mode) override { return Flag(Ask::SetDisplay, inner_.SetDisplayMode(mode)); }
  void RestoreDisplayMode() override { inner_.RestoreDisplayMode(); }
  std::string UserArrowCursor() override;

 private:
  // Notes the answer as 1 or 0 and returns it unchanged, so an override can record and answer in
  // one expression.
  bool Flag(Ask ask, bool answer);
  void Add(JournalEntry entry);

  // Held by reference: the inner back end must outlive this object.
  Backend& inner_;
  Journal journal_;
  // Once cleared it stays false; calls are still forwarded and answered.
  bool recording_ = true;
};

}  // namespace bastiron::platform
