#pragma once
// The SDL2 back end's class, shared by the files that define it: opening and closing
// (SdlBackend.cpp), the clock and the input pump (SdlBackendInput.cpp), the window on the
// display and what it shows (SdlBackendScreen.cpp), and the cursor (SdlBackendCursor.cpp).
// Only these files include it; the rest of the game knows the back end by CreateSdlBackend.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Ticks.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlController.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowFit.h"

namespace bastiron::platform::sdl {

class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;

  bool Open(const SdlOptions& options, std::string& error);

  // --- clock ---
  std::uint32_t TickCount() override { return SDL_GetTicks(); }
  void Wait(std::uint32_t timeoutMs) override;
  void Delay(std::uint32_t ms) override;

  // --- input ---
  std::optional<InputEvent> PollInput() override;

  // --- screen ---
  void Present(const Surface& screen, const std::vector<Rect>& changed) override;
  void ReleaseScreen() override { presenter_->Release(); }
  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, sdl::ToUtf8(title).c_str()); }
  bool HasFocus() override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }
  void CloseWindow() override;

  // --- cursor ---
  void GetCursorPos(int& x, int& y) override;
  void SetCursorPos(int x, int y) override;
  void ClipCursor(const std::optional<Rect>& rect) override;
  void SetCursor(const CursorAnimation* cursor) override;

  // --- sound ---
  bool PlayEffect(const std::string& path, EffectPriority priority, float pan) override {
    return audio_->PlayEffect(path, priority, pan);
  }
  bool EffectPlaying() override { return audio_->EffectPlaying(); }
  void DrainEffects(std::uint32_t maxMs) override { audio_->DrainEffects(maxMs); }
  bool OpenMusic(const std::string& path) override { return audio_->OpenMusic(path); }
  bool PlayMusic() override { return audio_->PlayMusic(); }
  void StopMusic() override { audio_->StopMusic(); }
  void CloseMusic() override { audio_->CloseMusic(); }
  bool MusicPlaying() override { return audio_->MusicPlaying(); }

  // --- display: the game's screen is scaled to the display, the user's mode never changes ---
  DisplayMode CurrentDisplayMode() override;
  bool TestDisplayMode(const DisplayMode& mode) override { return IsGameMode(mode); }
  bool SetDisplayMode(const DisplayMode& mode) override { return IsGameMode(mode); }
  void RestoreDisplayMode() override {}
  std::string UserArrowCursor() override { return ""; }

 private:
  // Where the screen stands in the window, in window coordinates; `pixels` is the same in the
  // window's pixels (more of them than coordinates on a desktop that scales windows up).
  struct Placement {
    double scale = 1, offX = 0, offY = 0;
    sdl::ScreenPlacement pixels;
  };
  static bool IsGameMode(const DisplayMode& mode) { return mode.width == kScreenWidth && mode.height == kScreenHeight; }

  Placement WindowPlacement() const;
  void Show(bool all);
  void WindowToScreen(double wx, double wy, int& x, int& y) const;
  bool InPicture(int wx, int wy) const;
  sdl::Area ClipArea() const;
  void HoldPointer();
  bool IsFullScreen() const;
  void FitToDesktop();
  static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* point, void* self);
  void WindowMouse(int& wx, int& wy) const;

  void Handle(const SDL_Event& event);
  void Push(InputEvent event) { queue_.push_back(event); }
  void PushMouse(InputEvent::Type type, int button, int wx, int wy);
  void RedrawIfDue();
  std::uint32_t MsToRedraw() const;
  void ToggleFullScreen();
  static SDL_Rect DisplayBounds(int display);
  static SDL_Rect WindowedBounds(int display);
  void WindowSizeChanged();
  void ApplyClip();
  void BuildCursors();
  void FreeCursors();
  void AnimateCursor();
  std::uint32_t MsToNextCursorStep() const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<sdl::Presenter> presenter_;
  // BASTIRON_FRAME_LOG names a file that gets "milliseconds frames" once a second: the count
  // of screens presented so far, for scripts/measure.sh.
  void LogFrames();
  std::FILE* frameLog_ = nullptr;
  long frames_ = 0;
  std::uint32_t frameLogDue_ = 0;
  bool shown_ = false;  // the window appears with the first screen presented, not black before it
  int screenW_ = kScreenWidth, screenH_ = kScreenHeight;
  bool videoReady_ = false;
  // Frames presented faster than the display shows them are only taken; the window is
  // redrawn at most once per kMinRedrawGapMs, and a frame left waiting is drawn while the
  // game next waits or sleeps.
  static constexpr std::uint32_t kMinRedrawGapMs = 15;
  std::uint32_t lastRedraw_ = 0;
  bool redrawPending_ = false;
  bool fullScreen_ = true;  // full screen as asked for by the player (Alt+Enter) or the options
  int droppedButtons_ = 0;  // buttons pressed outside the picture: their releases are not the game's
  bool swallowReturnUp_ = false;
  // Modifiers as of the event being translated: SDL's own state runs ahead, to the
  // last event it has read, so a key let go later must not change earlier events.
  Uint16 mod_ = KMOD_NONE;
  std::deque<InputEvent> queue_;
  std::optional<Rect> clip_;

  std::optional<CursorAnimation> cursor_;
  std::vector<SDL_Cursor*> cursors_;  // one per frame of cursor_
  int cursorScale_ = 0;               // the scale cursors_ were built at
  std::size_t cursorStep_ = 0;
  std::uint32_t cursorStepDue_ = 0;

  std::unique_ptr<sdl::SdlAudio> audio_;
  // Game controllers: their sticks move the cursor, their buttons arrive as gamepad keys.
  std::unique_ptr<sdl::SdlControllers> pads_;
  void MovePadAim();
};

}  // namespace bastiron::platform::sdl
