// Sample buffers (one a channel), their mastering and 16-bit PCM WAV output, shared by the
// effect and music generators.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bastiron::audio {

using Samples = std::vector<float>;

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double g) { return 20.0 * std::log10(std::max(g, 1e-12)); }

inline double Peak(const Samples& s) {
  double p = 0;
  for (float v : s) p = std::max(p, double(std::fabs(v)));
  return p;
}

inline double Rms(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

// Loudness of a short effect: the RMS of its loudest window (the whole sound when
// it is shorter than the window), which is what the ear takes from a click or a
// bang better than an average over a long decaying tail.
inline double WindowedLoudness(const Samples& s, int rate, double windowSeconds = 0.1) {
  size_t w = size_t(windowSeconds * rate);
  if (s.size() <= w) return Rms(s);
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= w) sum -= double(s[i - w]) * s[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / double(w));
}

// Look-ahead peak limiter: the gain dips smoothly ahead of any sample that would
// pass the ceiling and recovers slowly after it, so nothing clips and nothing clicks.
// The channels of a stereo sound share one gain, so nothing moves between the speakers.
inline void Limit(const std::vector<Samples*>& channels, int rate, double ceiling) {
  const size_t n = channels.front()->size();
  const size_t look = size_t(0.004 * rate);
  const double release = std::exp(-1.0 / (0.08 * rate));
  std::vector<float> need(n);
  for (size_t i = 0; i < n; ++i) {
    double a = 0;
    for (const Samples* c : channels) a = std::max(a, double(std::fabs((*c)[i])));
    need[i] = float(a > ceiling ? ceiling / a : 1.0);
  }
  // Minimum of the needed gain over the look-ahead window (sliding, two passes).
  std::vector<float> ahead(n);
  {
    std::vector<size_t> dq;  // indices with increasing need, simple monotone deque
    size_t head = 0;
    for (size_t j = n; j-- > 0;) {
      while (dq.size() > head && need[dq.back()] >= need[j]) dq.pop_back();
      dq.push_back(j);
      while (dq[head] > j + look) ++head;
      ahead[j] = need[dq[head]];
    }
  }
  double g = 1.0;
  const double attack = std::exp(-1.0 / (0.0015 * rate));
  for (size_t i = 0; i < n; ++i) {
    double target = ahead[i];
    if (target < g)
      g = target + (g - target) * attack;
    else
      g = target + (g - target) * release;
    g = std::min(g, double(need[i]));  // never let a sample through above the ceiling
    for (Samples* c : channels) (*c)[i] = float((*c)[i] * g);
  }
}
inline void Limit(Samples& s, int rate, double ceiling) { Limit(std::vector<Samples*>{&s}, rate, ceiling); }

// Brings a sound to the given loudness (dBFS, as `measure` reports it of its channels) and keeps
// every sample under the ceiling. Limiting takes some loudness off peaky sounds, so
// the gain is raised again (a few rounds) until the measure meets the target.
template <class Measure>
void Master(const std::vector<Samples*>& channels, double loudnessDb, Measure measure, int rate,
            double ceilingDb = -1.0) {
  for (int round = 0; round < 12; ++round) {
    double measured = measure(channels);
    if (measured <= 0) return;
    double gain = DbToGain(loudnessDb) / measured;
    if (round > 0 && std::fabs(GainToDb(gain)) < 0.1) break;
    for (Samples* c : channels)
      for (float& v : *c) v = float(v * gain);
    Limit(channels, rate, DbToGain(ceilingDb));
  }
}
template <class Measure>
void Master(Samples& s, double loudnessDb, Measure measure, int rate, double ceilingDb = -1.0) {
  Master(
      std::vector<Samples*>{&s}, loudnessDb, [&](const std::vector<Samples*>& c) { return measure(*c.front()); }, rate,
      ceilingDb);
}

// Takes the sound's offset from zero away: a sound that leans to one side (a rumble of brown
// noise, a bent wave) moves the speaker's cone off its rest and wastes headroom in the mix.
// A high-pass far under hearing (15 Hz) first (not for a loop: its end runs into its start), then
// what is left of the mean is taken out in the shape of a Hann window, so the ends stay where they
// were (at rest after a fade, or meeting each other in a loop).
inline void RemoveOffset(Samples& s, int rate, bool highPass = true) {
  if (s.size() < 2) return;
  constexpr double kPi = 3.14159265358979323846;
  // Second-order Butterworth high-pass (direct form I).
  const double w = 2 * kPi * 15.0 / rate, alpha = std::sin(w) / (2 * 0.7071067811865476), c = std::cos(w);
  const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  if (highPass)
    for (float& v : s) {
      const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      v = float(y);
    }
  double sum = 0, weight = 0;
  std::vector<double> hann(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    hann[i] = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(s.size() - 1));
    sum += s[i];
    weight += hann[i];
  }
  const double mean = sum / weight;
  for (size_t i = 0; i < s.size(); ++i) s[i] = float(s[i] - mean * hann[i]);
}

// The mean of a sound: its offset from zero.
inline double Mean(const Samples& s) {
  double sum = 0;
  for (float v : s) sum += v;
  return s.empty() ? 0 : sum / double(s.size());
}

inline void FadeEdges(Samples& s, int rate, double inSeconds, double outSeconds) {
  size_t in = std::min(s.size(), size_t(inSeconds * rate));
  size_t out = std::min(s.size(), size_t(outSeconds * rate));
  for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

// Writes a 16-bit PCM WAV file of one channel or more (of one length), creating its folder.
// Returns false on failure.
inline bool WriteWav(const std::filesystem::path& path, const std::vector<const Samples*>& channels, int rate) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) {
    unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  const uint16_t count = uint16_t(channels.size());
  const size_t frames = channels.front()->size();
  const uint32_t dataBytes = uint32_t(frames * 2 * count);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(count);
  u32(uint32_t(rate));
  u32(uint32_t(rate * 2 * count));
  u16(uint16_t(2 * count));
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  std::vector<unsigned char> bytes(dataBytes);
  for (size_t i = 0; i < frames * count; ++i) {
    double v = std::clamp(double((*channels[i % count])[i / count]), -1.0, 1.0) * 32767.0;
    auto q = int16_t(std::lround(v));
    bytes[2 * i] = uint8_t(uint16_t(q) & 0xff);
    bytes[2 * i + 1] = uint8_t(uint16_t(q) >> 8);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  return std::fclose(f) == 0;
}
inline bool WriteWav(const std::filesystem::path& path, const Samples& s, int rate) {
  return WriteWav(path, std::vector<const Samples*>{&s}, rate);
}

}  // namespace bastiron::audio
