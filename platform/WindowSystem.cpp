/*
 * Drives the game's windows, timers and screen from one pump: a pass handles waiting input, fires
 * due timers, then composes and presents the changed parts of the screen. A form sits in loaded_
 * from loading until it is unloaded, in forms_ while shown (the last is on top, the first names
 * the window) and in modal_ while shown modally, where the last takes the input. Functions
 * returning Sequence are coroutines, so a modal form or a sleeping game can wait without blocking
 * its caller's thread of control. Timers enter themselves in timers_ and leave it when destroyed.
 */
#include "platform/WindowSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/System.h"
#include "platform/TextFile.h"
#include "platform/Ticks.h"
#include "platform/ToolkitState.h"

namespace bastiron::platform {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- timers

Timer::Timer(WindowSystem& ws, std::string name) : ws_(ws), name_(std::move(name)) { ws_.RegisterTimer(this); }
Timer::~Timer() { ws_.UnregisterTimer(this); }

// Restarts the countdown from now, even when the timer is already running. A negative interval
// becomes 0, which NextDue reports as not due.
void Timer::SetInterval(int ms) {
  interval_ = std::max(ms, 0);
  due_ = ws_.GetTickCount() + static_cast<std::uint32_t>(interval_);
}

// Enabling a timer that is already enabled restarts its countdown too.
void Timer::SetEnabled(bool on) {
  enabled_ = on;
  if (on) due_ = ws_.GetTickCount() + static_cast<std::uint32_t>(interval_);
}

void WindowSystem::RegisterTimer(Timer* timer) { timers_.push_back(timer); }

void WindowSystem::UnregisterTimer(Timer* timer) { std::erase(timers_, timer); }

// A running timer has no due time, so a pass made while its handler's sequences still wait does
// not enter the handler again. A dueAt function takes precedence over the enabled flag and the
// interval.
std::optional<std::uint32_t> Timer::NextDue() const {
  if (running_) return std::nullopt;
  if (dueAt) return dueAt();
  if (!enabled_ || interval_ <= 0) return std::nullopt;
  return due_;
}

Sequence<> WindowSystem::FireDueTimers() {
  // Handlers may start, stop, create or destroy timers: work on a snapshot and re-check each.
  const std::vector<Timer*> snapshot = timers_;
  for (Timer* t : snapshot) {
    // Only the pointer's value is compared here; an earlier handler may have destroyed the timer,
    // so it must not be dereferenced before this check.
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
    const std::optional<std::uint32_t> due = t->NextDue();
    if (!due) continue;
    // Read afresh for each timer, since the handlers before it may have taken time.
    const std::uint32_t now = backend_.TickCount();
    if (!TickReached(now, *due)) continue;
    // Set before the handler runs, so an interval the handler sets stands. It counts from now, so
    // missed beats are dropped: a 50 ms timer due at 1000 but fired at 1130 is next due at 1180,
    // not three times at once.
    if (!t->dueAt) t->due_ = now + static_cast<std::uint32_t>(t->interval_);
    if (!t->onTimer) continue;
    // The timer counts as running until the sequences its handler started have ended too.
    t->running_ = true;
    // Entries already in started_ belong to someone else; just those the handler adds beyond this
    // mark are run here.
    const std::size_t mark = started_.size();
    collecting_ = true;
    t->onTimer();
    collecting_ = false;
    if (started_.size() > mark) co_await RunStarted(mark);
    // The handler or its sequences may have destroyed the timer, so it is looked up again before
    // it is touched.
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->running_ = false;
  }
}

// Looks at most 1000 ms ahead and does not return a past tick: at 5000, a timer due at 5200 gives
// 5200, one overdue since 4900 gives 5000, and no timer gives 6000.
std::uint32_t WindowSystem::NextTimerDue() const {
  const std::uint32_t now = backend_.TickCount();
  std::uint32_t best = now + 1000;
  for (const Timer* t : timers_) {
    const std::optional<std::uint32_t> due = t->NextDue();
    if (due && !TickReached(*due, best)) best = TickReached(*due, now) ? *due : now;
  }
  return best;
}

// Counts from the start of the last Refresh, not from the present: with refreshTick_ 1000 and
// atMost 100, a timer due at 1040 gives 40 and one due at 990 gives 0.
std::uint32_t WindowSystem::MsToNextTimer(std::uint32_t atMost) const {
  std::uint32_t wait = atMost;
  for (const Timer* t : timers_) {
    const std::optional<std::uint32_t> due = t->NextDue();
    if (due) wait = std::min(wait, TickReached(*due, refreshTick_) ? *due - refreshTick_ : 0u);
  }
  return wait;
}

// ---------------------------------------------------------------- construction, paths

WindowSystem::WindowSystem(Backend& backend, std::unique_ptr<Media> media, std::string programFolder)
    : backend_(backend), media_(std::move(media)), programFolder_(std::move(programFolder)) {
  while (programFolder_.size() > 1 && programFolder_.back() == '/') programFolder_.pop_back();
  screen_.Resize(kScreenWidth, kScreenHeight);
}

// The body runs before the members are destroyed, so screen_ still exists during this call.
WindowSystem::~WindowSystem() { backend_.ReleaseScreen(); }

namespace {
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  // The bytes are taken as unsigned char because tolower is undefined for negative values other
  // than EOF.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Joins `relative` onto `base` one part at a time, matching each part against what exists
// without regard to case; a part that does not exist keeps its spelling.
std::string ResolveIgnoringCase(const std::string& base, const fs::path& relative) {
  fs::path path = PathOf(base);
  // relative_path() drops a leading slash, so "/Misc/a.txt" is still looked up below the base.
  for (const fs::path& part : relative.relative_path()) {
    const std::string name = TextOf(part);
    if (name.empty() || name == ".") continue;
    std::error_code ec;
    fs::path exact = path / name;
    // The exact spelling wins; the folder is listed only when that is missing. With a folder
    // "misc" on disk, "Misc/New.txt" becomes "misc/New.txt" if no such file exists yet.
    if (!fs::exists(exact, ec)) {
      for (const auto& entry : fs::directory_iterator(path, ec)) {
        if (SameNameIgnoringCase(TextOf(entry.path().filename()), name)) {
          exact = entry.path();
          break;
        }
      }
    }
    path = exact;
  }
  return TextOf(path);
}
}  // namespace

std::string WindowSystem::DataPath(const fs::path& relative) const {
  return ResolveIgnoringCase(programFolder_, relative);
}

// The folder is chosen on the first call and kept; an empty userDataFolder_ means not chosen yet.
// Later changes of permissions therefore do not move the player's files during a run.
std::string WindowSystem::UserDataPath(const fs::path& relative) const {
  if (userDataFolder_.empty()) {
    std::string folder = programFolder_;
    const std::string misc = ResolveIgnoringCase(programFolder_, "misc");
    std::error_code ec;
    // A real attempt and the permission bits: a privileged user passes every access check.
    const bool writable = FolderWritable(fs::is_directory(PathOf(misc), ec) ? misc : programFolder_);
    if (!writable) {
      // The system's place for a player's files (PlayerFolderCandidates). When none can be used
      // the game stays with its own folder: it reads the shipped files and reports each save
      // that fails.
      for (const std::string& candidate : PlayerFolderCandidates()) {
        // The error code is not looked at, because FolderWritable decides whether the candidate
        // can be used.
        fs::create_directories(PathOf(candidate), ec);
        if (FolderWritable(candidate)) {
          folder = candidate;
          break;
        }
      }
    }
    const_cast<WindowSystem*>(this)->userDataFolder_ = folder;
  }
  return ResolveIgnoringCase(userDataFolder_, relative);
}

// ---------------------------------------------------------------- the pump

Sequence<> WindowSystem::HandleEvents() {
  while (auto event = backend_.PollInput()) co_await HandleOneEvent(*event);
  // Timers come after input and the screen after both, so one composition shows what either
  // changed.
  co_await FireDueTimers();
  Refresh();
  CheckScreen();
}

Sequence<> WindowSystem::WaitForEventsUntil(std::uint32_t untilTick) {
  const std::uint32_t now = backend_.TickCount();
  std::uint32_t due = NextTimerDue();
  // The earlier of the two ticks wins: at 1000, with a timer due at 1040 and untilTick 1100, the
  // wait asked for is 40 ms. If that tick has already come, the events are handled without
  // waiting.
  if (TickReached(due, untilTick)) due = untilTick;
  if (!TickReached(now, due)) co_await Wait({LoopWait::Kind::Events, due - now});
  co_await HandleEvents();
}

Sequence<> WindowSystem::SleepFor(std::uint32_t ms) {
  // Whatever the game changed before it sleeps is what the player looks at meanwhile.
  Refresh();
  CheckScreen();
  // A plain delay: unlike WaitForEventsUntil, this function neither polls input nor fires timers
  // afterwards.
  co_await Wait({LoopWait::Kind::Delay, ms});
}

// Tells the back end which part of the screen matters now and whether typing is expected, and only
// when either answer changes. A form above the first shown one comes before an open menu, and that
// before the attentionArea callback.
void WindowSystem::ReportAttention() {
  Form* form = InputForm();
  std::optional<Rect> area;
  // Rect holds edges, not a size: x 10 with width 50 becomes left 10, right 60.
  auto toRect = [](const ScreenRect& r) { return Rect{r.x, r.y, r.Right(), r.Bottom()}; };
  if (form && !forms_.empty() && form != forms_.front()) {
    area = toRect(FormRect(*form));
  } else if (openMenu_.form) {
    // The area is the smallest rectangle around both the menu's title and its drop-down box.
    const ScreenRect title = MenuTitleRects(Kit().text, *openMenu_.form)[static_cast<std::size_t>(openMenu_.index)];
    const ScreenRect box = LayoutDropDown(Kit().text, *openMenu_.form, openMenu_.index).box;
    area = Rect{std::min(title.x, box.x), std::min(title.y, box.y), std::max(title.Right(), box.Right()),
                std::max(title.Bottom(), box.Bottom())};
  } else if (attentionArea) {
    area = attentionArea();
  }
  if (area != shownArea_) {
    shownArea_ = area;
    backend_.ShowArea(area);
  }
  const Control* focus = form ? form->focus : nullptr;
  const bool wantsText = focus && focus->Kind() == ControlKind::TextBox && Live(*focus);
  if (wantsText != wantsText_) {
    wantsText_ = wantsText;
    backend_.WantTextInput(wantsText);
  }
}

void WindowSystem::Refresh() {
  // Taken before composing, as MsToNextTimer measures its waits from this tick.
  refreshTick_ = backend_.TickCount();
  ReportAttention();
  std::vector<Rect> changed;
  CollectChanges(changed);
  // Returning here also skips EndFrame, so passes that change nothing do not age the cached texts.
  if (changed.empty()) return;
  for (const Rect& r : changed) ComposeRegion(screen_, r);
  Kit().text.EndFrame();
  backend_.Present(screen_, changed);
}

void WindowSystem::CheckScreen() {
  // Passes are counted only while a callback is set. With staleCheckEvery 3, two passes return
  // here and the third checks; values below 1 check on each pass.
  if (!onStaleScreen || ++passesSinceCheck_ < std::max(staleCheckEvery, 1)) return;
  passesSinceCheck_ = 0;
  const std::string report = StaleScreenReport();
  if (!report.empty()) onStaleScreen(report);
}

// ---------------------------------------------------------------- windows

void WindowSystem::Show(Form& form) {
  if (!IsLoaded(form)) Load(form);
  ShowLoaded(form);
}

// Like Show, but waits for the load handler's sequence to end before the form appears.
Sequence<> WindowSystem::Showing(Form& form) {
  if (!IsLoaded(form)) co_await AsHandler([this, &form] { Load(form); });
  ShowLoaded(form);
}

void WindowSystem::Load(Form& form) {
  // Entered before onLoad runs, so a handler that shows its own form does not load it a second
  // time.
  loaded_.push_back(&form);
  if (form.onLoad) form.onLoad();
}

void WindowSystem::ShowLoaded(Form& form) {
  form.visible = true;
  // Removing the form first moves one already shown to the top instead of listing it twice.
  std::erase(forms_, &form);
  forms_.push_back(&form);
  if (forms_.size() == 1) backend_.SetTitle(form.caption);
  // A form shown again keeps its earlier focus.
  if (!form.focus) {
    // First focusable control in tab order.
    Control* best = nullptr;
    std::vector<Control*> stack{&form};
    while (!stack.empty()) {
      Control* c = stack.back();
      stack.pop_back();
      // The lowest tabIndex wins. The stack yields the last child first, so of two siblings with
      // equal indexes the later one is chosen.
      if (c != &form && c->CanTakeFocus() && c->tabStop && (!best || c->tabIndex < best->tabIndex)) best = c;
      for (auto& child : c->Children()) stack.push_back(child.get());
    }
    if (best) form.focus = best;
  }
  if (form.onActivate) form.onActivate();
}

Sequence<> WindowSystem::ShowModally(Form& form) {
  Show(form);
  // Pushed after Show, so onLoad and onActivate run before the form counts as modal. The loop
  // below wakes at least every 100 ms to see whether the form was hidden or unloaded, or the game
  // is quitting.
  modal_.push_back(&form);
  while (form.visible && IsLoaded(form) && !quitRequested_) co_await WaitForEventsUntil(backend_.TickCount() + 100);
  // Needed even after Hide: a form hidden by its own onActivate was pushed after Hide had cleaned
  // up.
  std::erase(modal_, &form);
  if (form.visible) Hide(form);
}

// The form stays loaded, so showing it again does not run onLoad.
void WindowSystem::Hide(Form& form) {
  form.visible = false;
  std::erase(forms_, &form);
  std::erase(modal_, &form);
  // An open menu of a hidden form would otherwise still be laid out by ReportAttention.
  if (openMenu_.form == &form) openMenu_ = {};
}

// True means the form is no longer loaded, also when it was not to begin with. The handler runs
// while the form is still listed, so a cancel leaves it just as it was.
bool WindowSystem::Unload(Form& form) {
  if (!IsLoaded(form)) return true;
  bool cancel = false;
  if (form.onUnload) form.onUnload(cancel);
  if (cancel) return false;
  Hide(form);
  std::erase(loaded_, &form);
  return true;
}

bool WindowSystem::IsLoaded(const Form& form) const {
  return std::find(loaded_.begin(), loaded_.end(), &form) != loaded_.end();
}

void WindowSystem::SetCaption(Form& form, const std::string& caption) {
  form.caption = caption;
  // Only the lowest form's caption is the window's title.
  if (!forms_.empty() && forms_.front() == &form) backend_.SetTitle(caption);
}

Form* WindowSystem::ActiveForm() const { return forms_.empty() ? nullptr : forms_.back(); }

Form* WindowSystem::InputForm() const {
  if (!modal_.empty()) return modal_.back();
  return ActiveForm();
}

void WindowSystem::SetFocus(Control& control) {
  Form* form = control.OwnerForm();
  if (!form) return;
  Control* old = form->focus;
  if (old == &control) return;
  // Changed before the handlers run, so both of them see the new focus.
  form->focus = &control;
  if (old && old->onLostFocus) old->onLostFocus();
  if (control.onGotFocus) control.onGotFocus();
}

Control* WindowSystem::Focused() const {
  Form* form = InputForm();
  return form ? form->focus : nullptr;
}

// ---------------------------------------------------------------- cursor

bool WindowSystem::SetCursorFile(const std::string& path) {
  const auto bytes = ReadRegularFile(path, kCursorFileCap);
  if (!bytes || bytes->empty()) return false;
  auto parsed = ParseCursorFile(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
  if (!parsed || parsed->frames.empty()) return false;
  // Replaced only once the new file has parsed, so a failure keeps the old cursor. The back end is
  // then given a pointer to this member.
  cursor_ = std::move(parsed);
  backend_.SetCursor(&*cursor_);
  return true;
}

void WindowSystem::SetCursorBytes(std::span<const unsigned char> bytes) {
  auto parsed = ParseCursorFile(bytes);
  if (!parsed || parsed->frames.empty()) return;
  cursor_ = std::move(parsed);
  backend_.SetCursor(&*cursor_);
}

// ---------------------------------------------------------------- the toolkit's state

ToolkitState::ToolkitState(Media& media) : text(media) {}
// Defined here, where Timer is a complete type, which the unique_ptr to it needs for deletion; the
// header only declares it.
ToolkitState::~ToolkitState() = default;

// Made on first use.
ToolkitState& WindowSystem::Kit() {
  if (!toolkit_) toolkit_ = std::make_shared<ToolkitState>(GetMedia());
  return *toolkit_;
}

}  // namespace bastiron::platform
