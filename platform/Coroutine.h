#pragma once
// The C++20 coroutine support of the compiler at hand. GCC (the desktop, and Windows through
// MinGW) has <coroutine>; the page's libc++ still keeps the same names in
// <experimental/coroutine>. Everything else says coro::coroutine_handle and so on.
#if __has_include(<coroutine>)
#include <coroutine>
namespace bastiron::platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace bastiron::platform::coro
#else
#include <experimental/coroutine>
namespace bastiron::platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bastiron::platform::coro
#endif
