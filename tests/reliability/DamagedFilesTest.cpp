// Damaged data files that need more bytes than a fuzz seed holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/WaveFile.h"
#include "shell/Dialogs.h"

namespace bastiron {
namespace {

namespace fs = std::filesystem;

// A sound whose header claims one byte a second, over some megabytes of (sparse) samples.
TEST(DamagedFiles, SoundLengthOfATinyByteRateStaysPositive) {
  const fs::path path = fs::temp_directory_path() / ("bastiron-slow-" + std::to_string(getpid()) + ".wav");
  const auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  struct Case {
    std::uint32_t byteRate, samples;
    int ms;
  };
  for (const Case& c :
       {Case{1, 3'000'000, 2147483647}, Case{1000, 3'000'000, 3'000'000}, Case{1, 2'000'000, 2'000'000'000}}) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << "RIFF" << le32(36 + c.samples) << "WAVE"
          << "fmt " << le32(16) << std::string("\1\0\1\0", 4) << le32(1) << le32(c.byteRate)
          << std::string("\1\0\x08\0", 4) << "data" << le32(c.samples);
    }
    fs::resize_file(path, fs::file_size(path) + c.samples);
    EXPECT_EQ(platform::WaveLengthMs(path.string()), c.ms) << c.byteRate << " " << c.samples;
  }
  fs::remove(path);
}

// The settings file's callsign fills the new-game box, so a damaged file can hand Go a frame-rate
// code whose three characters write a number beyond the integers.
TEST(DamagedFiles, FrameRateCodeBeyondTheIntegersAsksForTheLongestInterval) {
  const std::pair<const char*, int> cases[] = {
      {"CLOCKRATE 9e9", std::numeric_limits<int>::max()},
      {"CLOCKRATE 9D9", std::numeric_limits<int>::max()},
      {"CLOCKRATE 1e9", 1'000'000'000},
      {"CLOCKRATE  5", 5},
      {"CLOCKRATE -99", -99},
  };
  for (const auto& [typed, interval] : cases) {
    const CallsignCode code = ParseCallsignCode(typed);
    EXPECT_TRUE(code.clockRate) << typed;
    EXPECT_EQ(code.frameInterval, interval) << typed;
  }
}

}  // namespace
}  // namespace bastiron
