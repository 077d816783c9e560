// The colour-blind friendly lamps stay apart for a player without red or green cones: the side
// strips' danger, caution and safe lamps, simulated as a protanope and a deuteranope see them,
// differ plainly from one another, where the usual red, orange and green lamps all but merge.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "tests/art/ArtTestUtil.h"

namespace bastiron::art::testing {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
// Full protanopia and deuteranopia on linear RGB (Machado, Oliveira and Fernandes, 2009).
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

// How far apart two colours look to a viewer seeing through `m`: the distance of the simulated
// colours in sRGB (0 to 441).
double SeenApart(std::uint32_t a, std::uint32_t b, const Matrix& m) {
  auto lin = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  auto srgb = [](double v) {
    v = std::clamp(v, 0.0, 1.0);
    return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
  };
  double d2 = 0;
  for (int row = 0; row < 3; ++row) {
    double sa = 0, sb = 0;
    const int ca[3] = {Red(a), Green(a), Blue(a)}, cb[3] = {Red(b), Green(b), Blue(b)};
    for (int k = 0; k < 3; ++k) {
      sa += m[row][k] * lin(ca[k]);
      sb += m[row][k] * lin(cb[k]);
    }
    d2 += std::pow(srgb(sa) - srgb(sb), 2);
  }
  return std::sqrt(d2);
}

TEST(ColourBlind, TheFriendlyLampsStayApartWithoutRedOrGreenCones) {
  struct Case {
    const char* picture;
    bool friendly;
  };
  for (const Case c : {Case{"ImLslider", false}, Case{"ImLsliderFriendly", true}}) {
    auto strip = BuiltinPng(c.picture);
    ASSERT_TRUE(strip.has_value()) << c.picture;
    // The lamps' centres: danger (the 1st), caution (the 6th), safe (the 13th).
    auto lamp = [&](int i) { return strip->At(11, static_cast<int>(56.5 + 21.5 * i)); };
    const std::uint32_t lamps[3] = {lamp(0), lamp(5), lamp(12)};
    double closest = 1e9;
    for (const Matrix* m : {&kProtanopia, &kDeuteranopia})
      for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) closest = std::min(closest, SeenApart(lamps[i], lamps[j], *m));
    if (c.friendly)
      EXPECT_GE(closest, 90) << c.picture;
    else
      EXPECT_LT(closest, 90) << c.picture << ": the usual lamps are told apart after all";
  }
}

}  // namespace
}  // namespace bastiron::art::testing
