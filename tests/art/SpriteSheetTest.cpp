// The sprite sheets are drawn to the layout the renderer reads: pictures on black, masks pure
// black (opaque) and white (transparent) that cover exactly the painted pixels, at the cell
// positions of the entity tables. Plus the looks that carry meaning: the player's blast shows its
// deadly zone, missiles point where they fly, aircraft noses sit where hits count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/art/ArtTestUtil.h"

namespace bastiron::art::testing {
namespace {

struct Cell {
  int px, py, mx, my, w, h;
};

struct Sheet {
  std::string name;
  std::vector<Cell> cells;
};

std::vector<Cell> RowOfCells(int frames, int w, int h) {
  std::vector<Cell> v;
  for (int f = 0; f < frames; ++f) v.push_back({w * f, 0, w * f, h, w, h});
  return v;
}

std::vector<Cell> MissileCells() {
  const int widths[9] = {13, 16, 28, 38, 47, 59, 65, 71, 73};
  const int heights[9] = {75, 73, 70, 65, 58, 49, 40, 29, 17};
  const int lefts[9] = {0, 13, 29, 57, 95, 142, 201, 266, 337};
  std::vector<Cell> v;
  for (int base : {0, 410})
    for (int k = 0; k < 9; ++k) v.push_back({base + lefts[k], 0, base + lefts[k], heights[k], widths[k], heights[k]});
  return v;
}

const int kAircraft[13][2] = {{50, 40}, {80, 56}, {88, 48}, {116, 64}, {71, 38}, {92, 36}, {50, 56},
                              {89, 32}, {31, 38}, {34, 28}, {125, 52}, {90, 34}, {77, 64}};

// Every sheet whose cells each have a mask of their own.
std::vector<Sheet> MaskedSheets() {
  std::vector<Sheet> v = {
      {"Sprite0", MissileCells()},
      {"Sprite3", RowOfCells(24, 64, 64)},
      {"Sprite4", RowOfCells(9, 108, 134)},
      {"Sprite5", RowOfCells(17, 71, 100)},
      {"Sprite6", RowOfCells(10, 30, 30)},
      {"Sprite6Look", RowOfCells(10, 30, 30)},
      {"Sprite11", RowOfCells(36, 26, 47)},
      {"Sprite12", RowOfCells(26, 63, 75)},
      {"Sprite13", RowOfCells(15, 128, 128)},
      {"Sprite14", RowOfCells(9, 64, 64)},
      {"Sprite15", RowOfCells(12, 128, 128)},
      {"Target", {{0, 0, 0, 32, 32, 32}}},
  };
  for (const char* bank : {"GifLMBank", "GifMMBank", "GifRMBank"})
    for (int s = 0; s < 2; ++s) v.push_back({bank + std::to_string(s), {{0, 0, 0, 41, 41, 41}}});
  for (int n = 0; n < 26; ++n) {
    const int w = kAircraft[n / 2][0], h = kAircraft[n / 2][1] / 2;
    v.push_back({"BomberS" + std::to_string(n), {{0, 0, 0, h, w, h}}});
    v.push_back({"BomberLook" + std::to_string(n), {{0, 0, 0, h, w, h}}});
  }
  return v;
}

// Checks one cell: the mask is pure black or white, and a picture pixel is painted (not black)
// exactly where the mask is black. Returns the number of painted pixels.
int CheckCell(const DecodedPicture& pic, const Cell& c, const std::string& where) {
  int painted = 0, grey = 0, paintedUnderWhite = 0, blackUnderBlack = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const std::uint32_t m = pic.At(c.mx + x, c.my + y), p = pic.At(c.px + x, c.py + y);
      if (!IsBlack(m) && !IsWhite(m)) ++grey;
      if (IsWhite(m) && !IsBlack(p)) ++paintedUnderWhite;
      if (IsBlack(m) && IsBlack(p)) ++blackUnderBlack;
      painted += !IsBlack(p);
    }
  EXPECT_EQ(grey, 0) << where << ": mask pixels neither black nor white";
  EXPECT_EQ(paintedUnderWhite, 0) << where << ": painted pixels outside the mask";
  EXPECT_EQ(blackUnderBlack, 0) << where << ": mask covers unpainted pixels";
  return painted;
}

TEST(SpriteSheets, MasksCoverExactlyThePaintedPixels) {
  for (const auto& sheet : MaskedSheets()) {
    auto pic = BuiltinPng(sheet.name);
    ASSERT_TRUE(pic.has_value()) << sheet.name;
    for (size_t i = 0; i < sheet.cells.size(); ++i) {
      const std::string where = sheet.name + " cell " + std::to_string(i);
      EXPECT_GT(CheckCell(*pic, sheet.cells[i], where), 0) << where << " is empty";
    }
  }
}

TEST(SpriteSheets, BombFramesShareTheFirstCellAsMask) {
  auto pic = BuiltinPng("Sprite2");
  ASSERT_TRUE(pic.has_value());
  for (int f = 1; f <= 9; ++f) {
    const std::string where = "bomb frame " + std::to_string(f);
    EXPECT_GT(CheckCell(*pic, {20 * f, 0, 0, 0, 20, 20}, where), 20) << where;
  }
}

TEST(SpriteSheets, CitiesAreOpaqueAndAllDifferent) {
  auto pic = BuiltinPng("Sprite8");
  ASSERT_TRUE(pic.has_value());
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 33; ++x) ASSERT_TRUE(IsBlack(pic->At(x, y))) << "the first cell is the solid black mask";
  for (int a = 1; a <= 24; ++a)
    for (int b = a + 1; b <= 24; ++b) {
      int differing = 0;
      for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x) differing += pic->At(33 * a + x, y) != pic->At(33 * b + x, y);
      EXPECT_GT(differing, 33 * 33 / 10) << "cities " << a << " and " << b << " look alike";
    }
}

TEST(SpriteSheets, CityPicturesMatchTheCitiesSheet) {
  auto sheet = BuiltinPng("Sprite8");
  ASSERT_TRUE(sheet.has_value());
  for (int k = 1; k <= 24; ++k) {
    auto city = DecodePictureFile(DataPath("graphics/cities/city" + std::to_string(k) + ".gif"));
    ASSERT_TRUE(city.has_value()) << k;
    long diff = 0;
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 33; ++x) {
        const auto a = city->At(x, y), b = sheet->At(33 * k + x, y);
        diff += std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
      }
    EXPECT_LT(diff / (33.0 * 33 * 3), 4.0) << "city" << k << ".gif differs from its sheet cell";
  }
}

// The player's blast must show what is deadly: a small core (17 by 17 pixels around the centre) in
// frames 0 to 4, a round body filling the deadly zone in frames 5 to 18, only smoke afterwards.
TEST(SpriteSheets, PlayerBlastShowsItsDeadlyZone) {
  auto pic = BuiltinPng("Sprite3");
  ASSERT_TRUE(pic.has_value());
  auto inBody = [](int x, int y) {
    return (x >= 20 && x <= 46 && y >= 0 && y <= 63) || (x >= 10 && x <= 55 && y >= 10 && y <= 55) ||
           (x >= 0 && x <= 63 && y >= 20 && y <= 46);
  };
  for (int f = 0; f < 24; ++f) {
    int outsideCore = 0, zone = 0, zonePainted = 0, coloured = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const auto p = pic->At(64 * f + x, y);
        const bool painted = !IsBlack(p);
        if (painted && (x < 24 || x > 40 || y < 24 || y > 40)) ++outsideCore;
        if (inBody(x, y)) ++zone, zonePainted += painted;
        const int spread = std::max({Red(p), Green(p), Blue(p)}) - std::min({Red(p), Green(p), Blue(p)});
        if (painted && spread > 40) ++coloured;
      }
    if (f <= 4) {
      EXPECT_EQ(outsideCore, 0) << "frame " << f << " paints beyond its core";
    } else if (f <= 18) {
      EXPECT_GT(zonePainted, zone * 85 / 100) << "frame " << f << " leaves its deadly zone bare";
    } else {
      EXPECT_EQ(coloured, 0) << "frame " << f << " should be grey smoke only";
    }
  }
}

// The missile's tip leads: the top-left corner of the left half's slanted cells, the top centre of
// the straight-up cell, the top-right corner of the right half's cells.
TEST(SpriteSheets, MissileTipsSitWhereTheMissileFlies) {
  auto pic = BuiltinPng("Sprite0");
  ASSERT_TRUE(pic.has_value());
  const auto cells = MissileCells();
  auto paintedNear = [&](int x0, int y0) {
    for (int y = y0; y < y0 + 3; ++y)
      for (int x = x0 - 1; x <= x0 + 1; ++x)
        if (x >= 0 && !IsBlack(pic->At(x, y))) return true;
    return false;
  };
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    int tipX = i == 0 ? c.px + c.w / 2 : (i < 9 ? c.px + 1 : c.px + c.w - 2);
    EXPECT_TRUE(paintedNear(tipX, 0)) << "cell " << i << " has no tip at its leading corner";
    // And the opposite top corner is empty sky (the missile does not lie the other way).
    if (i != 0) {
      int otherX = i < 9 ? c.px + c.w - 2 : c.px + 1;
      EXPECT_FALSE(paintedNear(otherX, 0)) << "cell " << i << " is painted at the wrong corner";
    }
  }
}

// An aircraft is hit only at its nose, the middle of its leading edge: that pixel is solid.
TEST(SpriteSheets, AircraftNosesAreAtTheLeadingEdgesMiddle) {
  for (int n = 0; n < 26; ++n) {
    auto pic = BuiltinPng("BomberS" + std::to_string(n));
    ASSERT_TRUE(pic.has_value()) << n;
    const int w = pic->width, h = pic->height / 2;
    const int noseX = n % 2 == 0 ? w - 1 : 0, tailX = n % 2 == 0 ? 0 : w - 1;
    EXPECT_FALSE(IsBlack(pic->At(noseX, h / 2))) << "BomberS" << n << " has no nose at its leading edge";
    EXPECT_TRUE(IsBlack(pic->At(noseX, h / 2 + h))) << "BomberS" << n << " mask misses the nose";
    // Flying the other way mirrors the picture.
    if (n % 2 == 1) {
      auto right = BuiltinPng("BomberS" + std::to_string(n - 1));
      ASSERT_TRUE(right.has_value());
      EXPECT_EQ(pic->At(tailX, h / 2), right->At(0, h / 2));
      EXPECT_EQ(pic->At(w / 3, h / 2), right->At(w - 1 - w / 3, h / 2));
    }
  }
}

TEST(SpriteSheets, CrateTypesAreDistinct) {
  for (const char* name : {"Sprite6", "Sprite6Look"}) {
    auto pic = BuiltinPng(name);
    ASSERT_TRUE(pic.has_value()) << name;
    for (int a = 0; a < 10; ++a)
      for (int b = a + 1; b < 10; ++b) {
        int differing = 0;
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 30; ++x) differing += pic->At(30 * a + x, y) != pic->At(30 * b + x, y);
        EXPECT_GT(differing, 40) << name << ": crates " << a << " and " << b << " look alike";
      }
  }
}

// The new look paints the aircraft anew on the very silhouette of the classic pictures: the
// game sizes an aircraft by its classic sheet, and both looks must show the same thing flying
// (the nose where hits count included).
TEST(SpriteSheets, TheNewLookPaintsTheAircraftOnTheirOwnSilhouettes) {
  for (int n = 0; n < 26; ++n) {
    auto classic = BuiltinPng("BomberS" + std::to_string(n)), look = BuiltinPng("BomberLook" + std::to_string(n));
    ASSERT_TRUE(classic && look) << n;
    ASSERT_EQ(classic->width, look->width) << n;
    ASSERT_EQ(classic->height, look->height) << n;
    int differing = 0, masks = 0;
    for (int y = 0; y < classic->height; ++y)
      for (int x = 0; x < classic->width; ++x) {
        const bool mask = y >= classic->height / 2;
        (mask ? masks : differing) += classic->At(x, y) != look->At(x, y);
      }
    EXPECT_EQ(masks, 0) << "BomberLook" << n << " flies another shape";
    EXPECT_GT(differing, 0) << "BomberLook" << n << " is the classic picture";
  }
}

}  // namespace
}  // namespace bastiron::art::testing
