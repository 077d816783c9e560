#pragma once
// Colours as a player with full protanopia or deuteranopia sees them (the simulation of
// Machado, Oliveira and Fernandes, 2009, on linear RGB), for choosing colours that keep apart.
#include <array>
#include <cstdint>

namespace bastiron {

enum class Vision { Usual, Protanopia, Deuteranopia };
constexpr std::array<Vision, 3> kVisions{Vision::Usual, Vision::Protanopia, Vision::Deuteranopia};

// The colour (0xRRGGBB) as seen.
std::uint32_t SeenAs(std::uint32_t colour, Vision vision);
// How far apart two colours look, the distance of the colours as seen in sRGB (0 to 441).
double SeenApart(std::uint32_t a, std::uint32_t b, Vision vision);
// The least of that over the three visions.
double WorstApart(std::uint32_t a, std::uint32_t b);

// Which of the friendly aim markers the field draws on trails of the colour `trail` (0xRRGGBB): the
// usual one where every player tells it plainly from them, else the one that stands furthest from
// them for every player. The index into friendly::kMarkers.
int FriendlyMarkerFor(std::uint32_t trail);

}  // namespace bastiron
