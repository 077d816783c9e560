// The generated sound effects and music tracks in the data folders: every file
// the game asks for is there, is a plain PCM WAV, keeps to its length, never
// clips, leans to neither side of zero, sits on its rung of the loudness ladder, carries on small speakers, and
// the deep and the bright sounds are where they should be in the spectrum; the
// mission tracks go round without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "assets/audio/Loudness.h"
#include "tests/support/Fft.h"

namespace {

using bastiron::audio::EffectLufs;
using bastiron::audio::TrackLufs;

namespace fs = std::filesystem;

const fs::path kData = BASTIRON_DATA_DIR;

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::vector<double>> sides;  // each channel, in [-1, 1)
  std::vector<double> samples;             // the channels' middle (the one channel of a mono file)
  std::string error;                       // empty when the file read cleanly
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
      w.sides.assign(size_t(w.channels), {});
      for (size_t i = body; i + frame <= body + size; i += frame) {
        double sum = 0;
        for (int c = 0; c < w.channels; ++c) {
          const double v = int16_t(uint16_t(Le(&b[i + 2 * size_t(c)], 2))) / 32768.0;
          w.sides[size_t(c)].push_back(v);
          sum += v;
        }
        w.samples.push_back(sum / w.channels);
      }
    }
    at = body + size + (size & 1);
  }
  if (!fmt) w.error = "no fmt chunk";
  return w;
}

double PeakOf(const std::vector<double>& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return p;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// A sound's offset from zero (its mean): it moves the speaker off its rest and takes headroom from the mix.
void ExpectNoOffset(const Wav& w, const std::string& name) {
  for (const auto& side : w.sides) {
    double sum = 0;
    for (double v : side) sum += v;
    EXPECT_LT(std::fabs(sum / double(std::max<size_t>(1, side.size()))), 0.002) << name << " leans off zero";
  }
}

using bastiron::testing::Fft;

// Power-weighted mean frequency over the whole sound (Hann frames of 2048): where
// the sound's energy sits, low for a rumble, high for a hiss or a ping.
double Centroid(const Wav& w) {
  const size_t n = 2048;
  double num = 0, den = 0;
  for (size_t at = 0; at < w.samples.size(); at += n / 2) {
    std::vector<std::complex<double>> a(n);
    for (size_t k = 0; k < n && at + k < w.samples.size(); ++k)
      a[k] = w.samples[at + k] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(k) / double(n - 1)));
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

// Lengths keep the battle's noise short: launches well under 0.3 s, explosions
// about half a second, clicks a few tens of ms.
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
  bool loop;  // restarts during play: written to go round without a seam
};

std::vector<TrackCase> Tracks() {
  std::vector<TrackCase> t;
  for (int n = 1; n <= 4; ++n) t.push_back({std::to_string(n) + ".wav", 45, 150, false});
  for (int n = 1; n <= 21; ++n) t.push_back({"m" + std::to_string(n) + ".wav", 45, 150, true});
  t.push_back({"victory.wav", 4, 15, false});
  t.push_back({"defeat.wav", 4, 15, false});
  t.push_back({"closing.wav", 45, 150, false});
  return t;
}

// A sample at full scale, or a run of equal samples near it, means clipping.
void ExpectNoClipping(const Wav& w, const std::string& name) {
  for (const auto& side : w.sides) {
    EXPECT_LT(Db(PeakOf(side)), -0.3) << name;
    int run = 0;
    for (size_t i = 1; i < side.size(); ++i) {
      run = (std::fabs(side[i]) > 0.95 && side[i] == side[i - 1]) ? run + 1 : 0;
      ASSERT_LT(run, 3) << name << " flat-tops at sample " << i;
    }
  }
}

// Effects are of one channel (the mix places them); the music is in stereo at 44.1 kHz.
void ExpectPlainPcm(const Wav& w, const std::string& name, int channels) {
  EXPECT_EQ(w.error, "") << name;
  EXPECT_EQ(w.format, 1) << name << ": not PCM";
  EXPECT_EQ(w.channels, channels) << name;
  EXPECT_EQ(w.bits, 16) << name;
  EXPECT_EQ(w.rate, 44100) << name;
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
    ExpectPlainPcm(w, e.path, 1);
    EXPECT_GE(w.Seconds(), e.minSeconds);
    EXPECT_LE(w.Seconds(), e.maxSeconds);
    ExpectNoClipping(w, e.path);
    ExpectNoOffset(w, e.path);
    // No click at either end: the sound starts and stops near silence.
    ASSERT_FALSE(w.samples.empty());
    EXPECT_LT(std::fabs(w.samples.front()), 0.02);
    EXPECT_LT(std::fabs(w.samples.back()), 0.02);
  }
}

// The loudness ladder, as a listener hears it (K-weighted): each rung's files sit above
// every file of the rungs below, by at least a decibel.
const std::vector<std::vector<const char*>> kLadder = {
    {"explode/explodestructure.wav"},
    {"explode/explodespecial.wav"},
    {"explode/explode1.wav", "explode/explode2.wav", "explode/explode3.wav", "explode/explode4.wav"},
    {"other/bonus.wav"},
    {"firing/shoot1.wav", "firing/shoot2.wav", "firing/speed.wav"},
    {"open.wav", "popup.wav", "sndclose.wav", "restoredown.wav", "restoreup.wav", "other/Lslidero.wav",
     "other/rslidero.wav"},
    {"other/letters.wav", "other/score.wav", "other/over.wav"},
};

TEST_F(AudioFiles, EffectsKeepTheLoudnessLadder) {
  double above = 1e9;
  std::string aboveName = "the top";
  for (const auto& rung : kLadder) {
    double loudest = -1e9, quietest = 1e9;
    std::string loudestName;
    for (const char* path : rung) {
      const Wav& w = effects_[path];
      const double lufs = EffectLufs(w.samples, w.rate);
      if (lufs > loudest) loudest = lufs, loudestName = path;
      quietest = std::min(quietest, lufs);
    }
    EXPECT_LT(loudest, above - 1.0) << loudestName << " is not under " << aboveName;
    EXPECT_LT(loudest - quietest, 2.0) << "one rung, one level: " << rung.front();
    above = quietest;
    aboveName = rung.front();
  }
  // The ticks that come many a second sit well under the explosions.
  EXPECT_LT(EffectLufs(effects_["other/letters.wav"].samples, 44100),
            EffectLufs(effects_["explode/explode1.wav"].samples, 44100) - 10.0);
}

// On a laptop's or a phone's speaker little comes out under 250 Hz: every effect, the
// explosions first, keeps most of its loudness without it.
TEST_F(AudioFiles, EffectsCarryOnSmallSpeakers) {
  for (const EffectCase& e : kEffects) {
    const Wav& w = effects_[e.path];
    const auto small = bastiron::audio::Filtered(w.samples, {bastiron::audio::HighPass(w.rate, 250)});
    const double lost = EffectLufs(w.samples, w.rate) - EffectLufs(small, w.rate);
    EXPECT_LT(lost, std::string(e.path).find("explode") != std::string::npos ? 2.5 : 3.5) << e.path;
  }
}

// Explosions sit low (their body in the 150-800 Hz band, the rumble under it), clicks and
// launches high.
TEST_F(AudioFiles, ExplosionsAreDeepAndClicksBright) {
  double highestDeep = 0, lowestBright = 1e9;
  for (const EffectCase& e : kEffects) {
    double c = Centroid(effects_[e.path]);
    if (e.tone == Tone::Deep) {
      EXPECT_LT(c, 800.0) << e.path;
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

TEST_F(AudioFiles, EveryTrackIsAPlainUnclippedWav) {
  for (const TrackCase& t : Tracks()) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(fs::exists(kData / "music" / t.name));
    const Wav& w = tracks_[t.name];
    ExpectPlainPcm(w, t.name, 2);
    EXPECT_GE(w.Seconds(), t.minSeconds);
    EXPECT_LE(w.Seconds(), t.maxSeconds);
    ExpectNoClipping(w, t.name);
    ExpectNoOffset(w, t.name);
    // Something plays within the first two seconds.
    std::vector<double> start(w.samples.begin(),
                              w.samples.begin() + std::min<long>(2 * w.rate, long(w.samples.size())));
    EXPECT_GT(Db(PeakOf(start)), -30.0);
    if (t.loop) continue;
    // A track that is not a loop ends: it must fade out, not stop mid-note.
    size_t tail = size_t(w.rate / 20);
    ASSERT_GT(w.samples.size(), tail);
    std::vector<double> end(w.samples.end() - long(tail), w.samples.end());
    EXPECT_LT(Db(PeakOf(end)), -40.0);
  }
}

// A mission's track starts again when it ends, in the middle of the battle: the end runs
// into the start with no gap, no click and no jump in level, and the first bars already
// sound at the track's full strength.
TEST_F(AudioFiles, MissionTracksGoRoundWithoutASeam) {
  for (const TrackCase& t : Tracks()) {
    if (!t.loop) continue;
    SCOPED_TRACE(t.name);
    const Wav& w = tracks_[t.name];
    const size_t second = size_t(w.rate), n = w.samples.size();
    ASSERT_GT(n, 4 * second);
    const std::vector<double> first(w.samples.begin(), w.samples.begin() + long(second));
    const std::vector<double> last(w.samples.end() - long(second), w.samples.end());
    const std::vector<double> firstTwo(w.samples.begin(), w.samples.begin() + long(2 * second));
    const double whole = TrackLufs(w.samples, w.rate);
    EXPECT_NEAR(EffectLufs(last, w.rate), EffectLufs(first, w.rate), 3.0) << "level jumps at the junction";
    EXPECT_GT(EffectLufs(firstTwo, w.rate), whole - 3.0) << "the first bars are thin";
    // No gap: the 20 ms either side of the junction are not silent.
    const size_t gap = size_t(w.rate / 50);
    EXPECT_GT(Db(PeakOf({w.samples.end() - long(gap), w.samples.end()})), -40.0);
    EXPECT_GT(Db(PeakOf({w.samples.begin(), w.samples.begin() + long(gap)})), -40.0);
    // No click: the step across the junction is no bigger than the steps around it.
    double step = 0;
    for (size_t i = n - 200; i + 1 < n; ++i) step = std::max(step, std::fabs(w.samples[i + 1] - w.samples[i]));
    for (size_t i = 0; i < 200; ++i) step = std::max(step, std::fabs(w.samples[i + 1] - w.samples[i]));
    EXPECT_LE(std::fabs(w.samples.front() - w.samples.back()), 1.5 * step + 1e-3);
  }
}

// The music is heard in stereo with its highs: the two sides differ (the soundfont's instruments
// and its reverb spread across them) and do not cancel where they are added (a phone's one
// speaker), and something sounds above 11 kHz.
TEST_F(AudioFiles, TracksAreStereoWithTheirHighs) {
  for (const TrackCase& t : Tracks()) {
    const Wav& w = tracks_[t.name];
    ASSERT_EQ(w.sides.size(), 2u) << t.name;
    double ll = 0, rr = 0, lr = 0;
    for (size_t i = 0; i < w.samples.size(); ++i)
      ll += w.sides[0][i] * w.sides[0][i], rr += w.sides[1][i] * w.sides[1][i], lr += w.sides[0][i] * w.sides[1][i];
    EXPECT_LT(lr / std::sqrt(ll * rr), 0.95) << t.name << ": the same on both sides";
    EXPECT_GT(lr / std::sqrt(ll * rr), 0.3) << t.name << ": the sides cancel each other";
    // The share of the power above 11 kHz (Hann frames of 2048).
    const size_t n = 2048;
    double high = 0, all = 0;
    for (size_t at = 0; at + n <= w.samples.size(); at += n) {
      std::vector<std::complex<double>> a(n);
      for (size_t k = 0; k < n; ++k)
        a[k] = w.samples[at + k] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(k) / double(n - 1)));
      Fft(a);
      for (size_t k = 1; k < n / 2; ++k) {
        all += std::norm(a[k]);
        if (double(k) * w.rate / double(n) > 11000) high += std::norm(a[k]);
      }
    }
    EXPECT_GT(10 * std::log10(high / all), -65.0) << t.name << ": nothing above 11 kHz";
  }
}

TEST_F(AudioFiles, TracksShareOneLoudnessUnderTheEffects) {
  std::vector<double> loud;
  for (const TrackCase& t : Tracks()) loud.push_back(TrackLufs(tracks_[t.name].samples, tracks_[t.name].rate));
  const double median = Median(loud);
  const auto tracks = Tracks();
  for (size_t i = 0; i < loud.size(); ++i) EXPECT_NEAR(loud[i], median, 2.0) << tracks[i].name;
  // The battle's noise stands clearly over the music: explosions 10 LU above it, launches 5.
  const Wav& explosion = effects_["explode/explode1.wav"];
  const Wav& launch = effects_["firing/shoot1.wav"];
  EXPECT_GT(EffectLufs(explosion.samples, explosion.rate), median + 10.0);
  EXPECT_GT(EffectLufs(launch.samples, launch.rate), median + 5.0);
}

// What is installed: the effects and the music as Ogg Vorbis (the WAVE tracks stay in the build).
TEST(AudioBudget, AllAudioStaysUnder150Megabytes) {
  uintmax_t total = 0;
  for (const char* dir : {"sound", "music-ogg"})
    for (const auto& f : fs::recursive_directory_iterator(kData / dir))
      if (f.is_regular_file()) total += f.file_size();
  EXPECT_LT(total, 150u * 1000 * 1000);
}

}  // namespace
