#pragma once
// Reading back the generated pictures (PNG, JPEG, GIF) for the contact sheet and the tests.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bastiron::art {

enum class PictureFormat { Png, Jpeg, Gif };

struct DecodedPicture {
  PictureFormat format = PictureFormat::Png;
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, not premultiplied, rows from the top
  std::uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

std::optional<DecodedPicture> DecodePicture(std::span<const unsigned char> bytes);
std::optional<DecodedPicture> DecodePictureFile(const std::string& path);
std::vector<unsigned char> ReadFileBytes(const std::string& path);

}  // namespace bastiron::art
