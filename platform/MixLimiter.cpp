#include "platform/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace bastiron::platform {

MixLimiter::MixLimiter(int rate)
    : look_(std::max<std::size_t>(1, static_cast<std::size_t>(kLookAheadSeconds * rate))),
      release_(std::exp(-1.0 / (kReleaseSeconds * rate))),
      delayed_(2 * look_, 0.0f),
      need_(look_ + 1, 1.0f),
      smooth_(look_, 1.0f),
      smoothSum_(static_cast<double>(look_)) {}

// The gain the limiter's curve asks for at a peak: none under the knee, then a gentle bend
// into a flat limit at the threshold.
float MixLimiter::NeededGain(float peak) const {
  if (peak <= 0) return 1.0f;
  const float level = 20.0f * std::log10(peak);
  const float over = level - kThresholdDb;
  float out = level;
  if (2 * over > kKneeDb) {
    out = kThresholdDb;
  } else if (2 * over > -kKneeDb) {
    const float into = over + kKneeDb / 2;
    out = level - into * into / (2 * kKneeDb);
  }
  // The curve alone keeps to the threshold; the ceiling is the bound whatever rounding does.
  out = std::min(out, kCeilingDb);
  return std::pow(10.0f, (out - level) / 20.0f);
}

void MixLimiter::Process(float* samples, std::size_t frames) {
  const float ceiling = std::pow(10.0f, kCeilingDb / 20.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    float& left = samples[2 * i];
    float& right = samples[2 * i + 1];
    // The gain this frame needs, and the least over the frames that will leave in the next
    // `look_` frames: the gain falls in time for the loudest of them.
    need_[at_ % need_.size()] = NeededGain(std::max(std::fabs(left), std::fabs(right)));
    const float held = *std::min_element(need_.begin(), need_.end());
    // Down at once, back up slowly.
    released_ = std::min<double>(held, 1.0 - (1.0 - released_) * release_);
    // A moving average over the look-ahead turns the step down into a smooth slope that still
    // reaches the needed gain by the time the peak leaves.
    float& slot = smooth_[at_ % smooth_.size()];
    smoothSum_ += released_ - slot;
    slot = static_cast<float>(released_);
    if (++sumAge_ >= 65536) {  // rounding would creep in the running sum: sum afresh now and then
      smoothSum_ = 0;
      for (float v : smooth_) smoothSum_ += v;
      sumAge_ = 0;
    }
    const float gain = static_cast<float>(smoothSum_ / static_cast<double>(smooth_.size()));
    // Out goes the frame of `look_` frames ago; in comes this one.
    float* old = &delayed_[2 * (at_ % look_)];
    const float outLeft = old[0] * gain, outRight = old[1] * gain;
    old[0] = left;
    old[1] = right;
    left = std::clamp(outLeft, -ceiling, ceiling);
    right = std::clamp(outRight, -ceiling, ceiling);
    ++at_;
  }
}

}  // namespace bastiron::platform
