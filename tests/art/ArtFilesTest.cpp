// Every picture the game opens exists with its name, format and size; the cursor files and the
// main window's pointer are real cursor files that the game's own reader accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CursorFile.h"
#include "tests/art/ArtTestUtil.h"

namespace bastiron::art::testing {
namespace {

// One expected file: its path below the data directory, and the format and size its decoded
// content must have.
struct FileCase {
  std::string path;
  PictureFormat format;
  int width, height;
};

std::vector<FileCase> DataFiles() {
  std::vector<FileCase> v = {
      {"graphics/desktop/bottom.jpg", PictureFormat::Jpeg, 1024, 650},
      {"graphics/desktop/bottomblue.jpg", PictureFormat::Jpeg, 1024, 650},
      {"graphics/missile/missile.gif", PictureFormat::Gif, 9, 47},
      {"graphics/missions/space.jpg", PictureFormat::Jpeg, 640, 400},
      {"graphics/special/instant.gif", PictureFormat::Gif, 25, 25},
      {"graphics/special/2split.gif", PictureFormat::Gif, 25, 25},
      {"graphics/special/3split.gif", PictureFormat::Gif, 25, 25},
      {"misc/atovel0.gif", PictureFormat::Gif, 120, 120},
      {"misc/atovel1.gif", PictureFormat::Gif, 120, 120},
      {"misc/stranger.gif", PictureFormat::Gif, 120, 120},
  };
  // Mission pictures, backgrounds and cities count from 1, whereas the tovel3d pictures further
  // down count from 0.
  for (int n = 1; n <= 10; ++n)
    v.push_back({"graphics/missions/" + std::to_string(n) + ".jpg", PictureFormat::Jpeg, 640, 400});
  for (int n = 1; n <= 21; ++n)
    v.push_back({"graphics/backgrounds/" + std::to_string(n) + ".jpg", PictureFormat::Jpeg, 969, 505});
  for (int n = 1; n <= 24; ++n)
    v.push_back({"graphics/cities/city" + std::to_string(n) + ".gif", PictureFormat::Gif, 33, 33});
  for (int n = 0; n < 4; ++n) v.push_back({"misc/tovel3d" + std::to_string(n) + ".gif", PictureFormat::Gif, 120, 120});
  return v;
}

// The format is compared with what the decoder found in the bytes, so a file with the right
// extension but other content fails. A missing file ends the test at once, while a wrong format or
// size lets the remaining files be checked too.
TEST(ArtFiles, DataPicturesHaveTheirFormatAndSize) {
  for (const auto& c : DataFiles()) {
    SCOPED_TRACE(c.path);
    auto pic = DecodePictureFile(DataPath(c.path));
    ASSERT_TRUE(pic.has_value()) << "missing or unreadable";
    EXPECT_EQ(pic->format, c.format);
    EXPECT_EQ(pic->width, c.width);
    EXPECT_EQ(pic->height, c.height);
  }
}

struct BuiltinCase {
  std::string name;
  int width, height;
};

// The expected sizes are those of whole sheets. For the aircraft this includes the mask: the
// contrast test reads the picture from the upper half and its black-for-solid mask from the lower
// half.
std::vector<BuiltinCase> BuiltinPictures() {
  std::vector<BuiltinCase> v = {
      {"Sprite0", 820, 150},    {"Sprite2", 200, 20},    {"Sprite3", 1536, 128},    {"Sprite4", 972, 268},
      {"Sprite5", 1207, 200},   {"Sprite6", 300, 60},    {"Sprite8", 825, 33},      {"Sprite11", 936, 94},
      {"Sprite12", 1638, 150},  {"Sprite13", 1920, 256}, {"Sprite14", 576, 128},    {"Sprite15", 1536, 256},
      {"Target", 32, 64},       {"GifTop", 1024, 80},    {"PicSlider", 410, 13},    {"ImLslider", 25, 615},
      {"ImRslider", 35, 615},   {"ImBackB", 1000, 150},  {"PicRemainCM", 640, 400}, {"PicStat", 360, 253},
      {"FrmSplashL", 289, 258},
  };
  // Gives six names, GifLMBank0 to GifRMBank1, all of one size.
  for (const char* bank : {"GifLMBank", "GifMMBank", "GifRMBank"})
    for (int s = 0; s < 2; ++s) v.push_back({bank + std::to_string(s), 41, 82});
  // One width and height per aircraft type, in type order; the order matters because the loop
  // below finds the size by index.
  const int sizes[13][2] = {{50, 40}, {80, 56}, {88, 48}, {116, 64}, {71, 38}, {92, 36}, {50, 56},
                            {89, 32}, {31, 38}, {34, 28}, {125, 52}, {90, 34}, {77, 64}};
  // Two pictures per type, one for each heading, share a size: BomberS6 and BomberS7 both use
  // sizes[3], 116 by 64, which is a 32-row picture above a 32-row mask.
  for (int n = 0; n < 26; ++n) v.push_back({"BomberS" + std::to_string(n), sizes[n / 2][0], sizes[n / 2][1]});
  return v;
}

TEST(ArtFiles, BuiltinPicturesAreOpaquePngsOfTheirSize) {
  for (const auto& c : BuiltinPictures()) {
    SCOPED_TRACE(c.name);
    auto pic = BuiltinPng(c.name);
    ASSERT_TRUE(pic.has_value()) << "missing or not a picture";
    EXPECT_EQ(pic->format, PictureFormat::Png);
    EXPECT_EQ(pic->width, c.width);
    EXPECT_EQ(pic->height, c.height);
    // Pixels are counted first and checked once, so a faulty picture gives one failure with a
    // number instead of one failure per pixel.
    int translucent = 0;
    for (auto p : pic->argb) translucent += Alpha(p) != 255;
    EXPECT_EQ(translucent, 0);
  }
}

// The icon carries its transparency in the alpha channel, unlike the sheets above, which must be
// opaque throughout.
TEST(ArtFiles, AppIconHasTransparentCorners) {
  auto icon = BuiltinPng("Icon");
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, 256);
  EXPECT_EQ(icon->height, 256);
  EXPECT_EQ(Alpha(icon->At(0, 0)), 0);
  EXPECT_EQ(Alpha(icon->At(128, 128)), 255);
}

// An unknown name must give an empty result, because BuiltinPng relies on that to report a missing
// picture. The lookup is also case-sensitive: "Sprite0" exists and "sprite0" does not.
TEST(ArtFiles, UnknownBuiltinNameGivesNothing) {
  EXPECT_TRUE(bastiron::assets::BuiltinPicture("Sprite1").empty());
  EXPECT_TRUE(bastiron::assets::BuiltinPicture("").empty());
  EXPECT_TRUE(bastiron::assets::BuiltinPicture("sprite0").empty());
}

// What a cursor source must parse to; the hot spot is expected in every frame, not just the first.
struct CursorCase {
  std::string source;  // data path, or a built-in name
  bool builtin;
  bool animated;
  int hotX, hotY;
};

TEST(ArtFiles, CursorsParseWithTheGamesReader) {
  const CursorCase cases[] = {
      {"graphics/cursor/default.cur", false, false, 0, 0},
      {"graphics/cursor/normal.ani", false, true, 15, 15},
      {"graphics/cursor/attack.ani", false, true, 15, 15},
      {"graphics/cursor/attack2.ani", false, true, 15, 15},
      {"MainPointer", true, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    std::vector<unsigned char> bytes;
    // Both kinds of source end up as one byte vector, so the parser is tested the same way for
    // files and built-in data.
    if (c.builtin) {
      auto span = bastiron::assets::BuiltinPicture(c.source);
      bytes.assign(span.begin(), span.end());
    } else {
      bytes = ReadFileBytes(DataPath(c.source));
    }
    auto cursor = platform::ParseCursorFile(bytes);
    ASSERT_TRUE(cursor.has_value());
    // Needed before the frame checks: with no frames the loop below would pass without testing
    // anything.
    ASSERT_FALSE(cursor->frames.empty());
    EXPECT_EQ(cursor->frames.size() > 1, c.animated);
    // Steps and delays are matched by index, so the two lists must be equally long.
    EXPECT_EQ(cursor->sequence.size(), cursor->delaysMs.size());
    // A step without a positive delay would not hold its frame for any time; a still cursor's
    // delay does not matter here.
    if (c.animated) {
      for (int d : cursor->delaysMs) EXPECT_GT(d, 0);
    }
    for (const auto& f : cursor->frames) {
      EXPECT_EQ(f.width, 32);
      EXPECT_EQ(f.height, 32);
      EXPECT_EQ(f.hotX, c.hotX);
      EXPECT_EQ(f.hotY, c.hotY);
      // The hot spot is on a visible pixel: the tip of the arrow, the centre of the crosshair.
      EXPECT_GT(Alpha(f.argb[static_cast<size_t>(f.hotY) * f.width + f.hotX]), 128);
      // A corner away from the shape stays transparent.
      EXPECT_EQ(Alpha(f.argb.back()), 0);
    }
  }
}

}  // namespace
}  // namespace bastiron::art::testing
