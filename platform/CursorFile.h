#pragma once
// Windows cursor files (.cur) and animated cursors (.ani), read by the game's own loader.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bastiron::platform {

struct CursorFrame {
  int width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row from the top
};

struct CursorAnimation {
  std::vector<CursorFrame> frames;
  std::vector<int> sequence;  // frame index per step
  std::vector<int> delaysMs;  // per step
};

// Parses a .cur or .ani file; nullopt when the bytes are not a usable cursor.
std::optional<CursorAnimation> ParseCursorFile(std::span<const unsigned char> bytes);

}  // namespace bastiron::platform
