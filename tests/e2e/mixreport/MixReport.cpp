// What a player heard, from the real game's mixed output: SDL's disk audio driver writes
// the mix (32-bit float stereo, 44.1 kHz, as the game mixes) to a file; each effect file of the game is looked for
// in it by normalised cross-correlation (an effect heard over others still matches well)
// where the mix holds at least half the effect's energy,
// then the report lists every effect found, when, and which of them sounded together.
//
// Usage: bastiron_mixreport <mix.raw> <sound folder> [threshold]
// Prints one line per effect heard and a summary; "overlaps N" counts pairs of effects
// that sounded at the same time.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Fft.h"

namespace {

namespace fs = std::filesystem;
using Complex = std::complex<double>;
constexpr int kRate = 44100;

using bastiron::testing::Fft;

std::vector<unsigned char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first channel of a 16-bit PCM WAV at 44.1 kHz (empty for anything else).
std::vector<double> ReadWav(const fs::path& path) {
  const auto b = Bytes(path);
  std::vector<double> out;
  auto le = [&](size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
  };
  int channels = 0, rate = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    const size_t size = le(at + 4, 4), body = at + 8;
    if (body + size > b.size()) break;
    if (id == "fmt ") channels = int(le(body + 2, 2)), rate = int(le(body + 4, 4)), bits = int(le(body + 14, 2));
    if (id == "data" && bits == 16 && rate == kRate && channels > 0)
      for (size_t i = body; i + 2 * channels <= body + size; i += 2 * channels)
        out.push_back(std::int16_t(le(i, 2)) / 32768.0);
    at = body + size + (size & 1);
  }
  return out;
}

// Normalised cross-correlation of `t` at every offset of `x` (overlap-save with FFTs).
std::vector<double> Match(const std::vector<double>& x, const std::vector<double>& t) {
  const size_t m = t.size();
  size_t n = 1;
  while (n < 4 * m || n < 65536) n <<= 1;
  std::vector<Complex> tf(n);
  for (size_t k = 0; k < m; ++k) tf[k] = t[m - 1 - k];
  Fft(tf, false);
  double tt = 0;
  for (double v : t) tt += v * v;
  std::vector<double> prefix(x.size() + 1);
  for (size_t i = 0; i < x.size(); ++i) prefix[i + 1] = prefix[i] + x[i] * x[i];
  std::vector<double> ncc(x.size() >= m ? x.size() - m + 1 : 0);
  const size_t hop = n - m + 1;
  for (size_t start = 0; start < ncc.size(); start += hop) {
    std::vector<Complex> block(n);
    for (size_t k = 0; k < n && start + k < x.size(); ++k) block[k] = x[start + k];
    Fft(block, false);
    for (size_t k = 0; k < n; ++k) block[k] *= tf[k];
    Fft(block, true);
    for (size_t k = 0; k < hop && start + k < ncc.size(); ++k) {
      const double energy = prefix[start + k + m] - prefix[start + k];
      // The mixer plays effects at full gain, so where one sounds the mix holds at least
      // about its energy; a quiet stretch that only resembles it (a click against a
      // sharp attack) does not count.
      ncc[start + k] = energy > 0.5 * tt ? block[k + m - 1].real() / std::sqrt(energy * tt) : 0.0;
    }
  }
  return ncc;
}

struct Heard {
  std::string name;
  size_t start, length;
  double match;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <mix.raw> <sound folder> [threshold]\n", argv[0]);
    return 2;
  }
  const double threshold = argc > 3 ? std::atof(argv[3]) : 0.5;
  const auto raw = Bytes(argv[1]);
  std::vector<double> mix;  // the left channel: effects are mono, the same on both sides
  int full = 0;             // samples at full scale or over: clipped on the way out
  for (size_t i = 0; i + 8 <= raw.size(); i += 8) {
    float left;
    std::memcpy(&left, &raw[i], sizeof left);
    mix.push_back(left);
    full += std::fabs(left) >= 1.0f;
  }
  std::printf("mix: %.1f s, %d samples at full scale\n", double(mix.size()) / kRate, full);

  std::vector<Heard> heard;
  for (const auto& f : fs::recursive_directory_iterator(argv[2])) {
    if (f.path().extension() != ".wav") continue;
    const auto t = ReadWav(f.path());
    if (t.size() < kRate / 50 || t.size() > mix.size()) continue;  // too short to tell from a click
    const auto ncc = Match(mix, t);
    const std::string name = fs::relative(f.path(), argv[2]).string();
    for (size_t i = 0; i < ncc.size();) {
      if (ncc[i] < threshold) {
        ++i;
        continue;
      }
      // The best match within half the effect's length is where it started.
      size_t best = i;
      for (size_t k = i; k < std::min(ncc.size(), i + t.size() / 2); ++k)
        if (ncc[k] > ncc[best]) best = k;
      heard.push_back({name, best, t.size(), ncc[best]});
      i = best + t.size() / 2;
    }
  }
  std::sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) { return a.start < b.start; });
  int overlaps = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    std::string with;
    for (size_t k = 0; k < heard.size(); ++k)
      if (k != i && heard[k].start < heard[i].start + heard[i].length &&
          heard[i].start < heard[k].start + heard[k].length)
        with += " " + heard[k].name;
    for (size_t k = i + 1; k < heard.size() && heard[k].start < heard[i].start + heard[i].length; ++k) ++overlaps;
    std::printf("%8.3f s  %-30s match %.2f%s%s\n", double(heard[i].start) / kRate, heard[i].name.c_str(),
                heard[i].match, with.empty() ? "" : "  with", with.c_str());
  }
  std::printf("effects %zu overlaps %d\n", heard.size(), overlaps);
  return 0;
}
