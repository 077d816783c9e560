/*
 * Answers the game by walking the journal with one index, next_, which only Next moves. A method
 * whose answer was recorded takes exactly one record of its own kind, then may repeat the call on
 * the window so that the replay can be seen and heard. Methods without a recorded answer touch the
 * window alone. TickCount also sets the pace, holding the game back until the window's clock has
 * caught up with the recorded one.
 */
#include "platform/ReplayBackend.h"

#include <algorithm>

#include "platform/Ticks.h"

namespace bastiron::platform {

// Both checks throw before next_ moves, so Used() counts only records that matched. The message
// counts from one: a mismatch with next_ at 4 is reported at record 5.
const JournalEntry* ReplayBackend::Next(Ask ask) {
  if (stopped_) return nullptr;
  if (next_ >= journal_.entries.size())
    throw ReplayError("the journal ends after " + std::to_string(next_) + " records while the game asks for " +
                      AskName(ask));
  const JournalEntry& e = journal_.entries[next_];
  if (e.ask != ask)
    throw ReplayError("at record " + std::to_string(next_ + 1) + " the game asks for " + AskName(ask) +
                      " where the journal holds " + AskName(e.ask));
  ++next_;
  return &e;
}

bool ReplayBackend::Flag(Ask ask) {
  const JournalEntry* e = Next(ask);
  return e && e->value[0] != 0;
}

void ReplayBackend::Pump() {
  if (!window_) return;
  while (auto event = window_->PollInput())
    if (event->type == InputEvent::Type::Quit) throw ReplayStopped{};
}

std::uint32_t ReplayBackend::TickCount() {
  const JournalEntry* e = Next(Ask::Tick);
  if (!e) return window_ ? window_->TickCount() : 0;
  const auto tick = static_cast<std::uint32_t>(e->value[0]);
  if (window_) {
    // Shown at the pace it was played: the game sees this reading once as much time has passed.
    if (!paced_) {
      paced_ = true;
      realStart_ = window_->TickCount();
      journalStart_ = tick;
    }
    // Unsigned subtraction stays right when the tick counter wraps: a start of 4294967290 and a
    // reading of 10 give 16 ms.
    const std::uint32_t due = tick - journalStart_;
    for (;;) {
      Pump();
      const std::uint32_t elapsed = window_->TickCount() - realStart_;
      if (TickReached(elapsed, due)) break;
      // Sleeps at most 10 ms at a time so that Pump soon runs again; with 25 ms to go that makes
      // steps of about 10, 10 and 5.
      window_->Delay(std::min<std::uint32_t>(due - elapsed, 10));
    }
  }
  return tick;
}

std::optional<InputEvent> ReplayBackend::PollInput() {
  Pump();
  const JournalEntry* e = Next(Ask::Input);
  // A poll that found nothing was recorded too, so an empty result still uses up a record.
  return e ? e->event : std::nullopt;
}

void ReplayBackend::Present(const Surface& screen, const std::vector<Rect>& changed) {
  if (window_ && !stopped_) window_->Present(screen, changed);
}

void ReplayBackend::SetTitle(const std::string& title) {
  if (window_) window_->SetTitle(title);
}

void ReplayBackend::GetCursorPos(int& x, int& y) {
  const JournalEntry* e = Next(Ask::Cursor);
  x = e ? static_cast<int>(e->value[0]) : 0;
  y = e ? static_cast<int>(e->value[1]) : 0;
  // The pointer is shown where the player had it.
  if (e && window_) window_->SetCursorPos(x, y);
}

void ReplayBackend::SetCursorPos(int x, int y) {
  if (window_) window_->SetCursorPos(x, y);
}

void ReplayBackend::SetCursor(const CursorAnimation* cursor) {
  if (window_) window_->SetCursor(cursor);
}

bool ReplayBackend::PlayEffect(const std::string& path, EffectPriority priority, float pan) {
  const bool played = Flag(Ask::Effect);
  // The window's own result is ignored: the game must hear what the journal says, even where this
  // machine cannot play the sound.
  if (played && window_) window_->PlayEffect(path, priority, pan);
  return played;
}

bool ReplayBackend::OpenMusic(const std::string& path) {
  const bool opened = Flag(Ask::MusicOpen);
  if (opened && window_) window_->OpenMusic(path);
  return opened;
}

bool ReplayBackend::PlayMusic() {
  const bool playing = Flag(Ask::MusicPlay);
  if (playing && window_) window_->PlayMusic();
  return playing;
}

void ReplayBackend::StopMusic() {
  if (window_) window_->StopMusic();
}

void ReplayBackend::CloseMusic() {
  if (window_) window_->CloseMusic();
}

DisplayMode ReplayBackend::CurrentDisplayMode() {
  const JournalEntry* e = Next(Ask::Display);
  // After Stop there is no record to read, so the mode given is the game's own screen size at 32
  // bits per pixel.
  if (!e) return {kScreenWidth, kScreenHeight, 32};
  return {static_cast<int>(e->value[0]), static_cast<int>(e->value[1]), static_cast<int>(e->value[2])};
}

std::string ReplayBackend::UserArrowCursor() {
  const JournalEntry* e = Next(Ask::UserArrow);
  return e ? e->text : std::string();
}

}  // namespace bastiron::platform
