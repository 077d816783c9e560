/*
 * Stands in for screen, input devices and sound output with state held in memory. Time is a tick
 * counter that Wait, Delay and DrainEffects move forward, so nothing here really sleeps. Input is
 * a script ordered by tick, and PollInput hands out an event once the clock has reached it.
 * Present keeps a copy of the last frame, and the sound calls write log entries whose ends are
 * reckoned from the same clock.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <filesystem>

#include "platform/Media.h"

namespace bastiron::platform {

// A tick already past becomes the present one. ScheduleKey and ScheduleClick put several events on
// one tick and rely on script_ keeping them in the order they were added.
void HeadlessBackend::ScheduleInput(std::uint32_t atTick, const InputEvent& event) {
  script_.emplace(std::max(atTick, now_), event);
}

void HeadlessBackend::ScheduleKey(std::uint32_t atTick, int key, int shift, int character) {
  InputEvent down{InputEvent::Type::KeyDown};
  down.key = key;
  down.shift = shift;
  ScheduleInput(atTick, down);
  // A negative character asks for one derived from the key: 65 ('A') types 97 ('a'), while a digit
  // types itself. With a shift state nothing is derived, and a character of 0 types nothing.
  if (character < 0 && shift == 0 &&
      ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == 32 || key == 13 || key == 8 || key == 27))
    character = (key >= 'A' && key <= 'Z') ? key + 32 : key;
  if (character > 0) {
    InputEvent ch{InputEvent::Type::Char};
    ch.character = character;
    ScheduleInput(atTick, ch);
  }
  InputEvent up{InputEvent::Type::KeyUp};
  up.key = key;
  up.shift = shift;
  ScheduleInput(atTick, up);
}

void HeadlessBackend::ScheduleTap(std::uint32_t atTick, int screenX, int screenY, int finger, std::uint32_t holdMs) {
  ScheduleInput(atTick, {.type = InputEvent::Type::TouchDown, .x = screenX, .y = screenY, .finger = finger});
  ScheduleInput(atTick + holdMs, {.type = InputEvent::Type::TouchUp, .x = screenX, .y = screenY, .finger = finger});
}

void HeadlessBackend::ScheduleClick(std::uint32_t atTick, int screenX, int screenY, int button, int shift) {
  InputEvent move{InputEvent::Type::MouseMove};
  move.x = screenX;
  move.y = screenY;
  ScheduleInput(atTick, move);
  InputEvent down{InputEvent::Type::MouseDown};
  down.button = button;
  down.shift = shift;
  down.x = screenX;
  down.y = screenY;
  ScheduleInput(atTick, down);
  InputEvent up = down;
  up.type = InputEvent::Type::MouseUp;
  ScheduleInput(atTick, up);
}

bool HeadlessBackend::InputPending() const { return !script_.empty() && script_.begin()->first <= now_; }

// The hook runs first, so input it schedules for the present tick ends the wait without moving the
// clock.
void HeadlessBackend::Wait(std::uint32_t timeoutMs) {
  if (onWait) onWait(*this);
  if (InputPending()) return;
  // The clock stops at the next event if that comes before the timeout: at tick 100 with a timeout
  // of 50, an event at 120 gives 120 and one at 200 gives 150.
  std::uint32_t until = now_ + timeoutMs;
  if (!script_.empty()) until = std::min(until, std::max(script_.begin()->first, now_));
  // If the sum above wrapped around, this keeps the clock from running backwards.
  now_ = std::max(now_, until);
}

// Unlike Wait, this passes the full time even over scheduled events, which are then due at the
// next PollInput.
void HeadlessBackend::Delay(std::uint32_t ms) {
  if (onWait) onWait(*this);
  now_ += ms;
}

std::optional<InputEvent> HeadlessBackend::PollInput() {
  // Quit goes ahead of input that is due, and is sent once.
  if (now_ >= quitAfterTick && !quitSent_) {
    quitSent_ = true;
    return InputEvent{InputEvent::Type::Quit};
  }
  if (!InputPending()) return std::nullopt;
  auto it = script_.begin();
  InputEvent event = it->second;
  script_.erase(it);
  if (onInput) onInput(event);
  switch (event.type) {
    case InputEvent::Type::MouseMove:
    case InputEvent::Type::MouseDown:
    case InputEvent::Type::MouseUp:
      // The event reports the position after clamping to the screen and the clip rectangle, not
      // the one scheduled.
      SetCursorPos(event.x, event.y);
      event.x = cursorX_;
      event.y = cursorY_;
      break;
    case InputEvent::Type::FocusLost: focused = false; break;
    case InputEvent::Type::FocusGained: focused = true; break;
    default: break;
  }
  return event;
}

void HeadlessBackend::Present(const Surface& screen, const std::vector<Rect>& changed) {
  ++presents_;
  lastChanges_ = changed;
  // The first frame or a new size is copied whole and reported as one rectangle. Otherwise only
  // the changed rectangles are copied, so a change the caller fails to list stays out of
  // lastFrame_.
  if (lastFrame_.Width() != screen.Width() || lastFrame_.Height() != screen.Height()) {
    lastFrame_ = screen;
    if (onPresent) onPresent({Rect{0, 0, screen.Width(), screen.Height()}});
    return;
  }
  for (const Rect& r : changed)
    BitBlt(lastFrame_, r.left, r.top, r.Width(), r.Height(), screen, r.left, r.top, Rop::Copy);
  if (onPresent) onPresent(changed);
}

void HeadlessBackend::SetCursorPos(int x, int y) {
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  if (clip_) {
    // The right and bottom edges are exclusive: a clip from 10 to 20 allows 10 to 19. The inner
    // max keeps the range valid for an empty clip.
    x = std::clamp(x, clip_->left, std::max(clip_->left, clip_->right - 1));
    y = std::clamp(y, clip_->top, std::max(clip_->top, clip_->bottom - 1));
  }
  cursorX_ = x;
  cursorY_ = y;
}

void HeadlessBackend::ClipCursor(const std::optional<Rect>& rect) {
  clip_ = rect;
  // Moves the cursor inside a new clip at once, without waiting for the next mouse event.
  SetCursorPos(cursorX_, cursorY_);
}

std::uint32_t HeadlessBackend::SoundLength(const std::string& path) {
  if (media_) {
    const int ms = media_->SoundLengthMs(path);
    if (ms > 0) return static_cast<std::uint32_t>(ms);
  }
  return defaultSoundMs;
}

namespace {
// The log writes a path with '/' between its parts on every system (Windows joins them with '\\'),
// so that a test reads the same log wherever it runs.
std::string LoggedPath(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}
}  // namespace

bool HeadlessBackend::PlayEffect(const std::string& file, EffectPriority priority, float pan) {
  const std::string path = LoggedPath(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    soundLog_.push_back({now_, "missing", path});
    return false;
  }
  // A voice counts as busy until the clock reaches its end. A missing file has returned by now and
  // takes no voice.
  const auto choice = voices_.Start(priority, path, now_, [&](int v) { return now_ < voiceEnd_[v]; });
  if (choice.voice < 0) {
    soundLog_.push_back({now_, "dropped", path});
    return false;
  }
  if (choice.joins) {  // heard as the same effect that started a moment ago
    soundLog_.push_back({now_, "joined", path, choice.voice, voiceEnd_[choice.voice], false, voices_.Placed(pan)});
    return true;
  }
  // Index of the log entry for the voice's last effect, or -1. It must be read before the new
  // entry replaces it: an effect logged as ending at 600 and cut at 300 gets 300 as its end.
  const long was = voiceLog_[choice.voice];
  if (choice.cuts && was >= 0) {
    soundLog_[was].end = now_;
    soundLog_[was].cut = true;
  }
  voiceEnd_[choice.voice] = now_ + SoundLength(path);
  voiceLog_[choice.voice] = static_cast<long>(soundLog_.size());
  soundLog_.push_back({now_, "effect", path, choice.voice, voiceEnd_[choice.voice], false, voices_.Placed(pan)});
  return true;
}

void HeadlessBackend::MutedEffect(const std::string& path) { soundLog_.push_back({now_, "muted", LoggedPath(path)}); }

bool HeadlessBackend::EffectPlaying() {
  for (std::uint32_t end : voiceEnd_)
    if (now_ < end) return true;
  return false;
}

// Moves the clock to the latest end of any voice, but by no more than maxMs: at 100 with ends 300
// and 450, a limit of 200 gives 300 and a limit of 1000 gives 450.
void HeadlessBackend::DrainEffects(std::uint32_t maxMs) {
  std::uint32_t last = now_;
  for (std::uint32_t end : voiceEnd_) last = std::max(last, end);
  now_ += std::min(maxMs, last - now_);
}

void HeadlessBackend::SetSingleVoice(bool single) {
  voices_.SetSingleVoice(single);
  // Both tables follow the new number of voices, and effects still sounding are forgotten.
  voiceEnd_.assign(voices_.Count(), 0);
  voiceLog_.assign(voices_.Count(), -1);
}

void HeadlessBackend::ClearSoundLog() {
  soundLog_.clear();
  // The voices hold indexes into the log just emptied, so they are reset; voiceEnd_ stays, and the
  // effects play on.
  voiceLog_.assign(voiceLog_.size(), -1);
}

bool HeadlessBackend::OpenMusic(const std::string& file) {
  const std::string path = LoggedPath(file);
  std::error_code ec;
  // Logged before the file is checked, so a failed open shows too; it leaves the music opened
  // earlier as it was.
  soundLog_.push_back({now_, "music-open", path});
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  musicPath_ = path;
  musicOpen_ = true;
  musicPlaying_ = false;
  return true;
}

bool HeadlessBackend::PlayMusic() {
  soundLog_.push_back({now_, "music-play", musicPath_});
  if (!musicOpen_) return false;
  musicPlaying_ = true;
  musicEnd_ = now_ + SoundLength(musicPath_);
  return true;
}

void HeadlessBackend::StopMusic() {
  soundLog_.push_back({now_, "music-stop", musicPath_});
  musicPlaying_ = false;
}

void HeadlessBackend::CloseMusic() {
  soundLog_.push_back({now_, "music-close", musicPath_});
  musicPlaying_ = false;
  musicOpen_ = false;
  musicPath_.clear();
}

bool HeadlessBackend::MusicPlaying() {
  // The end of the music is noticed only when someone asks; it does not repeat by itself.
  if (musicPlaying_ && now_ >= musicEnd_) musicPlaying_ = false;
  return musicPlaying_;
}

}  // namespace bastiron::platform
