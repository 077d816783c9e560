#pragma once
// The game's random numbers: uniform in [0, 1), re-seeded from the clock or seeded for tests.
// The game owns one (Game::random) beside its window system; every rule that rolls a die
// draws from it, so a seed and the same input give the same game (replays, soak campaigns).
#include <cstdint>

namespace bastiron {

class Random {
 public:
  explicit Random(std::uint32_t seed = 0x50000u) : state_(seed & 0xFFFFFFu) {}
  // Next number in [0, 1). A 24-bit linear congruential sequence, as classic BASIC runtimes use.
  float Next() {
    state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(state_) / 16777216.0f;
  }
  void Seed(std::uint32_t seed) { state_ = seed & 0xFFFFFFu; }
  // Mixes the clock into the sequence.
  void Randomize(std::uint32_t ticks) { state_ = (state_ ^ (ticks * 2654435761u >> 8)) & 0xFFFFFFu; }
  std::uint32_t State() const { return state_; }  // where the sequence stands (a replay's checksum)

 private:
  std::uint32_t state_;
};

}  // namespace bastiron
