// Sequences and the program's loop of turns: awaiting is a call that never deepens the stack,
// results and failures come back to the caller, each turn says what the sequence waits for,
// a handler's sequence runs inside the pass that ran the handler, and a sequence set aside
// is taken up where it stood.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/ToolkitFixture.h"

namespace bastiron::platform::testing {
namespace {

using Kind = LoopWait::Kind;

// Where the C++ stack stands now: the frame's own address, not a local's (under the address
// sanitizer locals may live in frames of its own off the stack).
const char* StackHere() { return static_cast<const char*>(__builtin_frame_address(0)); }

// How deep the C++ stack stands here (bytes below `top`).
std::intptr_t DepthBelow(const char* top) {
  const std::intptr_t d = top - StackHere();
  return d < 0 ? -d : d;
}

Sequence<std::intptr_t> Nest(int levels, const char* top) {
  if (levels == 0) co_return DepthBelow(top);
  co_return co_await Nest(levels - 1, top);
}

TEST(SequenceTest, AwaitingNestsWithoutDeepeningTheStack) {
  // Resumed from one trampoline, a chain of 100000 sequences ends as shallow as one of 1;
  // resuming each from inside its caller would need megabytes of stack here.
  HeadlessBackend backend;
  WindowSystem ws(backend, CreateMedia(), "/tmp");
  const char* top = StackHere();
  const std::intptr_t shallow = ws.RunToEnd(Nest(1, top));
  const std::intptr_t deep = ws.RunToEnd(Nest(100000, top));
  EXPECT_LT(deep, shallow + 512) << "depth grew from " << shallow << " to " << deep << " bytes";
}

Sequence<int> Twice(WindowSystem& ws, int n) {
  co_await ws.SleepFor(10);
  co_return 2 * n;
}

Sequence<> Fails(WindowSystem& ws) {
  co_await ws.SleepFor(5);
  throw std::runtime_error("lost");
}

Sequence<> Steps(WindowSystem& ws, std::vector<std::string>& log) {
  log.push_back("begin");
  const int four = co_await Twice(ws, 2);
  log.push_back("twice " + std::to_string(four));
  co_await ws.WaitForEventsUntil(ws.GetTickCount() + 40);
  try {
    co_await Fails(ws);
  } catch (const std::runtime_error& e) {
    log.push_back(std::string("caught ") + e.what());
  }
  co_await ws.SleepFor(0);
  log.push_back("end");
}

TEST_F(ToolkitTest, EachTurnSaysWhatTheSequenceWaitsFor) {
  ws.Begin(Steps(ws, log));
  std::vector<LoopWait> waits;
  for (LoopWait w = ws.Turn(); w.kind != Kind::Ended; w = ws.Turn()) {
    waits.push_back(w);
    ws.Perform(w);
  }
  const std::vector<LoopWait> expected = {{Kind::Delay, 10}, {Kind::Events, 40}, {Kind::Delay, 5}, {Kind::Delay, 0}};
  EXPECT_EQ(waits, expected);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "twice 4", "caught lost", "end"}));
  EXPECT_EQ(backend.TickCount(), 1055u) << "the headless clock starts at 1000";
  EXPECT_EQ(ws.Turn().kind, Kind::Ended) << "nothing runs once the program has ended";
}

TEST_F(ToolkitTest, AFailureNobodyCatchesComesOutOfTheTurn) {
  EXPECT_THROW(ws.RunToEnd(Fails(ws)), std::runtime_error);
  // The loop is usable again afterwards.
  EXPECT_EQ(ws.RunToEnd(Twice(ws, 21)), 42);
}

Sequence<> Held(WindowSystem& ws, std::vector<std::string>& log, std::uint32_t ms) {
  log.push_back("held from " + std::to_string(ws.GetTickCount()));
  co_await ws.SleepFor(ms);
  log.push_back("held until " + std::to_string(ws.GetTickCount()));
}

TEST_F(ToolkitTest, AHandlersSequenceEndsBeforeThePassGoesOnToTheNextEvent) {
  Control* go = Add(dialog, ControlKind::Button, "CmdGo", 10, 10, 80, 24, "Go");
  Control* next = Add(dialog, ControlKind::Button, "CmdNext", 10, 50, 80, 24, "Next");
  ws.Show(dialog);
  go->onClick = [this] { ws.Start(Held(ws, log, 300)); };
  next->onClick = [this] { log.push_back("next at " + std::to_string(ws.GetTickCount())); };
  // Both clicks are waiting when the pass begins.
  for (Control* c : {go, next}) {
    const ScreenRect r = ControlRect(*c);
    backend.ScheduleClick(backend.TickCount(), r.x + 5, r.y + 5);
  }
  ws.DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"held from 1000", "held until 1300", "next at 1300"}));

  // Outside a pass a started sequence runs at once.
  log.clear();
  go->onClick();
  log.push_back("after");
  EXPECT_EQ(log, (std::vector<std::string>{"held from 1300", "held until 1600", "after"}));
}

// Serves events for `ms` milliseconds.
Sequence<> Serving(WindowSystem& ws, std::uint32_t ms) {
  const std::uint32_t until = ws.GetTickCount() + ms;
  while (ws.GetTickCount() < until) co_await ws.WaitForEventsUntil(until);
}

TEST_F(ToolkitTest, ATimerIsNotFiredAgainWhileItsSequenceRuns) {
  Timer timer(ws, "TimerTest");
  std::vector<std::uint32_t> fired;
  timer.onTimer = [&] {
    fired.push_back(ws.GetTickCount());
    ws.Start(Serving(ws, 500));
  };
  timer.SetInterval(100);
  timer.SetEnabled(true);
  ws.RunToEnd(Serving(ws, 1000));
  // Fired 100 ms in; due again at 200, while its sequence still serves events: only once that
  // has ended, at 600.
  EXPECT_EQ(fired, (std::vector<std::uint32_t>{1100, 1600}));
}

struct Watched {
  std::vector<std::string>& log;
  ~Watched() { log.push_back("locals gone"); }
};

Sequence<> Rounds(WindowSystem& ws, Resumable& self, std::vector<std::string>& log) {
  Watched watched{log};
  for (int round = 1; round <= 3; ++round) {
    co_await ws.SleepFor(10);
    log.push_back("round " + std::to_string(round));
    if (round < 3) co_await self.SetAside();
  }
}

Sequence<> RunOnce(Resumable& r, std::vector<std::string>& log, std::string who) {
  co_await r.Run();
  log.push_back(who + " goes on");
}

TEST_F(ToolkitTest, ASequenceSetAsideIsTakenUpWhereItStood) {
  Resumable r;
  r.Hold(Rounds(ws, r, log));
  ws.RunToEnd(RunOnce(r, log, "first"));
  EXPECT_TRUE(r.Holds());
  EXPECT_TRUE(r.IsSetAside());
  ws.RunToEnd(RunOnce(r, log, "second"));
  ws.RunToEnd(RunOnce(r, log, "third"));
  EXPECT_FALSE(r.Holds());
  EXPECT_EQ(log, (std::vector<std::string>{"round 1", "first goes on", "round 2", "second goes on", "round 3",
                                           "locals gone", "third goes on"}));

  // Dropped while set aside, its locals go as at a return.
  log.clear();
  r.Hold(Rounds(ws, r, log));
  ws.RunToEnd(RunOnce(r, log, "first"));
  r.Drop();
  EXPECT_EQ(log, (std::vector<std::string>{"round 1", "first goes on", "locals gone"}));
}

}  // namespace
}  // namespace bastiron::platform::testing
