#pragma once
// Writer of Windows cursor files: .cur (one 32-bit picture with alpha and an AND mask) and
// animated .ani cursors (RIFF "ACON" holding .cur frames, with per-step rates and a sequence).
#include <cstdint>
#include <vector>

#include "assets/art/Canvas.h"

namespace bastiron::art {

struct CursorPicture {
  const Canvas* picture = nullptr;  // width and height up to 256
  int hotX = 0, hotY = 0;
};

std::vector<std::uint8_t> EncodeCur(const CursorPicture& cursor);

// `sequence` holds a frame index per step and `jiffies` the length of each step in 1/60 s.
std::vector<std::uint8_t> EncodeAni(const std::vector<CursorPicture>& frames, const std::vector<int>& sequence,
                                    const std::vector<int>& jiffies);

}  // namespace bastiron::art
