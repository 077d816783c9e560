#pragma once
// What a back end of the window system provides: a clock, input, a place to show
// the composed screen, the cursor, sound and music, and the display. The back ends: SDL2
// (the desktop, and Windows through SDL), the web page (Emscripten) and a headless one with a
// virtual clock for tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CursorFile.h"
#include "platform/Input.h"
#include "platform/Surface.h"
#include "platform/Voices.h"

namespace bastiron::platform {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct DisplayMode {
  int width = 0, height = 0, bitsPerPixel = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // --- clock ---
  virtual std::uint32_t TickCount() = 0;  // milliseconds since start
  // Blocks until input arrives or `timeoutMs` passes (a virtual clock jumps ahead).
  virtual void Wait(std::uint32_t timeoutMs) = 0;
  // Blocks for `ms` milliseconds whatever arrives (0 gives up the rest of the time slice).
  virtual void Delay(std::uint32_t ms) = 0;

  // --- input ---
  virtual std::optional<InputEvent> PollInput() = 0;

  // --- screen ---
  // Shows the composed 1024 x 768 screen. Only the `changed` rectangles differ from the
  // screen presented last time, unless this is the first one or the size changed. A back
  // end may keep a reference to `screen` to show it again later (after an expose, or when
  // it holds frames back): the caller changes it only just before presenting it again,
  // and calls ReleaseScreen before it goes away.
  virtual void Present(const Surface& screen, const std::vector<Rect>& changed) = 0;
  // The screen last presented is about to go away: a back end that kept a reference to it
  // keeps a copy from now on.
  virtual void ReleaseScreen() {}
  // What the player sees now, where the back end keeps it (the headless one does); nullptr
  // where the picture lives in the display's hands.
  virtual const Surface* PresentedScreen() const { return nullptr; }
  virtual void SetTitle(const std::string& title) = 0;  // the window's title in the task bar
  virtual bool HasFocus() = 0;
  // The program is ending: the window leaves the screen at once (a sound may still play out).
  virtual void CloseWindow() {}
  // The part of the screen the player works with now (a dialog, an open menu, the briefing, the
  // play field), or nullopt for the whole screen: a small display may show that part larger.
  virtual void ShowArea(const std::optional<Rect>& /*area*/) {}
  // Whether a text box has the keyboard now: a device without keys raises its on-screen keyboard.
  virtual void WantTextInput(bool /*wanted*/) {}

  // --- cursor, in screen pixels ---
  virtual void GetCursorPos(int& x, int& y) = 0;
  virtual void SetCursorPos(int x, int y) = 0;
  virtual void ClipCursor(const std::optional<Rect>& rect) = 0;  // nullopt frees it
  virtual void SetCursor(const CursorAnimation* cursor) = 0;     // nullptr: the plain arrow

  // --- sound effects: a file plays asynchronously on a voice chosen by its priority (Voices.h),
  // placed between the speakers by `pan` (-1 all left, 0 centred, +1 all right) ---
  virtual bool PlayEffect(const std::string& path, EffectPriority priority,
                          float pan) = 0;  // false when missing, unreadable or dropped
  virtual bool EffectPlaying() = 0;        // any effect still sounds
  // An effect the game asks for while its sound is switched off: nothing is heard. A journal keeps
  // it as an effect that did not play, as it keeps every effect asked for, so that journals recorded
  // with the sound off replay.
  virtual void MutedEffect(const std::string& /*path*/) {}
  // Blocks until every effect has played out, or `maxMs` has passed (the farewell at exit).
  virtual void DrainEffects(std::uint32_t maxMs) = 0;

  // --- music: one track at a time ---
  virtual bool OpenMusic(const std::string& path) = 0;
  virtual bool PlayMusic() = 0;
  virtual void StopMusic() = 0;
  virtual void CloseMusic() = 0;
  virtual bool MusicPlaying() = 0;

  // --- display ---
  virtual DisplayMode CurrentDisplayMode() = 0;
  virtual bool TestDisplayMode(const DisplayMode& mode) = 0;
  virtual bool SetDisplayMode(const DisplayMode& mode) = 0;
  virtual void RestoreDisplayMode() = 0;
  // The user's configured arrow cursor file, as the desktop reports it ("" when none).
  virtual std::string UserArrowCursor() = 0;
};

}  // namespace bastiron::platform
