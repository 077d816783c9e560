/*
 * Simulates how a 0xRRGGBB colour looks under each Vision and measures how well two colours stay
 * apart. Seen does the work: it splits the colour, makes the channels linear, applies a matrix and
 * encodes the result again. SeenApart compares two such results, WorstApart keeps the smallest
 * distance, and FriendlyMarkerFor chooses a marker by it.
 */
#include "core/ColourVision.h"

#include <algorithm>
#include <cmath>

#include "core/FriendlyColours.h"

namespace bastiron {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
// Each row sums to 1 within rounding, so greys come out as the same grey. A changed coefficient
// must keep that sum.
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

double Linear(std::uint32_t channel) {
  const double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Encoded(double v) {
  // The matrices can leave the range: pure blue gives red -0.204868 under protanopia, pure green
  // 1.052583. Unclamped, such values would spill into neighbouring bytes in SeenAs.
  v = std::clamp(v, 0.0, 1.0);
  return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

std::array<double, 3> Seen(std::uint32_t c, Vision vision) {
  const std::array<double, 3> lin{Linear((c >> 16) & 255), Linear((c >> 8) & 255), Linear(c & 255)};
  if (vision == Vision::Usual) return {Encoded(lin[0]), Encoded(lin[1]), Encoded(lin[2])};
  const Matrix& m = vision == Vision::Protanopia ? kProtanopia : kDeuteranopia;
  std::array<double, 3> out{};
  for (int row = 0; row < 3; ++row) out[row] = Encoded(m[row][0] * lin[0] + m[row][1] * lin[1] + m[row][2] * lin[2]);
  return out;
}

}  // namespace

std::uint32_t SeenAs(std::uint32_t colour, Vision vision) {
  const auto s = Seen(colour, vision);
  auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v)); };
  return byte(s[0]) << 16 | byte(s[1]) << 8 | byte(s[2]);
}

double SeenApart(std::uint32_t a, std::uint32_t b, Vision vision) {
  const auto sa = Seen(a, vision), sb = Seen(b, vision);
  return std::hypot(sa[0] - sb[0], sa[1] - sb[1], sa[2] - sb[2]);
}

double WorstApart(std::uint32_t a, std::uint32_t b) {
  double worst = 1e9;
  for (Vision v : kVisions) worst = std::min(worst, SeenApart(a, b, v));
  return worst;
}

int FriendlyMarkerFor(std::uint32_t trail) {
  // The usual marker where it stands plainly apart from the trails already, else the furthest.
  constexpr double kPlainlyApart = 150;
  if (WorstApart(friendly::kMarkers[0], trail) >= kPlainlyApart) return 0;
  int best = 0;
  // The strict comparison keeps the lower index on a tie. Marker 0 takes part too and can still
  // win below the threshold.
  for (int i = 1; i < static_cast<int>(friendly::kMarkers.size()); ++i)
    if (WorstApart(friendly::kMarkers[static_cast<std::size_t>(i)], trail) >
        WorstApart(friendly::kMarkers[static_cast<std::size_t>(best)], trail))
      best = i;
  return best;
}

}  // namespace bastiron
