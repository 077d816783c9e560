// Every level's enemy-missile trails must stand out against that level's sky. A one-pixel line is
// seen by its lightness, so the test measures the luminance contrast ratio (as for graphical
// objects in accessibility guidelines) between the level's trail colour and each sky pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/art/ArtTestUtil.h"
#include "threats/LevelTable.h"

namespace bastiron::art::testing {
namespace {

double Linear(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(int r, int g, int b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }

double ContrastRatio(double la, double lb) {
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

constexpr int kGroundLine = 464;  // trails fly over the sky above the ground band

TEST(TrailContrast, EveryLevelsTrailsStandOutOnItsSky) {
  for (int level = 0; level < kLevels; ++level) {
    const LevelRow& row = LevelTableRow(level);
    const std::string file = "graphics/backgrounds/" + std::to_string(level + 1) + ".jpg";
    SCOPED_TRACE(file);
    auto sky = DecodePictureFile(DataPath(file));
    ASSERT_TRUE(sky.has_value());
    const double trail = Luminance(row.red, row.green, row.blue);
    long total = 0, clear = 0, lost = 0;
    for (int y = 0; y < kGroundLine; ++y)
      for (int x = 0; x < sky->width; ++x) {
        const auto p = sky->At(x, y);
        const double ratio = ContrastRatio(trail, Luminance(Red(p), Green(p), Blue(p)));
        ++total;
        clear += ratio >= 3.0;  // plainly visible
        lost += ratio < 1.5;    // the line all but vanishes
      }
    // Most of the sky shows the trail plainly, and nowhere of any size does it vanish.
    EXPECT_GE(clear, total * 90 / 100) << "trail contrast 3:1 on only " << 100.0 * clear / total << "% of the sky";
    EXPECT_LE(lost, total / 100) << "trail nearly invisible on " << 100.0 * lost / total << "% of the sky";
  }
}

}  // namespace
}  // namespace bastiron::art::testing
