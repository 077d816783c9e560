// Every level's enemy missiles must stand out against that level's sky: the trail line in the
// level's colour and the pure red cross that marks the head. A one-pixel line is seen by its
// lightness, so the tests measure the luminance contrast ratio between the line and each sky pixel,
// over the whole sky and in every small patch of it (a trail crossing a bright cloud or a glowing
// column must not vanish there, even when the rest of the sky is fine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/art/ArtTestUtil.h"
#include "threats/LevelTable.h"

namespace bastiron::art::testing {
namespace {

constexpr int kPatch = 24;  // side of a local patch of sky, in pixels

DecodedPicture Sky(int level) {
  const std::string file = "graphics/backgrounds/" + std::to_string(level + 1) + ".jpg";
  auto sky = DecodePictureFile(DataPath(file));
  if (!sky) ADD_FAILURE() << "cannot read " << file;
  return sky ? *sky : DecodedPicture{};
}

struct Line {
  const char* what;
  double plain;          // contrast at which the line is plainly visible
  int plainShare;        // per cent of the sky that must show it plainly
  double patchContrast;  // contrast the line keeps ...
  int patchShare;        // ... on at least this per cent of every patch
};

// Checks one line colour against a sky: plain over most of the sky, nearly invisible almost
// nowhere, and still readable over most of every patch (a moon or a cloud may lower the contrast
// where a trail crosses it, but no glowing column or bright streak may swallow the line).
void CheckLine(const DecodedPicture& sky, double line, const Line& rule) {
  SCOPED_TRACE(rule.what);
  long total = 0, clear = 0, lost = 0;
  int worstPatch = 100, worstX = 0, worstY = 0;
  for (int py = 0; py + kPatch <= kGroundLine; py += kPatch)
    for (int px = 0; px + kPatch <= sky.width; px += kPatch) {
      int patchClear = 0, patchSeen = 0;
      for (int y = py; y < py + kPatch; ++y)
        for (int x = px; x < px + kPatch; ++x) {
          const double ratio = ContrastRatio(line, Luminance(sky.At(x, y)));
          ++total;
          patchClear += ratio >= rule.plain;
          patchSeen += ratio >= rule.patchContrast;
          lost += ratio < 1.5;  // the line all but vanishes
        }
      clear += patchClear;
      const int share = patchSeen * 100 / (kPatch * kPatch);
      if (share < worstPatch) worstPatch = share, worstX = px, worstY = py;
    }
  EXPECT_GE(clear * 100, total * rule.plainShare) << "plain on only " << 100.0 * clear / total << "% of the sky";
  EXPECT_LE(lost * 100, total) << "nearly invisible on " << 100.0 * lost / total << "% of the sky";
  EXPECT_GE(worstPatch, rule.patchShare) << "the patch at (" << worstX << ", " << worstY
                                         << ") shows it plainly on only " << worstPatch
                                         << "% of its pixels at contrast " << rule.patchContrast;
}

TEST(TrailContrast, EveryLevelsTrailsAndHeadsStandOutOnItsSky) {
  const double redHead = Luminance(0xFF0000);
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    const DecodedPicture sky = Sky(level);
    if (sky.width == 0) continue;
    const LevelRow& row = LevelTableRow(level);
    const double trail = Luminance(static_cast<std::uint32_t>(row.red << 16 | row.green << 8 | row.blue));
    CheckLine(sky, trail, {"trail", 3.0, 90, 2.0, 50});
    // The head is a five-pixel cross of pure red: a lower contrast reads, but it must read everywhere.
    CheckLine(sky, redHead, {"red head", 2.0, 90, 1.5, 50});
  }
}

}  // namespace
}  // namespace bastiron::art::testing
