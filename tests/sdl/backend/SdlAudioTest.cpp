// Sound effects and music of the SDL back end, on a sound device (SDL's dummy driver where
// the machine has none) and in a silent run, which must answer the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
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
  // Missing files (the muting infix makes every path one) play nothing and block nothing.
  EXPECT_FALSE(audio.PlayEffect((folder_ / "sound/missing.wav").string()));
  EXPECT_FALSE(audio.PlayEffect((folder_ / "Trash!@$#/sound/Bomber/siren.wav").string()));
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

INSTANTIATE_TEST_SUITE_P(DeviceAndSilent, SdlAudioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Device" : "Silent"; });

}  // namespace
}  // namespace bastiron::platform::sdl
