// Every aircraft must read against every sky it crosses, the stealth types included: along its
// outline, the aircraft's edge (the outermost two pixels, so a dark line with a light rim inside
// counts) stands apart from the sky just outside it. The aircraft is tried at positions all over
// the band of sky it flies in, on every level that sends its type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/art/ArtTestUtil.h"
#include "threats/LevelTable.h"

namespace bastiron::art::testing {
namespace {

constexpr int kFieldW = 969;
constexpr int kTopMin = 51, kTopMax = 250;  // an aircraft's top edge flies within these rows

struct EdgePair {
  int x, y;        // sky pixel just outside, relative to the aircraft's top-left corner
  double edge[2];  // luminance of the outline pixel and of the one inside it (-1: none)
};

// The outline of one aircraft picture: every opaque pixel next to a clear one.
std::vector<EdgePair> Outline(const DecodedPicture& sheet) {
  const int w = sheet.width, h = sheet.height / 2;
  auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && IsBlack(sheet.At(x, y + h)); };
  std::vector<EdgePair> pairs;
  const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!solid(x, y)) continue;
      for (const auto& d : dirs) {
        if (solid(x + d[0], y + d[1])) continue;
        EdgePair e{x + d[0], y + d[1], {Luminance(sheet.At(x, y)), -1}};
        if (solid(x - d[0], y - d[1])) e.edge[1] = Luminance(sheet.At(x - d[0], y - d[1]));
        pairs.push_back(e);
      }
    }
  return pairs;
}

TEST(AircraftContrast, EveryTypeReadsOnEverySkyItFlies) {
  std::vector<std::string> weak;
  for (int level = 0; level < kLevels; ++level) {
    const LevelRow& row = LevelTableRow(level);
    if (row.bTypeMin < 0) continue;
    auto sky = DecodePictureFile(DataPath("graphics/backgrounds/" + std::to_string(level + 1) + ".jpg"));
    ASSERT_TRUE(sky.has_value());
    for (int type = row.bTypeMin; type <= row.bTypeMax; ++type)
      for (int heading = 0; heading < 2; ++heading) {
        auto sheet = BuiltinPng("BomberS" + std::to_string(2 * type + heading));
        ASSERT_TRUE(sheet.has_value());
        const std::vector<EdgePair> outline = Outline(*sheet);
        const int w = sheet->width;
        // The worst place: the smallest share of the outline with a contrast of 2 or more.
        int worst = 100;
        for (int top = kTopMin; top <= kTopMax; top += 11)
          for (int left = 1; left + w < kFieldW - 1; left += 23) {
            int seen = 0, total = 0;
            for (const EdgePair& e : outline) {
              const int sx = left + e.x, sy = top + e.y;
              if (sx < 0 || sy < 0 || sx >= sky->width || sy >= sky->height) continue;
              const double back = Luminance(sky->At(sx, sy));
              ++total;
              seen +=
                  std::max(ContrastRatio(e.edge[0], back), e.edge[1] < 0 ? 0 : ContrastRatio(e.edge[1], back)) >= 2.0;
            }
            if (total > 0) worst = std::min(worst, seen * 100 / total);
          }
        if (worst < 50)
          weak.push_back("type " + std::to_string(type) + (heading ? " flying left" : " flying right") + " on level " +
                         std::to_string(level + 1) + ": " + std::to_string(worst) + "%");
      }
  }
  EXPECT_TRUE(weak.empty()) << "aircraft whose outline reaches contrast 2 on under half its length somewhere:\n"
                            << [&] {
                                 std::string s;
                                 for (const auto& line : weak) s += "  " + line + "\n";
                                 return s;
                               }();
}

}  // namespace
}  // namespace bastiron::art::testing
