// Colour-blind friendly play stays apart for a player without red or green cones: the side
// strips' danger, caution and safe lamps and the texts' reds beside their greens, simulated as a
// protanope and a deuteranope see them, differ plainly, where the usual colours all but merge.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/ColourVision.h"
#include "core/Look.h"
#include "tests/art/ArtTestUtil.h"
#include "tests/support/TextContrast.h"

namespace bastiron::art::testing {
namespace {

double WorstSeenApart(std::uint32_t a, std::uint32_t b) {
  return std::min(SeenApart(a, b, Vision::Protanopia), SeenApart(a, b, Vision::Deuteranopia));
}

TEST(ColourBlind, TheFriendlyLampsStayApartWithoutRedOrGreenCones) {
  struct Point {
    int x, y;
  };
  struct Case {
    const char* picture;
    bool friendly;
    std::vector<Point> lamps;  // the centres of lamps of each kind
  };
  // The side strip's danger (the 1st), caution (the 6th) and safe (the 13th) lamps; the banner
  // strip's warning (the 1st) and other (the 2nd) lights.
  const std::vector<Point> side{{11, 56}, {11, 164}, {11, 314}}, banner{{43, 6}, {57, 6}};
  for (const Case& c : {Case{"ImLslider", false, side}, Case{"ImLsliderFriendly", true, side},
                        Case{"PicSlider", false, banner}, Case{"PicSliderFriendly", true, banner}}) {
    auto strip = BuiltinPng(c.picture);
    ASSERT_TRUE(strip.has_value()) << c.picture;
    double closest = 1e9;
    for (std::size_t i = 0; i < c.lamps.size(); ++i)
      for (std::size_t j = i + 1; j < c.lamps.size(); ++j)
        closest = std::min(closest, WorstSeenApart(strip->At(c.lamps[i].x, c.lamps[i].y) & 0xFFFFFF,
                                                   strip->At(c.lamps[j].x, c.lamps[j].y) & 0xFFFFFF));
    if (c.friendly)
      EXPECT_GE(closest, 90) << c.picture;
    else
      EXPECT_LT(closest, 90) << c.picture << ": the usual lamps are told apart after all";
  }
}

// The status bar and the tally name things in green and show values and warnings in red, which
// merge without red or green cones. Colour-blind friendly, each red of the design stands apart
// from each green and blue of the design's texts in hue and in brightness, and still reads 4.5:1
// on its edge (white in the new look) or on the dark panels (the classic look).
TEST(ColourBlind, FriendlyTextsKeepTheirRedsApartFromTheirGreens) {
  EXPECT_LT(WorstSeenApart(0xFF0000, 0x00C000), 60) << "the design's red and green are told apart after all";
  struct Other {
    std::uint32_t colour;
    bool green;
  };
  const Other others[] = {{0x00C000, true}, {0x00FF00, true}, {0x80FF80, true}, {0x8080FF, false}};
  for (std::uint32_t red : {0xFF0000u, 0xC00000u}) {
    for (bool classic : {false, true}) {
      const std::uint32_t ink = FriendlyTextColour(red, classic);
      for (const Other& other : others) {
        ASSERT_EQ(FriendlyTextColour(other.colour, classic), other.colour) << std::hex << other.colour;
        EXPECT_GE(WorstSeenApart(ink, other.colour), 90)
            << std::hex << red << " as " << ink << " beside " << other.colour;
        // In the new look the reds are also plainly darker than the greens.
        if (!classic && other.green) {
          EXPECT_GE(bastiron::testing::ContrastRatio(ink, other.colour), 2.5) << std::hex << ink << " " << other.colour;
        }
      }
      EXPECT_GE(bastiron::testing::ContrastRatio(ink, classic ? 0x000000 : 0xFFFFFF), 4.5) << std::hex << ink;
    }
  }
}

}  // namespace
}  // namespace bastiron::art::testing
