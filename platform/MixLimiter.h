#pragma once
// The limiter at the end of the mix: several effects and the music add up, and where they would
// pass full scale the whole mix is turned down for a moment instead of clipping. It looks a
// couple of milliseconds ahead (the mix leaves that much later), so the gain has already eased
// down when a peak arrives: no sample is held flat at the ceiling (a flat top is heard as
// crackle). Its curve bends gently into the limit (a soft knee) and lets go over a tenth of a
// second. Stereo frames of 32-bit float, the mixer's own format.
#include <cstddef>
#include <vector>

namespace bastiron::platform {

class MixLimiter {
 public:
  static constexpr float kCeilingDb = -1.0f;    // nothing leaves above this
  static constexpr float kThresholdDb = -1.5f;  // where the knee's curve ends in the limit
  static constexpr float kKneeDb = 4.0f;        // the knee's width: it starts 2 dB under a 0.5 dB overshoot
  static constexpr double kLookAheadSeconds = 0.002;
  static constexpr double kReleaseSeconds = 0.1;

  explicit MixLimiter(int rate);
  // Limits `frames` interleaved stereo frames in place; the output runs `Latency()` frames behind.
  void Process(float* samples, std::size_t frames);
  std::size_t Latency() const { return look_; }

 private:
  float NeededGain(float peak) const;

  std::size_t look_;
  double release_;
  std::vector<float> delayed_;  // the last `look_` input frames, interleaved, as a ring
  std::vector<float> need_;     // the gain each of the last `look_ + 1` frames needs, as a ring
  std::vector<float> smooth_;   // the released gain of the last `look_` frames, as a ring (the box average's window)
  double smoothSum_ = 0;
  double released_ = 1;
  std::size_t at_ = 0;  // ring position
  std::size_t sumAge_ = 0;
};

}  // namespace bastiron::platform
