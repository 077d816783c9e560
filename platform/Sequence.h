#pragma once
// Sequences: the steps of the game that take time (a briefing typing its text, the countdown,
// the tally, a dialog shown until it closes), written top to bottom as coroutines.
//
// A Sequence does nothing until it is awaited. `co_await Other(...)` runs the other one to its
// end, like a call, and gives its result (or throws what it threw). A sequence lets time pass
// by awaiting one of the window system's waits (WindowSystem::SleepFor, HandleEvents,
// WaitForEventsUntil, ...): the program's loop then ends its turn, says what it waits for,
// and a later turn takes the sequence up where it stood (WindowSystem::Turn).
//
// Every coroutine is resumed from one small loop (Trampoline), never from inside another: a
// sequence that awaits another, and one that ends, only name the one to run next. So the C++
// stack stays as shallow however deep the sequences nest (the usual way, a tail call to the
// next coroutine, would need WebAssembly tail calls on the page).
//
// Parameters of a sequence are kept by the sequence for as long as it runs: take them by value,
// or by reference only to what outlives it (the Game, a form). GCC 12 mistranslates a co_await
// in the condition of a loop (the body never runs): await into a variable first.
#include <exception>
#include <optional>
#include <utility>

#include "platform/Coroutine.h"

namespace bastiron::platform {

namespace sequence {

// The coroutine the trampoline resumes next. The game runs on one thread.
inline coro::coroutine_handle<>& Next() {
  static coro::coroutine_handle<> next;
  return next;
}

// Resumes `first`, then whatever it hands on to, until one waits (hands on to none).
inline void Trampoline(coro::coroutine_handle<> first) {
  Next() = first;
  while (coro::coroutine_handle<> h = std::exchange(Next(), {})) h.resume();
}

struct PromiseBase {
  coro::coroutine_handle<> continuation;  // the sequence that awaits this one; none for a first one
  std::exception_ptr error;

  coro::suspend_always initial_suspend() noexcept { return {}; }
  // At its end a sequence hands on to the one that awaited it.
  struct Final {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) noexcept {
      Next() = h.promise().continuation;
    }
    void await_resume() noexcept {}
  };
  Final final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
  void RethrowIfFailed() const {
    if (error) std::rethrow_exception(error);
  }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  void return_value(T v) { value.emplace(std::move(v)); }
  T Take() {
    RethrowIfFailed();
    return std::move(*value);
  }
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() noexcept {}
  void Take() const { RethrowIfFailed(); }
};

}  // namespace sequence

class Resumable;

template <class T = void>
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;
  struct promise_type : sequence::Promise<T> {
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (h_) h_.destroy();
  }

  // It has ended (or holds nothing).
  bool Done() const { return !h_ || h_.done(); }

  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return h.done(); }
    void await_suspend(coro::coroutine_handle<> caller) noexcept {
      h.promise().continuation = caller;
      sequence::Next() = h;
    }
    T await_resume() { return h.promise().Take(); }
  };
  Awaiter operator co_await() const noexcept { return Awaiter{h_}; }

 private:
  friend class Resumable;
  friend class WindowSystem;
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

// A sequence that may set itself aside part way and be taken up again later where it stood: a
// game's play, set aside while the game is paused. `co_await held.Run()` starts it or takes it
// up; it comes back to whoever ran it when the sequence sets itself aside (`co_await
// held.SetAside()` inside it) or ends.
class Resumable {
 public:
  Resumable() = default;
  explicit Resumable(Sequence<> s) : seq_(std::move(s)) {}
  Resumable(Resumable&&) = delete;

  // It holds a sequence that has not ended.
  bool Holds() const { return !seq_.Done(); }
  // It stands set aside, waiting to be taken up.
  bool IsSetAside() const { return static_cast<bool>(leaf_); }
  // Drops the sequence (its locals go as at a return); never while it runs.
  void Drop() {
    seq_ = {};
    leaf_ = {};
  }
  // Holds a new sequence, dropping the one it held.
  void Hold(Sequence<> s) {
    Drop();
    seq_ = std::move(s);
  }

  struct RunAwaiter {
    Resumable& r;
    bool await_ready() const noexcept { return r.seq_.Done(); }
    void await_suspend(coro::coroutine_handle<> caller) noexcept {
      r.resumer_ = caller;
      r.seq_.h_.promise().continuation = caller;  // where it goes at its end
      sequence::Next() = r.leaf_ ? std::exchange(r.leaf_, {}) : coro::coroutine_handle<>(r.seq_.h_);
    }
    void await_resume() const {
      if (r.seq_.h_ && r.seq_.h_.done()) r.seq_.h_.promise().Take();
    }
  };
  RunAwaiter Run() { return RunAwaiter{*this}; }

  struct SetAsideAwaiter {
    Resumable& r;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> here) noexcept {
      r.leaf_ = here;
      sequence::Next() = r.resumer_;
    }
    void await_resume() const noexcept {}
  };
  // Awaited by the held sequence itself: back to whoever ran it, until it is run again.
  SetAsideAwaiter SetAside() { return SetAsideAwaiter{*this}; }

 private:
  Sequence<> seq_;
  coro::coroutine_handle<> leaf_;     // where it stands set aside
  coro::coroutine_handle<> resumer_;  // who ran it last
};

}  // namespace bastiron::platform
