#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/Cp1252.h"
#include "platform/PadAim.h"
#include "platform/Ticks.h"
#include "platform/Voices.h"

// ---------------------------------------------------------------- the page's side (page.js)

// The code inside EM_JS and EM_ASYNC_JS is JavaScript: kept out of the C++ formatter.
// clang-format off
EM_ASYNC_JS(void, bw_wait, (int ms), { await Bw.wait(ms); });
EM_ASYNC_JS(void, bw_sleep, (int ms), { await Bw.sleep(ms); });
// Fills out[0..6] with the next input (type, key, shift, character, button or finger, x, y); 0 when none.
EM_JS(int, bw_poll, (int* out), {
  const e = Bw.poll();
  if (!e) return 0;
  HEAP32.set(e, out >> 2);
  return 1;
});
EM_JS(int, bw_pending, (), { return Bw.pending() ? 1 : 0; });
// Fills out[3 * i ..] with controller i's pressed buttons (a bit set) and left stick (x, y), for
// at most `max` controllers; returns how many are connected.
EM_JS(int, bw_pads, (double* out, int max), {
  const values = Bw.pads().slice(0, max * 3);
  HEAPF64.set(values, out >> 3);
  return values.length / 3;
});
EM_JS(void, bw_present, (const unsigned char* rgba, int x, int y, int w, int h),
      { Bw.present(HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h); });
EM_JS(void, bw_presented, (), { Bw.presented(); });
EM_JS(void, bw_set_title, (const char* title), { Bw.setTitle(UTF8ToString(title)); });
EM_JS(int, bw_has_focus, (), { return Bw.hasFocus() ? 1 : 0; });
EM_JS(void, bw_cursor_pos, (int* out), { HEAP32.set(Bw.cursorPos(), out >> 2); });
EM_JS(void, bw_set_cursor_pos, (int x, int y), { Bw.setCursorPos(x, y); });
EM_JS(void, bw_clip_cursor, (int on, int left, int top, int right, int bottom),
      { Bw.clipCursor(on ? [left, top, right, bottom] : null); });
EM_JS(void, bw_cursor_none, (), { Bw.setCursor(null, [], []); });
// `frames` holds per frame: width, height, hotX, hotY, then the address of its RGBA bytes.
EM_JS(void, bw_cursor_set, (const int* frames, int count, const int* sequence, const int* delays, int steps), {
  const list = [];
  for (let i = 0; i < count; i++) {
    const f = HEAP32.subarray((frames >> 2) + i * 5, (frames >> 2) + i * 5 + 5);
    const bytes = new Uint8ClampedArray(HEAPU8.subarray(f[4], f[4] + f[0] * f[1] * 4));
    list.push({width: f[0], height: f[1], hotX: f[2], hotY: f[3], rgba: bytes});
  }
  Bw.setCursor(list, Array.from(HEAP32.subarray(sequence >> 2, (sequence >> 2) + steps)),
               Array.from(HEAP32.subarray(delays >> 2, (delays >> 2) + steps)));
});
EM_JS(int, bw_effect_length, (const char* path), { return Bw.effectLengthMs(UTF8ToString(path)); });
EM_JS(void, bw_effect_play, (int voice, const char* path, float left, float right),
      { Bw.playEffect(voice, UTF8ToString(path), left, right); });
EM_JS(void, bw_mix_levels, (const float* voices, int count, float music),
      { Bw.mixLevels(Array.from(HEAPF32.subarray(voices >> 2, (voices >> 2) + count)), music); });
EM_JS(int, bw_log, (unsigned tick, const char* what, const char* path, int voice, unsigned end, float pan),
      { return Bw.log(tick, UTF8ToString(what), UTF8ToString(path), voice, end, pan); });
EM_JS(void, bw_log_cut, (int index, unsigned end), { Bw.logCut(index, end); });
EM_JS(int, bw_music_open, (const char* path), { return Bw.openMusic(UTF8ToString(path)) ? 1 : 0; });
EM_JS(int, bw_music_play, (), { return Bw.playMusic() ? 1 : 0; });
EM_JS(void, bw_music_stop, (), { Bw.stopMusic(); });
EM_JS(int, bw_music_playing, (), { return Bw.musicPlaying() ? 1 : 0; });
EM_JS(void, bw_screen_size, (int* out), { HEAP32.set([screen.width | 0, screen.height | 0], out >> 2); });
EM_JS(void, bw_show_area, (int on, int left, int top, int right, int bottom),
      { Bw.showArea(on ? [left, top, right, bottom] : null); });
EM_JS(void, bw_want_text, (int wanted), { Bw.wantText(wanted !== 0); });
// clang-format on

namespace bastiron::platform {
namespace {

class PageBackend final : public WebBackend {
 public:
  explicit PageBackend(const WebOptions& options) : voices_(options.singleVoice) {
    voiceEnd_.assign(voices_.Count(), 0);
    voiceLog_.assign(voices_.Count(), -1);
  }

  // --- clock ---
  std::uint32_t TickCount() override { return static_cast<std::uint32_t>(emscripten_get_now()); }
  // Returns on input, on a controller's button or at the timeout; a held stick or d-pad moves
  // the cursor meanwhile.
  void Wait(std::uint32_t timeoutMs) override {
    const std::uint32_t deadline = TickCount() + std::min<std::uint32_t>(timeoutMs, 1000000);
    for (std::uint32_t ms = WaitLeft(deadline); ms != 0; ms = WaitLeft(deadline)) bw_wait(static_cast<int>(ms));
  }
  std::uint32_t WaitLeft(std::uint32_t deadline) override {
    ReadPads();
    if (!padEvents_.empty() || bw_pending()) return 0;
    const std::uint32_t now = TickCount();
    if (TickReached(now, deadline)) return 0;
    return std::max<std::uint32_t>(1, std::min(deadline - now, PadAim::MsToNextStep(padX_, padY_)));
  }
  // The browser gets its turn also for a zero delay: a loop of frames never holds the tab.
  void Delay(std::uint32_t ms) override { bw_sleep(static_cast<int>(ms)); }

  // --- input ---
  std::optional<InputEvent> PollInput() override {
    UpdateMix(TickCount());
    ReadPads();
    if (!padEvents_.empty()) {
      const InputEvent event = padEvents_.front();
      padEvents_.pop_front();
      return event;
    }
    int e[7] = {};
    if (!bw_poll(e)) return std::nullopt;
    InputEvent event{.type = static_cast<InputEvent::Type>(e[0]),
                     .key = e[1],
                     .shift = e[2],
                     .character = e[3],
                     .button = e[4],
                     .x = e[5],
                     .y = e[6]};
    if (IsTouch(event.type)) std::swap(event.button, event.finger);  // the page sends a finger where a button goes
    if (event.type == InputEvent::Type::Char && event.character >= 128) {
      // The page hands over Unicode; the game counts characters in Windows-1252.
      event.character = UnicodeToCp1252(static_cast<char32_t>(event.character));
      if (event.character < 0) return PollInput();
    }
    return event;
  }

  // --- screen: the changed rectangles go to the canvas as RGBA ---
  void Present(const Surface& screen, const std::vector<Rect>& changed) override {
    const bool whole = first_ || screen.Width() != kScreenWidth || screen.Height() != kScreenHeight;
    first_ = false;
    const std::vector<Rect> all{Rect{0, 0, screen.Width(), screen.Height()}};
    for (const Rect& wanted : whole ? all : changed) {
      const int left = std::max(0, wanted.left), top = std::max(0, wanted.top);
      const int right = std::min(screen.Width(), wanted.right), bottom = std::min(screen.Height(), wanted.bottom);
      if (right <= left || bottom <= top) continue;
      const int w = right - left, h = bottom - top;
      rgba_.resize(static_cast<std::size_t>(w) * h * 4);
      unsigned char* out = rgba_.data();
      for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = screen.Row(y) + left;
        for (int x = 0; x < w; ++x) {
          const std::uint32_t p = row[x];
          *out++ = static_cast<unsigned char>(p >> 16);
          *out++ = static_cast<unsigned char>(p >> 8);
          *out++ = static_cast<unsigned char>(p);
          *out++ = 255;
        }
      }
      bw_present(rgba_.data(), left, top, w, h);
    }
    bw_presented();
  }
  void SetTitle(const std::string& title) override { bw_set_title(title.c_str()); }
  void ShowArea(const std::optional<Rect>& area) override {
    if (area)
      bw_show_area(1, area->left, area->top, area->right, area->bottom);
    else
      bw_show_area(0, 0, 0, 0, 0);
  }
  void WantTextInput(bool wanted) override { bw_want_text(wanted ? 1 : 0); }
  bool HasFocus() override { return bw_has_focus() != 0; }

  // --- cursor ---
  void GetCursorPos(int& x, int& y) override {
    int pos[2] = {};
    bw_cursor_pos(pos);
    x = pos[0];
    y = pos[1];
  }
  void SetCursorPos(int x, int y) override { bw_set_cursor_pos(x, y); }
  void ClipCursor(const std::optional<Rect>& rect) override {
    if (rect)
      bw_clip_cursor(1, rect->left, rect->top, rect->right, rect->bottom);
    else
      bw_clip_cursor(0, 0, 0, 0, 0);
  }
  void SetCursor(const CursorAnimation* cursor) override {
    if (!cursor || cursor->frames.empty()) {
      bw_cursor_none();
      return;
    }
    std::vector<std::vector<unsigned char>> pixels;
    std::vector<int> frames;
    for (const CursorFrame& f : cursor->frames) {
      std::vector<unsigned char> rgba;
      rgba.reserve(f.argb.size() * 4);
      for (std::uint32_t p : f.argb) {
        rgba.push_back(static_cast<unsigned char>(p >> 16));
        rgba.push_back(static_cast<unsigned char>(p >> 8));
        rgba.push_back(static_cast<unsigned char>(p));
        rgba.push_back(static_cast<unsigned char>(p >> 24));
      }
      pixels.push_back(std::move(rgba));
    }
    for (std::size_t i = 0; i < cursor->frames.size(); ++i) {
      const CursorFrame& f = cursor->frames[i];
      frames.insert(frames.end(), {f.width, f.height, f.hotX, f.hotY,
                                   static_cast<int>(reinterpret_cast<std::uintptr_t>(pixels[i].data()))});
    }
    std::vector<int> sequence = cursor->sequence, delays = cursor->delaysMs;
    if (sequence.empty()) sequence.push_back(0);
    delays.resize(sequence.size(), delays.empty() ? 100 : delays.back());
    bw_cursor_set(frames.data(), static_cast<int>(cursor->frames.size()), sequence.data(), delays.data(),
                  static_cast<int>(sequence.size()));
  }

  // --- effects: voices chosen as on the desktop; each audible one is logged with its end ---
  bool PlayEffect(const std::string& path, EffectPriority priority, float pan) override {
    const std::uint32_t now = TickCount();
    const int length = bw_effect_length(path.c_str());
    if (length <= 0) {
      bw_log(now, "missing", path.c_str(), -1, 0, 0);
      return false;
    }
    const auto choice = voices_.Start(priority, path, now, [&](int v) { return !TickReached(now, voiceEnd_[v]); });
    if (choice.voice < 0) {
      bw_log(now, "dropped", path.c_str(), -1, 0, 0);
      return false;
    }
    if (choice.joins) {
      bw_log(now, "joined", path.c_str(), choice.voice, voiceEnd_[choice.voice], voices_.Placed(pan));
      return true;
    }
    const int was = voiceLog_[choice.voice];
    if (choice.cuts && was >= 0) bw_log_cut(was, now);
    voiceEnd_[choice.voice] = now + static_cast<std::uint32_t>(length);
    voiceLog_[choice.voice] =
        bw_log(now, "effect", path.c_str(), choice.voice, voiceEnd_[choice.voice], voices_.Placed(pan));
    const auto sides = voices_.PanGains(pan);
    bw_effect_play(choice.voice, path.c_str(), sides.left, sides.right);
    UpdateMix(now);
    return true;
  }
  bool EffectPlaying() override {
    const std::uint32_t now = TickCount();
    return std::any_of(voiceEnd_.begin(), voiceEnd_.end(), [&](std::uint32_t end) { return !TickReached(now, end); });
  }
  // The page's sounds play out by themselves after the game has ended: nothing to wait for.
  void DrainEffects(std::uint32_t) override {}

  // --- music ---
  bool OpenMusic(const std::string& path) override {
    bw_log(TickCount(), "music-open", path.c_str(), -1, 0, 0);
    musicOpen_ = bw_music_open(path.c_str()) != 0;
    return musicOpen_;
  }
  bool PlayMusic() override {
    bw_log(TickCount(), "music-play", "", -1, 0, 0);
    return musicOpen_ && bw_music_play() != 0;
  }
  void StopMusic() override { bw_music_stop(); }
  void CloseMusic() override {
    bw_music_stop();
    musicOpen_ = false;
  }
  bool MusicPlaying() override { return musicOpen_ && bw_music_playing() != 0; }

  // --- display: the page scales the game's screen; the display's mode never changes ---
  DisplayMode CurrentDisplayMode() override {
    int size[2] = {};
    bw_screen_size(size);
    return {std::max(size[0], kScreenWidth), std::max(size[1], kScreenHeight), 32};
  }
  bool TestDisplayMode(const DisplayMode& mode) override { return IsGameMode(mode); }
  bool SetDisplayMode(const DisplayMode& mode) override { return IsGameMode(mode); }
  void RestoreDisplayMode() override {}
  std::string UserArrowCursor() override { return ""; }

 private:
  // The controllers as the page reports them: their buttons' presses and releases become the
  // game's controller keys, and the sticks and d-pads (all controllers together, as on the
  // desktop) move the cursor as the mouse would.
  void ReadPads() {
    // The standard mapping's buttons: A, B and X fire the middle, right and left launchers
    // (where the desktop's controllers have them), Start pauses; 12-15 are the d-pad.
    static constexpr std::pair<int, int> kButtons[] = {
        {2, Key::PadLeft}, {0, Key::PadMiddle}, {1, Key::PadRight}, {9, Key::PadStart}};
    double values[4 * 3] = {};
    const int count = bw_pads(values, 4);
    unsigned buttons = 0;
    double x = 0, y = 0;
    for (int i = 0; i < count; ++i) {
      const auto bits = static_cast<unsigned>(values[3 * i]);
      const auto held = [bits](int button) { return (bits >> button) & 1 ? 1.0 : 0.0; };
      buttons |= bits;
      x += PadAim::StickAxis(values[3 * i + 1]) + held(15) - held(14);
      y += PadAim::StickAxis(values[3 * i + 2]) + held(13) - held(12);
    }
    for (const auto& [button, key] : kButtons) {
      const bool now = (buttons >> button) & 1, was = (padButtons_ >> button) & 1;
      if (now != was)
        padEvents_.push_back({.type = now ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, .key = key});
    }
    padButtons_ = buttons;
    padX_ = x;
    padY_ = y;
    int dx = 0, dy = 0;
    if (!aim_.Step(TickCount(), x, y, dx, dy) || (dx == 0 && dy == 0)) return;
    int cx = 0, cy = 0;
    GetCursorPos(cx, cy);
    SetCursorPos(cx + dx, cy + dy);
    GetCursorPos(cx, cy);  // where the clip let it go
    padEvents_.push_back({.type = InputEvent::Type::MouseMove, .x = cx, .y = cy});
  }

  static bool IsGameMode(const DisplayMode& mode) { return mode.width == kScreenWidth && mode.height == kScreenHeight; }

  bool first_ = true;
  std::vector<unsigned char> rgba_;
  // How loud each voice and the music sound, from the voices sounding now (Voices.h); the page
  // is told only when that changes.
  void UpdateMix(std::uint32_t now) {
    const auto levels = voices_.MixLevels([&](int v) { return !TickReached(now, voiceEnd_[v]); });
    if (levels.voices == mixLevels_.voices && levels.music == mixLevels_.music) return;
    mixLevels_ = levels;
    bw_mix_levels(levels.voices.data(), static_cast<int>(levels.voices.size()), levels.music);
  }

  VoicePool voices_;
  VoicePool::Levels mixLevels_;
  std::vector<std::uint32_t> voiceEnd_;
  std::vector<int> voiceLog_;  // the log entry sounding on each voice
  bool musicOpen_ = false;
  std::deque<InputEvent> padEvents_;  // controller input not yet handed to the game
  unsigned padButtons_ = 0;           // the buttons held at the last look
  double padX_ = 0, padY_ = 0;        // the direction held at the last look
  PadAim aim_;
};

}  // namespace

std::unique_ptr<WebBackend> CreateWebBackend(const WebOptions& options) {
  return std::make_unique<PageBackend>(options);
}

}  // namespace bastiron::platform
