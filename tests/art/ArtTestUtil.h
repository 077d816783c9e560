#pragma once
// Helpers of the artwork tests: reading generated files and built-in pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "assets/BuiltinArt.h"
#include "assets/art/Decode.h"

namespace bastiron::art::testing {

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

}  // namespace bastiron::art::testing
