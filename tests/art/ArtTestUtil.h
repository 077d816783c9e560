#pragma once
// Helpers of the artwork tests: reading generated files and built-in pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "assets/BuiltinArt.h"
#include "assets/art/Decode.h"

namespace bastiron::art::testing {

constexpr int kGroundLine = 464;  // trails and aircraft fly over the sky above the ground band

inline std::string DataPath(const std::string& rel) { return std::string(BASTIRON_DATA_DIR) + "/" + rel; }

inline std::optional<DecodedPicture> BuiltinPng(const std::string& name) {
  auto bytes = bastiron::assets::BuiltinPicture(name);
  if (bytes.empty()) return std::nullopt;
  return DecodePicture(bytes);
}

inline int Red(std::uint32_t p) { return (p >> 16) & 255; }
inline int Green(std::uint32_t p) { return (p >> 8) & 255; }
inline int Blue(std::uint32_t p) { return p & 255; }
inline int Alpha(std::uint32_t p) { return p >> 24; }
inline bool IsBlack(std::uint32_t p) { return (p & 0xFFFFFF) == 0; }
inline bool IsWhite(std::uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; }

// How far apart two colours are to the eye: the luminance contrast ratio (1 to 21) used for
// graphical objects in accessibility guidelines.
inline double Luminance(std::uint32_t p) {
  auto lin = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(Red(p)) + 0.7152 * lin(Green(p)) + 0.0722 * lin(Blue(p));
}
inline double ContrastRatio(double la, double lb) {
  return la < lb ? (lb + 0.05) / (la + 0.05) : (la + 0.05) / (lb + 0.05);
}

}  // namespace bastiron::art::testing
