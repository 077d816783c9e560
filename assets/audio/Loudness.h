// Loudness as a listener hears it: the K-weighting of the broadcast loudness standard
// (ITU-R BS.1770) discounts deep bass and lifts the presence range, then the mean
// square is read in LUFS (loudness units, dB against full scale). Shared by the audio
// generators, which set every file's level with it, and by the tests of the files.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace bastiron::audio {

// One second-order filter section (direct form I).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The standard's two stages at any sample rate: a high shelf of +4 dB above about
// 1.7 kHz (the head's effect), then a high-pass at about 38 Hz.
inline std::vector<Biquad> KWeighting(double rate) {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<Biquad> stages(2);
  {
    const double gainDb = 3.999843853973347, q = 0.7071752369554196, fc = 1681.974450955533;
    const double a = std::pow(10.0, gainDb / 40.0), w = 2 * kPi * fc / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), sa = 2 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + sa;
    Biquad& s = stages[0];
    s.b0 = a * ((a + 1) + (a - 1) * c + sa) / a0;
    s.b1 = -2 * a * ((a - 1) + (a + 1) * c) / a0;
    s.b2 = a * ((a + 1) + (a - 1) * c - sa) / a0;
    s.a1 = 2 * ((a - 1) - (a + 1) * c) / a0;
    s.a2 = ((a + 1) - (a - 1) * c - sa) / a0;
  }
  {
    const double q = 0.5003270373238773, fc = 38.13547087602444;
    const double w = 2 * kPi * fc / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    Biquad& s = stages[1];
    s.b0 = (1 + c) / 2 / a0;
    s.b1 = -(1 + c) / a0;
    s.b2 = (1 + c) / 2 / a0;
    s.a1 = -2 * c / a0;
    s.a2 = (1 - alpha) / a0;
  }
  return stages;
}

// A second-order high-pass (Butterworth) at `hz`: what a small speaker leaves of a sound.
inline Biquad HighPass(double rate, double hz) {
  constexpr double kPi = 3.14159265358979323846;
  const double w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * 0.7071067811865476), c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad s;
  s.b0 = (1 + c) / 2 / a0;
  s.b1 = -(1 + c) / a0;
  s.b2 = (1 + c) / 2 / a0;
  s.a1 = -2 * c / a0;
  s.a2 = (1 - alpha) / a0;
  return s;
}

template <class Sample>
std::vector<double> Filtered(const std::vector<Sample>& s, std::vector<Biquad> stages) {
  std::vector<double> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    double v = s[i];
    for (Biquad& b : stages) v = b(v);
    out[i] = v;
  }
  return out;
}

inline double Lufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-12)); }

// Loudness of a sound already K-weighted: the loudest 400 ms window (the standard's
// momentary loudness), or the whole sound when it is shorter. LUFS.
inline double LoudestWindow(const std::vector<double>& k, double rate, double seconds = 0.4) {
  const size_t w = std::min(k.size(), std::max<size_t>(1, size_t(seconds * rate)));
  if (k.empty()) return Lufs(0);
  double sum = 0, best = 0;
  for (size_t i = 0; i < k.size(); ++i) {
    sum += k[i] * k[i];
    if (i >= w) sum -= k[i - w] * k[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return Lufs(best / double(w));
}

// Loudness of a short effect: K-weighted momentary loudness at its loudest. LUFS.
template <class Sample>
double EffectLufs(const std::vector<Sample>& s, double rate) {
  return LoudestWindow(Filtered(s, KWeighting(rate)), rate);
}

// Loudness of a track: the standard's integrated loudness, over 400 ms blocks (75 %
// overlap) gated at -70 LUFS and then 10 LU below their mean. LUFS.
template <class Sample>
double TrackLufs(const std::vector<Sample>& s, double rate) {
  const std::vector<double> k = Filtered(s, KWeighting(rate));
  const size_t block = size_t(0.4 * rate), step = block / 4;
  std::vector<double> blocks;
  for (size_t at = 0; at + block <= k.size(); at += step) {
    double e = 0;
    for (size_t i = at; i < at + block; ++i) e += k[i] * k[i];
    blocks.push_back(e / double(block));
  }
  auto meanAbove = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double e : blocks)
      if (Lufs(e) > gate) sum += e, ++n;
    return n ? sum / n : 0.0;
  };
  const double relative = Lufs(meanAbove(-70.0)) - 10.0;
  return Lufs(meanAbove(relative));
}

}  // namespace bastiron::audio
