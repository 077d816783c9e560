// The program's loop of turns, and the sequences handlers start.
#include <stdexcept>
#include <utility>

#include "platform/WindowSystem.h"

namespace bastiron::platform {

// Parks the innermost chain: Turn reads both fields once the trampoline returns, so a chain must
// have been begun before anything waits here.
void WindowSystem::LoopWaitAwaiter::await_suspend(coro::coroutine_handle<> here) noexcept {
  Chain& chain = ws.chains_.back();
  chain.resumeAt = here;
  chain.wait = wait;
}

void WindowSystem::Begin(Sequence<> program) {
  coro::coroutine_handle<> first = program.h_;
  chains_.push_back({std::move(program), first, {}});
}

LoopWait WindowSystem::Turn() {
  if (chains_.empty()) return {};
  // An index, not a reference: the resumed code may call RunProgram, whose Begin adds to chains_
  // and could move its elements.
  const std::size_t at = chains_.size() - 1;
  // Whatever the sequence starts inside (a loop of its own) has ended before it waits again.
  const bool wasCollecting = std::exchange(collecting_, false);
  // resumeAt is emptied before the chain runs, so a handle found there afterwards shows that it
  // reached a new wait.
  sequence::Trampoline(std::exchange(chains_[at].resumeAt, {}));
  collecting_ = wasCollecting;
  if (!chains_[at].first.Done()) {
    if (!chains_[at].resumeAt) throw std::logic_error("a sequence stopped without waiting for anything");
    return chains_[at].wait;
  }
  // The ended chain leaves chains_ before Take runs, while the local keeps its coroutine alive
  // until Turn returns.
  Sequence<> ended = std::move(chains_[at].first);
  chains_.pop_back();
  ended.h_.promise().Take();
  return {};
}

void WindowSystem::Perform(const LoopWait& wait) {
  switch (wait.kind) {
    case LoopWait::Kind::Delay: backend_.Delay(wait.ms); break;
    case LoopWait::Kind::Events: backend_.Wait(wait.ms); break;
    case LoopWait::Kind::Ended: break;
  }
}

void WindowSystem::RunProgram(Sequence<> program) {
  Begin(std::move(program));
  for (LoopWait wait = Turn(); wait.kind != LoopWait::Kind::Ended; wait = Turn()) Perform(wait);
}

void WindowSystem::RunToEnd(Sequence<> s) { RunProgram(std::move(s)); }

// While a handler is collecting, the sequence is held for RunStarted; otherwise it runs to its end
// before Start returns.
void WindowSystem::Start(Sequence<> s) {
  if (collecting_)
    started_.push_back(std::move(s));
  else
    RunToEnd(std::move(s));
}

// Takes the sequences from mark onward and shortens the list before running them, so none is run
// twice. With three held and mark 1, it runs the last two in order and leaves the first to an
// outer caller.
Sequence<> WindowSystem::RunStarted(std::size_t mark) {
  std::vector<Sequence<>> mine(std::make_move_iterator(started_.begin() + static_cast<std::ptrdiff_t>(mark)),
                               std::make_move_iterator(started_.end()));
  started_.resize(mark);
  for (Sequence<>& s : mine) co_await s;
}

Sequence<> WindowSystem::AsHandler(std::function<void()> action) {
  const std::size_t mark = started_.size();
  const bool wasCollecting = std::exchange(collecting_, true);
  action();
  collecting_ = wasCollecting;
  if (started_.size() > mark) co_await RunStarted(mark);
}

// If sequences were started since mark, rest is queued behind them and runs as a handler of its
// own; if not, it runs at once.
void WindowSystem::ThenRest(std::size_t mark, std::function<void()> rest) {
  if (started_.size() > mark)
    Start(AsHandler(std::move(rest)));
  else
    rest();
}

Sequence<> WindowSystem::HandleOneEvent(InputEvent event) {
  const std::size_t mark = started_.size();
  collecting_ = true;
  HandleInput(event);
  collecting_ = false;
  if (started_.size() > mark) co_await RunStarted(mark);
}

}  // namespace bastiron::platform
