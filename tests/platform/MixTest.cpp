// How the effects stand in the mix: the limiter at its end, where an effect is placed between
// the speakers, and how loud the battle's voices and the music sound beside the news.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/MixLimiter.h"
#include "platform/Voices.h"

namespace bastiron::platform {
namespace {

constexpr int kRate = 44100;
const float kCeiling = std::pow(10.0f, MixLimiter::kCeilingDb / 20.0f);

// Interleaved stereo: a tone of `amplitude` on both sides, in buffers of `block` frames as the mixer hands them.
std::vector<float> Limited(const std::vector<float>& amplitude, double hz, std::size_t block) {
  std::vector<float> out(2 * amplitude.size());
  for (std::size_t i = 0; i < amplitude.size(); ++i)
    out[2 * i] = out[2 * i + 1] =
        amplitude[i] * static_cast<float>(std::sin(2 * std::numbers::pi * hz * double(i) / kRate));
  MixLimiter limiter(kRate);
  for (std::size_t at = 0; at < amplitude.size(); at += block)
    limiter.Process(&out[2 * at], std::min(block, amplitude.size() - at));
  return out;
}

// Loud moments of every kind (a burst far over full scale, a deep rumble just over it, a sudden
// step): nothing leaves above the ceiling and no run of samples is held at it (a flat top is
// heard as crackle); a quiet tone passes untouched, only later by the look-ahead.
TEST(MixLimiter, LoudMomentsStayUnderTheCeilingWithoutFlatTops) {
  struct Case {
    const char* what;
    float before, during;
    double hz;
    std::size_t block;
  };
  const Case cases[] = {
      {"explosions piled up", 0.3f, 4.0f, 180, 1024},
      {"a rumble just over full scale", 0.2f, 1.1f, 45, 1024},
      {"a bright burst", 0.1f, 2.5f, 3100, 256},
      {"a step at a buffer's edge", 0.0f, 3.0f, 440, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> amplitude(kRate, c.before);
    std::fill(amplitude.begin() + kRate / 8, amplitude.begin() + kRate / 4, c.during);
    const auto out = Limited(amplitude, c.hz, c.block);
    int run = 0, longest = 0;
    float peak = 0;
    for (float v : out) {
      peak = std::max(peak, std::fabs(v));
      run = std::fabs(v) >= kCeiling * 0.995f ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_LE(peak, kCeiling);
    EXPECT_LE(longest, 2 * 2);  // interleaved: two frames, both sides
    // The gain eases back: 0.7 s after the loud part the tone is at its level again.
    float tail = 0;
    for (std::size_t i = out.size() - 2 * kRate / 20; i < out.size(); ++i) tail = std::max(tail, std::fabs(out[i]));
    EXPECT_NEAR(tail, c.before, 0.05f * c.before + 1e-3f);
  }
  const std::vector<float> quiet(kRate / 10, 0.5f);
  const auto out = Limited(quiet, 440, 512);
  const std::size_t late = MixLimiter(kRate).Latency();
  ASSERT_GT(late, 0u);
  for (std::size_t i = late; i < quiet.size(); ++i)
    ASSERT_FLOAT_EQ(out[2 * i],
                    0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * double(i - late) / kRate)))
        << i;
}

// An effect sounds where it happens: the near speaker at full gain, the far one lower; centred
// as it always was; with a single voice (the original feel) always centred.
TEST(MixPlacement, EffectsArePlacedBetweenTheSpeakers) {
  struct Case {
    bool single;
    float pan, left, right;
  };
  const Case cases[] = {
      {false, 0.0f, 1.0f, 1.0f}, {false, -0.8f, 1.0f, 0.2f}, {false, 0.8f, 0.2f, 1.0f}, {false, -3.0f, 1.0f, 0.0f},
      {false, NAN, 1.0f, 1.0f},  {true, -0.8f, 1.0f, 1.0f},  {true, 0.5f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const VoicePool pool(c.single);
    const auto sides = pool.PanGains(c.pan);
    EXPECT_FLOAT_EQ(sides.left, c.left) << c.single << " " << c.pan;
    EXPECT_FLOAT_EQ(sides.right, c.right) << c.single << " " << c.pan;
  }
}

// The battle's voices share their loudness and step back under news; the music steps back a
// little, and no further, however heavy the battle; one voice leaves everything as recorded.
TEST(MixPlacement, TheBattleMakesRoomForTheNewsAndTheMusic) {
  const VoicePool pool;
  const int routine = VoicePool::kRoutineVoices;
  auto levels = [&](int battle, bool news) {
    return pool.MixLevels([&](int v) { return v < routine ? v < battle : news && v == routine; });
  };
  auto db = [](float g) { return 20 * std::log10(g); };
  const auto quiet = levels(0, false), one = levels(1, false), two = levels(2, false), full = levels(routine, false);
  EXPECT_FLOAT_EQ(quiet.music, 1.0f);
  EXPECT_FLOAT_EQ(one.voices[0], 1.0f);
  EXPECT_FLOAT_EQ(one.music, 1.0f);
  // Six explosions at once: louder than one, but by a few decibels, not by eight.
  const float together = db(std::sqrt(static_cast<float>(routine)) * full.voices[0]);
  EXPECT_GT(together, 1.0f);
  EXPECT_LT(together, 3.5f);
  EXPECT_LT(two.music, 1.0f);
  EXPECT_NEAR(db(full.music), VoicePool::kMusicDuckMostDb, 0.01);
  const auto news = levels(3, true);
  EXPECT_NEAR(db(news.voices[0]) - db(levels(3, false).voices[0]), VoicePool::kNewsDuckDb, 0.01);
  EXPECT_FLOAT_EQ(news.voices[routine], 1.0f);  // the news itself as recorded
  const VoicePool single(true);
  const auto original = single.MixLevels([](int) { return true; });
  EXPECT_FLOAT_EQ(original.voices[0], 1.0f);
  EXPECT_FLOAT_EQ(original.music, 1.0f);
}

}  // namespace
}  // namespace bastiron::platform
