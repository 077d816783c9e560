#pragma once
// A 16-bit PCM WAV file at a given rate, each channel in [-1, 1) (empty for anything else): what
// the tests that mix or look for the game's effects and music read of them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace bastiron::testing {

inline std::vector<std::vector<double>> ReadWavChannels(const std::filesystem::path& path, int rate) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::vector<double>> out;
  auto le = [&](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
  };
  int channels = 0, fileRate = 0, bits = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    const std::size_t size = le(at + 4, 4), body = at + 8;
    if (body + size > b.size()) break;
    if (id == "fmt " && size >= 16)
      channels = int(le(body + 2, 2)), fileRate = int(le(body + 4, 4)), bits = int(le(body + 14, 2));
    if (id == "data" && bits == 16 && fileRate == rate && channels > 0) {
      out.assign(std::size_t(channels), {});
      for (std::size_t i = body; i + 2 * channels <= body + size; i += 2 * channels)
        for (int c = 0; c < channels; ++c) out[std::size_t(c)].push_back(std::int16_t(le(i + 2 * c, 2)) / 32768.0);
    }
    at = body + size + (size & 1);
  }
  return out;
}

inline std::vector<double> ReadWavFirstChannel(const std::filesystem::path& path, int rate) {
  auto channels = ReadWavChannels(path, rate);
  return channels.empty() ? std::vector<double>{} : std::move(channels.front());
}

}  // namespace bastiron::testing
