// The late campaign (from the first nebula to the new system of planets) travels through ever
// stranger places: each sky has a colour of its own, not one more near-black night. A sky's
// dominant hue is the 30-degree sector of the colour wheel that holds most of its colourfulness
// (chroma), so grey and black pixels hardly count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/art/ArtTestUtil.h"

namespace bastiron::art::testing {
namespace {

constexpr int kFirstLate = 14, kLastLate = 21;  // mission numbers

struct SkyColour {
  int sector = -1;        // 0 = red, 1 = orange, ... 11 = rose
  double meanChroma = 0;  // 0 to 255
};

SkyColour DominantHue(const DecodedPicture& sky) {
  std::array<double, 12> weight{};
  double chromaSum = 0;
  long n = 0;
  for (int y = 0; y < kGroundLine; ++y)
    for (int x = 0; x < sky.width; ++x, ++n) {
      const std::uint32_t p = sky.At(x, y);
      const int r = Red(p), g = Green(p), b = Blue(p);
      const int hi = std::max({r, g, b}), lo = std::min({r, g, b}), c = hi - lo;
      chromaSum += c;
      if (c == 0) continue;
      double h = hi == r   ? (g - b) / static_cast<double>(c)
                 : hi == g ? 2 + (b - r) / static_cast<double>(c)
                           : 4 + (r - g) / static_cast<double>(c);
      h = h * 60 + (h < 0 ? 360 : 0);
      weight[static_cast<int>((h + 15) / 30) % 12] += c;
    }
  SkyColour s;
  s.sector = static_cast<int>(std::max_element(weight.begin(), weight.end()) - weight.begin());
  s.meanChroma = chromaSum / n;
  return s;
}

TEST(LateSkies, EachHasItsOwnDominantHue) {
  std::array<int, 12> owner{};
  for (int mission = kFirstLate; mission <= kLastLate; ++mission) {
    SCOPED_TRACE("level " + std::to_string(mission));
    auto sky = DecodePictureFile(DataPath("graphics/backgrounds/" + std::to_string(mission) + ".jpg"));
    ASSERT_TRUE(sky.has_value());
    const SkyColour s = DominantHue(*sky);
    EXPECT_GE(s.meanChroma, 10.0) << "a colourless sky";
    EXPECT_EQ(owner[s.sector], 0) << "hue sector " << s.sector * 30 << " degrees is already level " << owner[s.sector]
                                  << "'s";
    owner[s.sector] = mission;
  }
}

}  // namespace
}  // namespace bastiron::art::testing
