#pragma once
// The headless back end: a virtual clock that only moves when the game waits or
// sleeps, input scripted at virtual times, the composed screen kept for tests,
// and a log of every sound and music command with simulated durations: each effect
// that sounds is logged with its voice, its start and its end, so a test can say what
// a player heard.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Voices.h"

namespace bastiron::platform {

class Media;

class HeadlessBackend final : public Backend {
 public:
  // `media` (optional) reads sound lengths for the simulated effect and track durations.
  explicit HeadlessBackend(Media* media = nullptr) : media_(media) {}
  void SetMedia(Media* media) { media_ = media; }

  // --- scripting ---
  // Queues input to arrive when the virtual clock reaches `atTick` (now or later).
  void ScheduleInput(std::uint32_t atTick, const InputEvent& event);
  void PushInput(const InputEvent& event) { ScheduleInput(now_, event); }
  void ScheduleKey(std::uint32_t atTick, int key, int shift = 0, int character = -1);  // down, char, up
  void ScheduleClick(std::uint32_t atTick, int screenX, int screenY, int button = 1, int shift = 0);
  // A finger lands at `atTick` and lifts `holdMs` later, where it landed.
  void ScheduleTap(std::uint32_t atTick, int screenX, int screenY, int finger = 1, std::uint32_t holdMs = 0);
  // Called every time the game waits or sleeps, before the clock moves (tests drive input from here).
  std::function<void(HeadlessBackend&)> onWait;
  // Past this virtual time the back end asks the game to quit (a guard against endless runs).
  std::uint32_t quitAfterTick = 0xFFFFFFFFu;
  // Called with every scripted event as it was scheduled, at the moment the game takes it
  // (a recording of the input a run was given), and after every presentation with the
  // rectangles it changed in LastFrame().
  std::function<void(const InputEvent&)> onInput;
  std::function<void(const std::vector<Rect>& changed)> onPresent;
  void AdvanceClock(std::uint32_t ms) { now_ += ms; }

  // --- what the game did ---
  struct SoundEvent {
    std::uint32_t tick;
    // "effect", "joined" (the same effect started a moment ago and still sounds), "dropped",
    // "missing", "muted" (asked for with the game's sound switched off), "music-open", "music-play", "music-stop",
    // "music-close"
    std::string what;
    std::string path;  // with '/' between its parts on every system
    // Effects that sound: the voice, and the tick the sound stops (its natural end, or
    // when another effect took its voice over: then `cut` is set).
    int voice = -1;
    std::uint32_t end = 0;
    bool cut = false;
    float pan = 0;  // where an effect was heard: -1 all left, 0 centred, +1 all right
  };
  const std::vector<SoundEvent>& SoundLog() const { return soundLog_; }
  void ClearSoundLog();
  // The original feel: one effect at a time, a new one dropped while another plays.
  void SetSingleVoice(bool single);
  const std::string& Title() const { return title_; }
  int PresentCount() const { return presents_; }
  // The screen as presented last: what a player would see now. It is kept up to date
  // from the changed rectangles, exactly as the real window is.
  const Surface& LastFrame() const { return lastFrame_; }
  // The rectangles the last presentation changed.
  const std::vector<Rect>& LastChanges() const { return lastChanges_; }
  std::optional<Rect> Clip() const { return clip_; }
  const CursorAnimation* Cursor() const { return cursor_; }
  bool focused = true;
  // What the window system said the player works with, and whether it asked for typing.
  std::optional<Rect> shownArea;
  bool textInput = false;
  DisplayMode display{1024, 768, 32};
  std::string userArrow;
  // Length given to sounds whose file cannot be measured.
  std::uint32_t defaultSoundMs = 300;

  // --- Backend ---
  std::uint32_t TickCount() override { return now_; }
  void Wait(std::uint32_t timeoutMs) override;
  void Delay(std::uint32_t ms) override;
  std::optional<InputEvent> PollInput() override;
  void Present(const Surface& screen, const std::vector<Rect>& changed) override;
  const Surface* PresentedScreen() const override { return &lastFrame_; }
  void SetTitle(const std::string& title) override { title_ = title; }
  bool HasFocus() override { return focused; }
  void ShowArea(const std::optional<Rect>& area) override { shownArea = area; }
  void WantTextInput(bool wanted) override { textInput = wanted; }
  void GetCursorPos(int& x, int& y) override {
    x = cursorX_;
    y = cursorY_;
  }
  void SetCursorPos(int x, int y) override;
  void ClipCursor(const std::optional<Rect>& rect) override;
  void SetCursor(const CursorAnimation* cursor) override { cursor_ = cursor; }
  bool PlayEffect(const std::string& path, EffectPriority priority, float pan) override;
  void MutedEffect(const std::string& path) override;
  bool EffectPlaying() override;
  void DrainEffects(std::uint32_t maxMs) override;
  bool OpenMusic(const std::string& path) override;
  bool PlayMusic() override;
  void StopMusic() override;
  void CloseMusic() override;
  bool MusicPlaying() override;
  DisplayMode CurrentDisplayMode() override { return display; }
  bool TestDisplayMode(const DisplayMode&) override { return true; }
  bool SetDisplayMode(const DisplayMode& mode) override {
    display = mode;
    return true;
  }
  void RestoreDisplayMode() override {}
  std::string UserArrowCursor() override { return userArrow; }

 private:
  std::uint32_t SoundLength(const std::string& path);
  bool InputPending() const;

  Media* media_;
  std::uint32_t now_ = 1000;
  std::multimap<std::uint32_t, InputEvent> script_;
  std::vector<SoundEvent> soundLog_;
  std::string title_;
  int presents_ = 0;
  Surface lastFrame_;
  std::vector<Rect> lastChanges_;
  int cursorX_ = 512, cursorY_ = 384;
  std::optional<Rect> clip_;
  const CursorAnimation* cursor_ = nullptr;
  VoicePool voices_;
  std::vector<std::uint32_t> voiceEnd_ = std::vector<std::uint32_t>(voices_.Count(), 0);
  std::vector<long> voiceLog_ = std::vector<long>(voices_.Count(), -1);  // the log entry sounding on each voice
  std::string musicPath_;
  bool musicOpen_ = false;
  bool musicPlaying_ = false;
  std::uint32_t musicEnd_ = 0;
  bool quitSent_ = false;
};

}  // namespace bastiron::platform
