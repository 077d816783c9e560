#pragma once
// The window system as the game sees it: windows and controls, timers, the event
// pump, message boxes, the cursor, sound, music, the display, random numbers and
// data paths. Everything runs on one thread; handlers run only while the running
// code lets pending events be handled (a pass of the event pump, a modal wait).
//
// The program is one loop of turns (Turn): each resumes the program's sequence (platform/
// Sequence.h) until it waits, and says what it waits for: a delay without events, or input
// and timers until a moment. The desktop and the tests wait that out and turn again
// (RunProgram); the page schedules its next turn itself and never blocks.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/Controls.h"
#include "platform/Media.h"
#include "platform/Sequence.h"

namespace bastiron::platform {

class WindowSystem;
class ToolkitState;  // the widget toolkit's text cache, tooltip and drag state

// A window's timer: fires its handler every `Interval` milliseconds while enabled.
// An interval of 0 never fires. A handler is never re-entered while it runs.
class Timer {
 public:
  Timer(WindowSystem& ws, std::string name);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  // Both restart the countdown to the next tick, as a window timer does.
  void SetInterval(int ms);
  void SetEnabled(bool on);

  std::function<void()> onTimer;
  // A timer whose times the game keeps itself: when set, it answers when the timer is due next
  // (nothing: not at all), in place of the interval and the enabled flag; the window system
  // wakes for it and fires it in its turn among the timers.
  std::function<std::optional<std::uint32_t>()> dueAt;

 private:
  friend class WindowSystem;
  // When it is due next, if it runs.
  std::optional<std::uint32_t> NextDue() const;
  WindowSystem& ws_;
  std::string name_;
  int interval_ = 0;
  bool enabled_ = false;
  bool running_ = false;
  std::uint32_t due_ = 0;
};

// Message box styles and answers.
namespace MsgBoxStyle {
constexpr int OkOnly = 0, YesNo = 4, Critical = 16, Question = 32, Exclamation = 48, Information = 64;
}
namespace MsgBoxResult {
constexpr int Ok = 1, Yes = 6, No = 7;
}

// What the program's loop waits for before its next turn.
struct LoopWait {
  enum class Kind {
    Delay,   // `ms` milliseconds, handling nothing (0 gives up the time slice)
    Events,  // until input arrives or `ms` milliseconds pass
    Ended,   // the program's sequence has ended
  };
  Kind kind = Kind::Ended;
  std::uint32_t ms = 0;
  bool operator==(const LoopWait&) const = default;
};

class WindowSystem {
 public:
  // `programFolder` is where the data folders stand (the folder of the executable).
  WindowSystem(Backend& backend, std::unique_ptr<Media> media, std::string programFolder);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  Backend& GetBackend() { return backend_; }
  Media& GetMedia() { return *media_; }

  // --- the application ---
  std::string appTitle = "Bastiron";
  const std::string& ProgramFolder() const { return programFolder_; }
  // The program folder joined with a relative path ("graphics/cursor/default.cur"), each part
  // matched without regard to case. Parts that do not exist keep their spelling.
  std::string DataPath(const std::filesystem::path& relative) const;
  // Where the player's writable files live (config and settings); the program folder
  // unless it is not writable, then the system's place for them (created on demand): platform/System.h.
  std::string UserDataPath(const std::filesystem::path& relative) const;
  void SetUserDataFolder(std::string folder) { userDataFolder_ = std::move(folder); }

  // --- clock and the event pump ---
  std::uint32_t GetTickCount() { return backend_.TickCount(); }
  // The waits of a sequence (co_await them):
  // One pass of the pump: handles every pending input event and every due timer (and the
  // sequences their handlers start, each to its end before the pass goes on), then shows the
  // screen if it changed.
  Sequence<> HandleEvents();
  // Waits (without spinning) until input arrives, a timer is due, or the tick count reaches
  // `untilTick`, then makes a pass of the pump.
  Sequence<> WaitForEventsUntil(std::uint32_t untilTick);
  // Shows what changed, then lets `ms` milliseconds pass without handling events (0 gives up
  // the time slice).
  Sequence<> SleepFor(std::uint32_t ms);
  // Lets time pass as `wait` says, handling nothing itself (the loop's own wait).
  struct LoopWaitAwaiter {
    WindowSystem& ws;
    LoopWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> here) noexcept;
    void await_resume() const noexcept {}
  };
  LoopWaitAwaiter Wait(LoopWait wait) { return LoopWaitAwaiter{*this, wait}; }

  // The same waits for code that is not a sequence: each runs a loop of turns of its own until
  // the wait is over (the desktop and tests only; the page never blocks).
  void DoEvents() { RunToEnd(HandleEvents()); }
  void WaitForEvents(std::uint32_t untilTick) { RunToEnd(WaitForEventsUntil(untilTick)); }
  void Sleep(std::uint32_t ms) { RunToEnd(SleepFor(ms)); }

  // --- the program's loop ---
  // Makes `program` the sequence the turns resume (StartUp, then the idle wait for events).
  void Begin(Sequence<> program);
  // One turn: resumes the running sequence until it waits and says for what (Ended once the
  // program's sequence has ended). What the sequence throws comes out here.
  LoopWait Turn();
  // Waits as the turn said, on the back end (Delay or Wait): the desktop's and the tests' way.
  void Perform(const LoopWait& wait);
  // Turns and waits until the program's sequence ends.
  void RunProgram(Sequence<> program);
  // Runs a sequence to its end in a loop of turns of its own, inside whatever runs now.
  void RunToEnd(Sequence<> s);
  template <class T>
  T RunToEnd(Sequence<T> s) {
    std::optional<T> result;
    RunToEnd(Keep(std::move(s), result));
    return std::move(*result);
  }
  // A handler that needs time (a key that resumes the game, a button that opens a dialog) starts
  // its sequence here. Started by a handler of input or of a timer, it runs in that pass of the
  // pump, to its end, before the pass goes on to the next event; started anywhere else, it runs
  // to its end at once (RunToEnd).
  void Start(Sequence<> s);
  // Runs `action` as the pump runs a handler: the sequences it starts (the lost-focus handler a
  // change of focus calls, say) run, each to its end, before this sequence goes on.
  Sequence<> AsHandler(std::function<void()> action);
  bool QuitRequested() const { return quitRequested_; }
  std::function<void()> onQuit;  // the user closed the window

  // --- windows ---
  // Shows a form (loading it first if needed: its onLoad runs once) on top of the others.
  void Show(Form& form);
  // The same for a sequence: what the form's onLoad starts (a question it asks) runs, to its end,
  // before the form shows.
  Sequence<> Showing(Form& form);
  // Shows a form modally until it is hidden or unloaded. Other forms take no input meanwhile.
  Sequence<> ShowModally(Form& form);
  void Hide(Form& form);
  // Runs the form's onUnload (which may cancel) and hides it; returns false if cancelled.
  bool Unload(Form& form);
  bool IsLoaded(const Form& form) const;
  void SetEnabled(Form& form, bool enabled) { form.enabled = enabled; }
  void SetCaption(Form& form, const std::string& caption);
  Form* ActiveForm() const;
  const std::vector<Form*>& Forms() const { return forms_; }
  // Keyboard focus.
  void SetFocus(Control& control);
  Control* Focused() const;
  // The screen follows the controls by itself: every pass of the event pump and every Sleep
  // compares what each control looks like now with how it was last drawn, composes only
  // the parts of the screen that changed and shows them. Nobody needs to ask for a redraw.
  // Refresh does the same at once.
  void Refresh();
  // Composes the whole screen afresh at the next Refresh (the display lost its picture).
  void Invalidate() { recomposeAll_ = true; }
  // Composes the whole screen (windows, caption bars, menus, controls, message boxes).
  void Compose(Surface& screen);
  const Surface& Screen() const { return screen_; }

  // --- checking that the player sees the game's state (tests) ---
  // Compares the screen the back end presented last with a fresh compose of the current
  // state; "" when they agree (or the back end keeps no picture), else which pixels and
  // which controls differ.
  std::string StaleScreenReport();
  // When set, the comparison runs after every `staleCheckEvery`-th pass of the pump and
  // Sleep, and a difference is reported here.
  std::function<void(const std::string& report)> onStaleScreen;
  int staleCheckEvery = 1;

  // --- message boxes (modal, drawn inside the game's screen; timers keep running) ---
  // A message box's answer (MsgBoxResult).
  Sequence<int> Ask(std::string text, int style = MsgBoxStyle::OkOnly, std::string title = "");
  // An answer to give to the next message boxes without waiting for input (tests).
  std::function<int(const std::string& text, int style, const std::string& title)> autoAnswer;

  // --- random numbers in [0, 1) ---

  // --- cursor (screen pixels) ---
  void GetCursorPos(int& x, int& y) { backend_.GetCursorPos(x, y); }
  void SetCursorPos(int x, int y) { backend_.SetCursorPos(x, y); }
  void ClipCursor(const std::optional<Rect>& rect) { backend_.ClipCursor(rect); }
  // Loads a .cur or .ani file and makes it the game's cursor; false if it cannot be read.
  bool SetCursorFile(const std::string& path);
  void SetCursorBytes(std::span<const unsigned char> bytes);

  // --- sound ---
  bool PlaySound(const std::string& path, EffectPriority priority = EffectPriority::Key, float pan = 0) {
    return backend_.PlayEffect(path, priority, pan);
  }
  // An effect not played because the game's sound is switched off (Backend::MutedEffect).
  void MutedSound(const std::string& path) { backend_.MutedEffect(path); }

  // --- timers (used by Timer) ---
  // How long from the last pass of the pump until the next timer is due, at most `atMost`
  // milliseconds; read from that pass's clock, so asking costs no reading of the clock.
  std::uint32_t MsToNextTimer(std::uint32_t atMost) const;
  void RegisterTimer(Timer* timer);
  void UnregisterTimer(Timer* timer);

  // The part of the screen that matters while no dialog or menu is up (the game's briefing, its
  // play field), or nullopt for the whole screen; the back end hears it (Backend::ShowArea).
  std::function<std::optional<Rect>()> attentionArea;

  // --- input routing (also used by tests to inject input directly) ---
  void HandleInput(const InputEvent& event);
  // One input event as a pass of the pump handles it, with the sequences its handlers start.
  Sequence<> HandleOneEvent(InputEvent event);
  // The keys of the left, middle and right launcher now (upper-case key codes); a game
  // controller's launcher buttons press them.
  std::function<std::array<int, 3>()> launcherKeys;
  // The colour a label's letters are drawn in, from the colour the label is given (colour-blind
  // friendly play turns its reds); when empty, every label as given. Invalidate() after a change.
  std::function<Color(Color)> labelInk;

  // --- menus ---
  // Runs the command of the menu item whose shortcut this is, in the active form; true if one ran.
  bool RunShortcut(int key, int shift);
  // The menu currently dropped down (drawn by the compositor), if any.
  struct OpenMenu {
    Form* form = nullptr;
    int index = -1;      // which top-level menu
    int highlight = -1;  // highlighted item
  };
  const OpenMenu& CurrentMenu() const { return openMenu_; }
  void CloseMenu() { openMenu_ = {}; }
  std::function<void(MenuItem&)> onMenuOpen;  // a menu title was opened (for its sound)

 private:
  friend class Timer;
  // A turn's sequence and where it waits.
  struct Chain {
    Sequence<> first;
    coro::coroutine_handle<> resumeAt;
    LoopWait wait;
  };
  // The sequences started by the handler just run (from `mark` on), each to its end.
  Sequence<> RunStarted(std::size_t mark);
  // The rest of a dispatch that called a handler: at once, or, when the handler started
  // sequences (from `mark` on), after them, as it went on once a handler that waited returned.
  void ThenRest(std::size_t mark, std::function<void()> rest);
  void Load(Form& form);        // loads a form that is not loaded: its onLoad runs
  void ShowLoaded(Form& form);  // shows a loaded form on top
  Sequence<> FireDueTimers();
  template <class T>
  static Sequence<> Keep(Sequence<T> s, std::optional<T>& result) {
    result.emplace(co_await s);
  }
  std::uint32_t NextTimerDue() const;
  void HandleKeyDown(int key, int shift);
  // Tab, Return, Escape and Space as every dialog takes them; true when the key was one of them.
  bool HandleDialogKey(Form& form, Control* focus, int key, int shift);
  void HandleOptionKey(Form& form, Control& option, int key);
  void HandleChar(int character);
  void HandleMouse(const InputEvent& event);
  // The steps of HandleMouse (WindowSystemInput.cpp).
  void NotePointerRest(const InputEvent& event, std::uint32_t now);
  void PressMouse(Form& form, const InputEvent& event, std::uint32_t now);
  void PressOn(Control& hit, const InputEvent& event, std::uint32_t now);  // the press, once focused
  bool PressScrollBar(Control& hit, int x, int y);
  void PointIntoBox(Control& hit, const InputEvent& event);
  void MoveMouse(Form& form, const InputEvent& event);
  void ReleaseMouse(Form& form, const InputEvent& event, std::uint32_t now);
  void HandlePadButton(const InputEvent& event);
  void HandleTouch(const InputEvent& event);
  Form* InputForm() const;  // the form that takes input now (modal or active), or nullptr
  Control* HitTest(Control& root, int x, int y);
  void MoveFocus(Form& form, bool backwards);
  bool HandleMenuMouse(const InputEvent& event);
  bool HandleMenuKey(int key, int shift);
  void ClickControl(Control& control);
  // The parts of the screen whose controls changed since they were last drawn (ScreenChanges.cpp).
  void CollectChanges(std::vector<Rect>& changed);
  // Composes what lies inside `clip`, exactly as a whole compose draws it there.
  void ComposeRegion(Surface& screen, const Rect& clip);
  // The tooltip to show now, if any: its box and the control it belongs to.
  struct Tip {
    Rect box;
    Control* control = nullptr;
  };
  std::optional<Tip> TipNow();
  void CheckScreen();
  // Tells the back end what the player works with now, when it changed.
  void ReportAttention();

  Backend& backend_;
  std::unique_ptr<Media> media_;
  std::string programFolder_;
  std::string userDataFolder_;
  std::vector<Timer*> timers_;
  std::vector<Form*> forms_;  // shown forms, bottom to top
  std::vector<Form*> loaded_;
  std::vector<Form*> modal_;  // stack of modal forms
  Surface screen_;
  Surface checkScreen_;  // a fresh compose to compare the presented screen with
  bool recomposeAll_ = true;
  std::uint32_t refreshTick_ = 0;  // the clock when the screen was last refreshed (tooltips)
  int passesSinceCheck_ = 0;
  bool quitRequested_ = false;
  std::vector<Chain> chains_;        // the running loops of turns, innermost last
  std::vector<Sequence<>> started_;  // sequences handlers started, not yet run
  bool collecting_ = false;          // a handler of the pump runs: Start leaves its sequence to the pass
  OpenMenu openMenu_;
  Control* mouseCapture_ = nullptr;
  Control* pressed_ = nullptr;
  std::uint32_t lastClickTick_ = 0;
  Control* lastClickControl_ = nullptr;
  std::optional<Rect> shownArea_;
  bool wantsText_ = false;
  std::optional<int> pointerFinger_;  // the finger that stands for the mouse's left button now
  std::vector<std::unique_ptr<Form>> messageBoxes_;
  std::optional<CursorAnimation> cursor_;
  // The widget toolkit's own state (Compositor.cpp, WindowSystemInput.cpp, MessageBox.cpp). Last
  // member, so it goes first: it owns a timer that unregisters itself from timers_.
  ToolkitState& Kit();
  std::shared_ptr<ToolkitState> toolkit_;
};

}  // namespace bastiron::platform
