#pragma once
// The level's spawns keep their times in the game's state: when the next enemy missiles are
// launched, a missile splits, an aircraft comes in and a crate appears. Each repeats the way a
// window timer does (setting its interval, or starting it, counts the interval afresh from now;
// an interval of 0 never falls due), which the level's timing was made with. The window system
// wakes the game when the first of them is due (threats/Spawns.h serves them).
#include <cstdint>
#include <optional>

#include "platform/Ticks.h"

namespace bastiron {

class SpawnTimer {
 public:
  void SetInterval(int ms, std::uint32_t now) {
    interval_ = ms < 0 ? 0 : ms;
    due_ = now + static_cast<std::uint32_t>(interval_);
  }
  void SetEnabled(bool on, std::uint32_t now) {
    enabled_ = on;
    if (on) due_ = now + static_cast<std::uint32_t>(interval_);
  }
  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  // Whether it falls due at some time.
  bool Armed() const { return enabled_ && interval_ > 0; }
  std::uint32_t Due() const { return due_; }
  // Due at `now`: true, and the next one is counted from now.
  bool TakeIfDue(std::uint32_t now) {
    if (!Armed() || !platform::TickReached(now, due_)) return false;
    due_ = now + static_cast<std::uint32_t>(interval_);
    return true;
  }

 private:
  int interval_ = 0;
  bool enabled_ = false;
  std::uint32_t due_ = 0;
};

struct SpawnTimers {
  // In the order they are served when several fall due at once.
  SpawnTimer NewIcbm;  // a wave of enemy missiles; 2 s before the first level sets its own
  SpawnTimer Split;    // a missile splits in flight (an interval of 0: the level has no splits)
  SpawnTimer Bomber;   // the next aircraft
  SpawnTimer Bonus;    // the next crate

  SpawnTimers() { NewIcbm.SetInterval(2000, 0); }
  // The time the first of them falls due; nothing while none runs.
  std::optional<std::uint32_t> NextDue() const {
    std::optional<std::uint32_t> first;
    for (const SpawnTimer* t : {&NewIcbm, &Split, &Bomber, &Bonus})
      if (t->Armed() && (!first || !platform::TickReached(t->Due(), *first))) first = t->Due();
    return first;
  }
};

}  // namespace bastiron
