// Sound effects and music of the SDL back end, on a sound device (SDL's dummy driver where
// the machine has none) and in a silent run, which must answer the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlAudio.h"

namespace bastiron::platform::sdl {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> SilentWave(int ms) {
  const std::uint32_t rate = 22050, bytes = rate * ms / 1000;
  std::vector<unsigned char> out;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(s[i]));
  };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  text("RIFF"), u32(36 + bytes), text("WAVE"), text("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1),
      u16(8), text("data"), u32(bytes);
  out.resize(out.size() + bytes, 128);
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A 16-bit tone at 44.1 kHz of `amplitude`.
std::vector<unsigned char> ToneWave(double hz, int ms, double amplitude) {
  const std::uint32_t rate = 44100, frames = rate * ms / 1000, bytes = 2 * frames;
  std::vector<unsigned char> out;
  auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  text("RIFF"), u32(36 + bytes), text("WAVE"), text("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(2 * rate), u16(2),
      u16(16), text("data"), u32(bytes);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)))));
  return out;
}

// Parameter: whether a sound device is asked for (false: a silent run).
class SdlAudioTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bastiron sound " + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, int ms) {
    const fs::path path = folder_ / name;
    fs::create_directories(path.parent_path());
    const auto bytes = SilentWave(ms);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
  }

  // The sound under test, made on first use (with one voice when asked then).
  SdlAudio& Audio(bool singleVoice = false) {
    if (!audio_) audio_ = std::make_unique<SdlAudio>(GetParam(), singleVoice);
    return *audio_;
  }

  fs::path folder_;
  std::unique_ptr<SdlAudio> audio_;
};

TEST_P(SdlAudioTest, OpensADeviceOrRunsSilent) {
  if (GetParam()) {
    EXPECT_TRUE(Audio().Mode() == "device" || Audio().Mode() == "dummy") << Audio().Mode();
  } else {
    EXPECT_EQ(Audio().Mode(), "silent");
  }
}

// How long `playing` stays true from now, up to 4 s (timings are loose: other tests run beside).
template <class Playing>
int MsUntilSilent(Playing playing) {
  const auto start = std::chrono::steady_clock::now();
  while (playing() && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) Sleep(10);
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// With one voice (the original feel) a new effect is dropped while another plays.
TEST_P(SdlAudioTest, OneVoicePlaysOneAtATimeAndDropsMeanwhile) {
  SdlAudio& audio = Audio(true);
  const std::string siren = Write("sound/Bomber/siren.wav", 800);
  const std::string explode = Write("sound/explode/explode1.wav", 200);
  // Missing files play nothing and block nothing.
  EXPECT_FALSE(audio.PlayEffect((folder_ / "sound/missing.wav").string()));
  EXPECT_FALSE(audio.PlayEffect((folder_ / "nosuch/sound/Bomber/siren.wav").string()));
  EXPECT_FALSE(audio.EffectPlaying());

  ASSERT_TRUE(audio.PlayEffect(siren));
  EXPECT_TRUE(audio.EffectPlaying());
  EXPECT_FALSE(audio.PlayEffect(explode, EffectPriority::Routine));  // dropped: the first goes on
  EXPECT_FALSE(audio.PlayEffect(siren));
  const int rest = MsUntilSilent([&] { return audio.EffectPlaying(); });
  EXPECT_GE(rest, 650);  // not cut short
  EXPECT_LT(rest, 4000);
  ASSERT_TRUE(audio.PlayEffect(explode));  // nothing was queued meanwhile
  EXPECT_LT(MsUntilSilent([&] { return audio.EffectPlaying(); }), 4000);
}

// With voices, effects sound together; routine ones give way to each other, never news;
// draining waits for the last one.
TEST_P(SdlAudioTest, VoicesPlayTogether) {
  SdlAudio& audio = Audio();
  const std::string siren = Write("sound/Bomber/siren.wav", 800);
  const std::string explode = Write("sound/explode/explode1.wav", 600);
  ASSERT_TRUE(audio.PlayEffect(siren));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(audio.PlayEffect(explode, EffectPriority::Routine));
  EXPECT_TRUE(audio.PlayEffect(siren));
  const auto start = std::chrono::steady_clock::now();
  audio.DrainEffects(4000);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_FALSE(audio.EffectPlaying());
  EXPECT_GE(waited.count(), 650);  // the sirens played out whole
  EXPECT_LT(waited.count(), 4000);
}

TEST_P(SdlAudioTest, MusicPlaysOnceFromAPathWithBlanks) {
  const std::string track = Write("music folder/title 1.wav", 800);
  EXPECT_FALSE(Audio().OpenMusic((folder_ / "music folder/missing.wav").string()));
  EXPECT_FALSE(Audio().PlayMusic());
  EXPECT_FALSE(Audio().MusicPlaying());

  ASSERT_TRUE(Audio().OpenMusic(track));
  EXPECT_FALSE(Audio().MusicPlaying());
  ASSERT_TRUE(Audio().PlayMusic());
  EXPECT_TRUE(Audio().MusicPlaying());
  EXPECT_TRUE(Audio().PlayEffect(Write("sound/open.wav", 100)));  // effects have a channel of their own
  const int played = MsUntilSilent([&] { return Audio().MusicPlaying(); });
  EXPECT_GE(played, 650);
  EXPECT_LT(played, 4000);  // once, no repeat
  Sleep(200);
  EXPECT_FALSE(Audio().MusicPlaying());

  ASSERT_TRUE(Audio().PlayMusic());  // the open track starts again from its beginning
  EXPECT_TRUE(Audio().MusicPlaying());
  Audio().StopMusic();
  EXPECT_FALSE(Audio().MusicPlaying());
  ASSERT_TRUE(Audio().OpenMusic(track));  // opening closes what was open
  Audio().CloseMusic();
  EXPECT_FALSE(Audio().PlayMusic());
  EXPECT_FALSE(Audio().MusicPlaying());
}

// What leaves the mixer, recorded by SDL's disk driver, with tones for effects and music.
class SdlAudioMix : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& name, double hz, int ms, double amplitude) {
    const auto bytes = ToneWave(hz, ms, amplitude);
    std::ofstream((folder_ / name).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (folder_ / name).string();
  }
  // The mixer's output (stereo frames) while `play` plays, and where its first sound begins.
  template <class Play>
  void Record(Play play) {
    const std::string file = (folder_ / "mix.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
      SdlAudio audio;
      ASSERT_EQ(audio.Mode(), "device");
      play(audio);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mix_.resize(raw.size() / sizeof(float));
    std::memcpy(mix_.data(), raw.data(), mix_.size() * sizeof(float));
    start_ = 0;
    while (start_ < Frames() && std::fabs(mix_[2 * start_]) < 0.01f) ++start_;
  }
  std::size_t Frames() const { return mix_.size() / 2; }
  // The level of a tone on one side over 50 ms from `frame` (a Goertzel filter).
  double Tone(double hz, std::size_t frame, int side) const {
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / 44100);
    double s1 = 0, s2 = 0;
    const std::size_t n = 2205;
    for (std::size_t i = frame; i < frame + n && i < Frames(); ++i) {
      const double s0 = mix_[2 * i + side] + k * s1 - s2;
      s2 = s1, s1 = s0;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(n);
  }

  const fs::path folder_ = fs::temp_directory_path() / ("bastiron mix " + std::to_string(::getpid()));
  std::vector<float> mix_;
  std::size_t start_ = 0;
};

// An effect placed to a side sounds louder there; the battle's voices step back while news
// sounds; piled-up voices never pass the ceiling.
TEST_F(SdlAudioMix, EffectsArePlacedAndTheBattleMakesRoomForNews) {
  const std::string battle = Write("battle.wav", 300, 1500, 0.5), news = Write("news.wav", 2000, 400, 0.3);
  Record([&](SdlAudio& audio) {
    ASSERT_TRUE(audio.PlayEffect(battle, EffectPriority::Routine, -0.8f));
    Sleep(600);
    ASSERT_TRUE(audio.PlayEffect(news, EffectPriority::Key, 0.0f));
    Sleep(1100);
  });
  std::size_t newsStart = start_ + 44100 / 2;  // past half a second: where the news begins
  while (newsStart < Frames() && Tone(2000, newsStart, 0) < 0.05) newsStart += 441;
  ASSERT_LT(newsStart + 44100 / 2, Frames()) << "the news was not heard";
  const double before = Tone(300, start_ + 44100 / 4, 0), during = Tone(300, newsStart + 44100 / 10, 0);
  EXPECT_NEAR(before, 0.5, 0.05);                                     // the near side at full gain
  EXPECT_NEAR(Tone(300, start_ + 44100 / 4, 1) / before, 0.2, 0.03);  // the far side 14 dB down
  EXPECT_NEAR(20 * std::log10(during / before), VoicePool::kNewsDuckDb, 1.0);
  EXPECT_NEAR(Tone(2000, newsStart + 44100 / 10, 1), 0.3, 0.03);  // the news as recorded
  for (float v : mix_) ASSERT_LE(std::fabs(v), 0.8913f);
}

// Under a heavy battle the music steps back a little, no further, and comes back after it.
TEST_F(SdlAudioMix, TheMusicStepsBackALittleUnderAHeavyBattle) {
  const std::string track = Write("track.wav", 1000, 4500, 0.2);
  std::vector<std::string> battle;
  for (int n = 0; n < VoicePool::kRoutineVoices; ++n)  // low tones, under the track's
    battle.push_back(Write("battle" + std::to_string(n) + ".wav", 150 + 20 * n, 1500, 0.05));
  Record([&](SdlAudio& audio) {
    ASSERT_TRUE(audio.OpenMusic(track));
    ASSERT_TRUE(audio.PlayMusic());
    Sleep(800);
    for (const std::string& b : battle) ASSERT_TRUE(audio.PlayEffect(b, EffectPriority::Routine, 0.0f));
    Sleep(3500);
  });
  ASSERT_GT(Frames(), start_ + 44100 * 4);
  const double before = Tone(1000, start_ + 44100 / 2, 0);
  const double during = Tone(1000, start_ + 44100 * 2, 0);  // the battle sounds from 0.8 s to 2.3 s
  const double after = Tone(1000, start_ + 44100 * 4, 0);
  EXPECT_NEAR(before, 0.2, 0.02);
  EXPECT_NEAR(20 * std::log10(during / before), VoicePool::kMusicDuckMostDb, 1.0);
  EXPECT_NEAR(after, before, 0.02);
}

INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, SdlAudioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Device" : "Silent"; });

}  // namespace
}  // namespace bastiron::platform::sdl
