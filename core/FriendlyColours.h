#pragma once
// The colours colour-blind friendly play draws with, shared by the game and the picture
// generator (0xRRGGBB). They keep apart for a player without red or green cones: they differ
// on the blue-yellow axis or in brightness, not only between red and green.
#include <array>
#include <cstdint>

namespace bastiron::friendly {

// The aim marker's ring, one cell of the friendly marker sheet each: vermillion (the usual
// marker), sky blue, yellow and white. The field draws the one that stands furthest from the
// level's trails.
constexpr std::array<std::uint32_t, 4> kMarkers{0xFF5030, 0x56B4E9, 0xF0E442, 0xF4F4F4};

// What a red text becomes: a crimson that stays apart from the game's greens, darker than they
// are (the new look edges it in white), and in the classic look, which draws no edges, a lighter
// rose that still reads on the dark panels.
constexpr std::uint32_t kRedText = 0xB00070;
constexpr std::uint32_t kRedTextClassic = 0xFF40A0;

}  // namespace bastiron::friendly
