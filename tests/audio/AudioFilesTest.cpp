// The generated sound effects and music tracks in the data folders: every file
// the game asks for is there, is a plain PCM WAV, keeps to its length, never
// clips, sits at the common loudness of its kind, and the deep and the bright
// sounds are where they should be in the spectrum.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData = BASTIRON_DATA_DIR;

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<double> samples;  // first channel, in [-1, 1)
  std::string error;            // empty when the file read cleanly
  double Seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

uint32_t Le(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Minimal RIFF reader: walks the chunks, takes "fmt " and "data".
Wav ReadWav(const fs::path& path) {
  Wav w;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    w.error = "not a RIFF WAVE file";
    return w;
  }
  if (Le(&b[4], 4) + 8 != b.size()) w.error = "RIFF size does not match the file size";
  bool fmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    size_t size = Le(&b[at + 4], 4);
    size_t body = at + 8;
    if (body + size > b.size()) {
      w.error = "chunk " + id + " runs past the end";
      return w;
    }
    if (id == "fmt " && size >= 16) {
      w.format = int(Le(&b[body], 2));
      w.channels = int(Le(&b[body + 2], 2));
      w.rate = int(Le(&b[body + 4], 4));
      w.bits = int(Le(&b[body + 14], 2));
      fmt = true;
    } else if (id == "data") {
      if (!fmt || w.bits != 16 || w.channels < 1) {
        w.error = "data before a 16-bit fmt chunk";
        return w;
      }
      size_t frame = size_t(2 * w.channels);
      for (size_t i = body; i + frame <= body + size; i += frame)
        w.samples.push_back(int16_t(uint16_t(Le(&b[i], 2))) / 32768.0);
    }
    at = body + size + (size & 1);
  }
  if (!fmt) w.error = "no fmt chunk";
  return w;
}

double Peak(const std::vector<double>& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return p;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// Effects: RMS of the loudest 100 ms (the whole sound when shorter).
double EffectLoudness(const Wav& w) {
  size_t win = std::min(w.samples.size(), size_t(w.rate / 10));
  double best = 0;
  for (size_t i = 0; i + win <= w.samples.size(); i += std::max<size_t>(1, win / 8)) {
    double e = 0;
    for (size_t k = i; k < i + win; ++k) e += w.samples[k] * w.samples[k];
    best = std::max(best, e / double(win));
  }
  return Db(std::sqrt(best));
}

// Music: RMS of the 400 ms blocks within 20 dB of the track's mean energy.
double TrackLoudness(const Wav& w) {
  size_t block = size_t(w.rate * 0.4);
  std::vector<double> e;
  for (size_t i = 0; i + block <= w.samples.size(); i += block) {
    double sum = 0;
    for (size_t k = i; k < i + block; ++k) sum += w.samples[k] * w.samples[k];
    e.push_back(sum / double(block));
  }
  double mean = 0;
  for (double v : e) mean += v / double(e.size());
  double sum = 0;
  int n = 0;
  for (double v : e)
    if (v >= mean / 100) sum += v, ++n;
  return Db(std::sqrt(sum / std::max(n, 1)));
}

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Power-weighted mean frequency over the whole sound (Hann frames of 2048): where
// the sound's energy sits, low for a rumble, high for a hiss or a ping.
double Centroid(const Wav& w) {
  const size_t n = 2048;
  double num = 0, den = 0;
  for (size_t at = 0; at < w.samples.size(); at += n / 2) {
    std::vector<std::complex<double>> a(n);
    for (size_t k = 0; k < n && at + k < w.samples.size(); ++k)
      a[k] = w.samples[at + k] * (0.5 - 0.5 * std::cos(2 * M_PI * double(k) / double(n - 1)));
    Fft(a);
    for (size_t k = 1; k < n / 2; ++k) {
      double power = std::norm(a[k]);
      num += power * double(k) * w.rate / double(n);
      den += power;
    }
  }
  return den > 0 ? num / den : 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

enum class Tone { Any, Deep, Bright };

struct EffectCase {
  const char* path;
  double minSeconds, maxSeconds;
  Tone tone;
};

// Lengths follow the rule that only one effect plays at a time: launches well
// under 0.3 s, explosions about half a second, clicks a few tens of ms.
const EffectCase kEffects[] = {
    {"establish.wav", 0.3, 1.5, Tone::Any},
    {"offline.wav", 0.2, 1.2, Tone::Any},
    {"open.wav", 0.03, 0.3, Tone::Bright},
    {"popup.wav", 0.02, 0.15, Tone::Bright},
    {"sndclose.wav", 0.05, 0.4, Tone::Any},
    {"sndopen.wav", 0.05, 0.4, Tone::Any},
    {"restoredown.wav", 0.2, 1.0, Tone::Any},
    {"restoreup.wav", 0.2, 1.0, Tone::Any},
    {"warning.wav", 0.3, 0.95, Tone::Any},
    {"firing/empty1.wav", 0.02, 0.2, Tone::Any},
    {"firing/empty2.wav", 0.02, 0.2, Tone::Any},
    {"firing/shoot1.wav", 0.1, 0.28, Tone::Bright},
    {"firing/shoot2.wav", 0.1, 0.28, Tone::Bright},
    {"firing/speed.wav", 0.08, 0.28, Tone::Any},
    {"explode/explode1.wav", 0.25, 0.55, Tone::Deep},
    {"explode/explode2.wav", 0.25, 0.55, Tone::Deep},
    {"explode/explode3.wav", 0.25, 0.55, Tone::Deep},
    {"explode/explode4.wav", 0.25, 0.55, Tone::Deep},
    {"explode/explodespecial.wav", 0.3, 0.7, Tone::Deep},
    {"explode/explodestructure.wav", 0.3, 0.8, Tone::Any},
    {"Bomber/siren.wav", 0.7, 1.3, Tone::Any},
    {"Bomber/jetdrop.wav", 0.1, 0.35, Tone::Bright},
    {"Bomber/bombdrop.wav", 0.2, 0.7, Tone::Bright},
    {"other/bonus.wav", 0.1, 0.45, Tone::Bright},
    {"other/Lslidero.wav", 0.1, 0.5, Tone::Any},
    {"other/Lsliderc.wav", 0.1, 0.5, Tone::Any},
    {"other/letters.wav", 0.005, 0.05, Tone::Bright},
    {"other/rslidero.wav", 0.1, 0.5, Tone::Any},
    {"other/RSliderC.wav", 0.1, 0.5, Tone::Any},
    {"other/score.wav", 0.005, 0.06, Tone::Bright},
    {"other/over.wav", 0.01, 0.1, Tone::Bright},
    {"other/city.wav", 0.4, 1.6, Tone::Any},
};

struct TrackCase {
  std::string name;
  double minSeconds, maxSeconds;
};

std::vector<TrackCase> Tracks() {
  std::vector<TrackCase> t;
  for (int n = 1; n <= 4; ++n) t.push_back({std::to_string(n) + ".wav", 45, 150});
  for (int n = 1; n <= 21; ++n) t.push_back({"m" + std::to_string(n) + ".wav", 55, 150});
  t.push_back({"victory.wav", 4, 15});
  t.push_back({"defeat.wav", 4, 15});
  t.push_back({"closing.wav", 45, 150});
  return t;
}

// A sample at full scale, or a run of equal samples near it, means clipping.
void ExpectNoClipping(const Wav& w, const std::string& name) {
  EXPECT_LT(Db(Peak(w.samples)), -0.3) << name;
  int run = 0;
  for (size_t i = 1; i < w.samples.size(); ++i) {
    run = (std::fabs(w.samples[i]) > 0.95 && w.samples[i] == w.samples[i - 1]) ? run + 1 : 0;
    ASSERT_LT(run, 3) << name << " flat-tops at sample " << i;
  }
}

void ExpectPlainPcm(const Wav& w, const std::string& name) {
  EXPECT_EQ(w.error, "") << name;
  EXPECT_EQ(w.format, 1) << name << ": not PCM";
  EXPECT_EQ(w.channels, 1) << name;
  EXPECT_EQ(w.bits, 16) << name;
  EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << name << ": rate " << w.rate;
}

class AudioFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const EffectCase& e : kEffects) effects_[e.path] = ReadWav(kData / "sound" / e.path);
    for (const TrackCase& t : Tracks()) tracks_[t.name] = ReadWav(kData / "music" / t.name);
  }
  static void TearDownTestSuite() {
    effects_.clear();
    tracks_.clear();
  }
  static inline std::map<std::string, Wav> effects_, tracks_;
};

TEST_F(AudioFiles, EveryEffectIsAPlainShortUnclippedWav) {
  for (const EffectCase& e : kEffects) {
    SCOPED_TRACE(e.path);
    ASSERT_TRUE(fs::exists(kData / "sound" / e.path));
    const Wav& w = effects_[e.path];
    ExpectPlainPcm(w, e.path);
    EXPECT_GE(w.Seconds(), e.minSeconds);
    EXPECT_LE(w.Seconds(), e.maxSeconds);
    ExpectNoClipping(w, e.path);
    // No click at either end: the sound starts and stops near silence.
    ASSERT_FALSE(w.samples.empty());
    EXPECT_LT(std::fabs(w.samples.front()), 0.02);
    EXPECT_LT(std::fabs(w.samples.back()), 0.02);
  }
}

TEST_F(AudioFiles, EffectsShareOneLoudness) {
  std::vector<double> loud;
  for (const EffectCase& e : kEffects) loud.push_back(EffectLoudness(effects_[e.path]));
  const double median = Median(loud);
  EXPECT_GT(median, -24.0);
  for (size_t i = 0; i < loud.size(); ++i) EXPECT_NEAR(loud[i], median, 3.5) << kEffects[i].path;
}

TEST_F(AudioFiles, ExplosionsAreDeepAndClicksBright) {
  double highestDeep = 0, lowestBright = 1e9;
  for (const EffectCase& e : kEffects) {
    double c = Centroid(effects_[e.path]);
    if (e.tone == Tone::Deep) {
      EXPECT_LT(c, 500.0) << e.path;
      highestDeep = std::max(highestDeep, c);
    } else if (e.tone == Tone::Bright) {
      EXPECT_GT(c, 1200.0) << e.path;
      lowestBright = std::min(lowestBright, c);
    }
  }
  EXPECT_LT(highestDeep * 2, lowestBright);
}

TEST_F(AudioFiles, ExplosionVariantsDiffer) {
  // The four explosion variants differ in length or colour, not just in noise.
  std::vector<std::pair<double, double>> seen;
  for (int n = 1; n <= 4; ++n) {
    const Wav& w = effects_["explode/explode" + std::to_string(n) + ".wav"];
    std::pair<double, double> f{w.Seconds(), Centroid(w)};
    for (const auto& s : seen)
      EXPECT_TRUE(std::fabs(s.first - f.first) > 0.02 || std::fabs(s.second - f.second) > 15.0) << n;
    seen.push_back(f);
  }
}

TEST_F(AudioFiles, EveryTrackIsAPlainUnclippedWavThatEndsInSilence) {
  for (const TrackCase& t : Tracks()) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(fs::exists(kData / "music" / t.name));
    const Wav& w = tracks_[t.name];
    ExpectPlainPcm(w, t.name);
    EXPECT_GE(w.Seconds(), t.minSeconds);
    EXPECT_LE(w.Seconds(), t.maxSeconds);
    ExpectNoClipping(w, t.name);
    // The game restarts an ended track: it must fade out, not stop mid-note.
    size_t tail = size_t(w.rate / 20);
    ASSERT_GT(w.samples.size(), tail);
    std::vector<double> end(w.samples.end() - long(tail), w.samples.end());
    EXPECT_LT(Db(Peak(end)), -40.0);
    // Something plays within the first two seconds.
    std::vector<double> start(w.samples.begin(), w.samples.begin() + std::min<long>(2 * w.rate, long(w.samples.size())));
    EXPECT_GT(Db(Peak(start)), -30.0);
  }
}

TEST_F(AudioFiles, TracksShareOneLoudness) {
  std::vector<double> loud;
  for (const TrackCase& t : Tracks()) loud.push_back(TrackLoudness(tracks_[t.name]));
  const double median = Median(loud);
  EXPECT_GT(median, -24.0);
  const auto tracks = Tracks();
  for (size_t i = 0; i < loud.size(); ++i) EXPECT_NEAR(loud[i], median, 2.0) << tracks[i].name;
}

TEST(AudioBudget, AllAudioStaysUnder150Megabytes) {
  uintmax_t total = 0;
  for (const char* dir : {"sound", "music"})
    for (const auto& f : fs::recursive_directory_iterator(kData / dir))
      if (f.is_regular_file()) total += f.file_size();
  EXPECT_LT(total, 150u * 1000 * 1000);
}

}  // namespace
