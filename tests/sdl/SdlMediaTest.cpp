// Pictures, text and sound lengths of the media layer (SDL2_image, SDL2_ttf with fontconfig).
// Needs no display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Media.h"

namespace bastiron::platform {
namespace {

namespace fs = std::filesystem;

// A 3 x 2 PNG: red, green, blue / white, yellow at half alpha, fully transparent.
constexpr unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00,
    0x00, 0x00, 0x18, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19,
    0xfe, 0x03, 0x49, 0x30, 0x60, 0x68, 0x60, 0x00, 0x02, 0x00, 0xac, 0xef, 0x0c, 0x75, 0xec, 0xdb, 0x68,
    0xc8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
// A 3 x 2 GIF whose palette entry 3 (blue) is transparent: red, green, clear / black, clear, red.
constexpr unsigned char kGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff,
    0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x03, 0x00, 0x2c,
    0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x8c, 0x38, 0x70, 0x29, 0x00, 0x3b,
};
// A 16 x 8 JPEG: the left half dark red (192, 0, 0), the right half dark blue (0, 0, 192).
constexpr unsigned char kJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
    0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04, 0x03, 0x03,
    0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07, 0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a,
    0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10, 0x11, 0x13, 0x14, 0x15,
    0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x03,
    0x04, 0x04, 0x05, 0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 0x03, 0x01, 0x22, 0x00,
    0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00, 0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
    0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00,
    0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62,
    0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a,
    0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85,
    0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6,
    0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7,
    0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
    0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00, 0x1f, 0x01, 0x00,
    0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03,
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00, 0x02, 0x01, 0x02, 0x04, 0x04,
    0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31,
    0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09,
    0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a,
    0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a,
    0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7,
    0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8,
    0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9,
    0xfa, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xf9, 0x0a, 0xbc, 0x86,
    0x8a, 0x2b, 0xf5, 0x5f, 0x02, 0xff, 0x00, 0xe6, 0x65, 0xff, 0x00, 0x70, 0xbf, 0xf7, 0x29, 0xfb, 0x5f, 0x8c, 0xdf,
    0xf3, 0x2f, 0xff, 0x00, 0xb8, 0xbf, 0xfb, 0x8c, 0xff, 0xd9,
};

// Wraps an array without copying it. The arrays passed in are namespace-scope constants, so the
// views kept in the test parameters stay valid for the whole run.
std::span<const unsigned char> Bytes(const unsigned char* data, std::size_t size) { return {data, size}; }

// A scratch folder with a blank in its name, removed after each test.
class MediaTest : public ::testing::Test {
 protected:
  // The process id and test name keep test processes running side by side out of each other's
  // files. A parameterised test's name contains a slash, as in
  // "DecodesSizeColoursAndTransparencyFromMemoryAndFile/png", so the path can have two new levels,
  // and create_directories makes both.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bastiron media " + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Puts the bytes in the test's folder, replacing a file of the same name, and gives the full
  // path for the path-taking calls of Media. Works only after SetUp has made the folder.
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path path = folder_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to a reader. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
  }

  // GoogleTest builds a new fixture object for each test, so every test starts with a Media of its
  // own and nothing loaded by one carries over to the next.
  std::unique_ptr<Media> media_ = CreateMedia();
  fs::path folder_;
};

// ------------------------------------------------------------------ pictures

struct PixelCase {
  int x, y;
  // Packed as 0xAARRGGBB with the colour not multiplied by alpha: yellow at half alpha is
  // 0x80FFFF00, not 0x80808000.
  std::uint32_t argb;
};
struct PictureCase {
  const char* name;
  // A view only; the bytes must outlive the test parameter.
  std::span<const unsigned char> bytes;
  int width, height;
  int tolerance;  // per channel: JPEG is lossy
  // Only the pixels listed here are compared with fixed colours, so a pixel whose colour doesn't
  // matter can be left out.
  std::vector<PixelCase> pixels;
};

class PictureTest : public MediaTest, public ::testing::WithParamInterface<PictureCase> {};

// Decodes the bytes in memory and checks them against the listed pixels, then decodes the same
// bytes from a file and demands an identical picture. The listed colours therefore vouch for both
// ways of loading.
TEST_P(PictureTest, DecodesSizeColoursAndTransparencyFromMemoryAndFile) {
  const PictureCase& c = GetParam();
  const auto fromMemory = media_->LoadPicture(c.bytes);
  // An assertion, not an expectation: the lines below dereference the picture and would crash on
  // null.
  ASSERT_NE(fromMemory, nullptr);
  EXPECT_EQ(fromMemory->Width(), c.width);
  EXPECT_EQ(fromMemory->Height(), c.height);
  for (const PixelCase& p : c.pixels) {
    const std::uint32_t got = fromMemory->Pixel(p.x, p.y);
    // Compares one byte at a time, blue first (shift 0), then green, red and alpha (shift 24),
    // because a tolerance means nothing on the packed number. For the JPEG's 0xFFC00000, shift 16
    // wants 192 and accepts 168 to 216 at a tolerance of 24.
    for (int shift = 0; shift < 32; shift += 8) {
      const int want = (p.argb >> shift) & 255, have = (got >> shift) & 255;
      EXPECT_NEAR(have, want, c.tolerance)
          << c.name << " pixel (" << p.x << ", " << p.y << ") byte " << shift / 8 << ": got " << std::hex << got;
    }
  }
  // The file is called "picture png", with a blank and no extension, so the format has to be
  // recognised from the contents.
  const std::string path = Write(std::string("picture ") + c.name, {c.bytes.begin(), c.bytes.end()});
  const auto fromFile = media_->LoadPicture(path);
  ASSERT_NE(fromFile, nullptr);
  // Exact even for the lossy JPEG: both pictures come from the same bytes, so no tolerance is
  // needed between them.
  EXPECT_EQ(fromFile->Pixels(), fromMemory->Pixels());
}

// The JPEG samples skip columns 6 to 9, where compression may blend the two halves that meet
// between x = 7 and x = 8. The GIF row lists just its four opaque pixels; the two clear ones have
// a test of their own. The name of each case becomes the test's suffix, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, PictureTest,
    ::testing::Values(PictureCase{"png",
                                  Bytes(kPng, sizeof kPng),
                                  3,
                                  2,
                                  0,
                                  {{0, 0, 0xFFFF0000},
                                   {1, 0, 0xFF00FF00},
                                   {2, 0, 0xFF0000FF},
                                   {0, 1, 0xFFFFFFFF},
                                   {1, 1, 0x80FFFF00},
                                   {2, 1, 0x00000000}}},
                      PictureCase{"gif",
                                  Bytes(kGif, sizeof kGif),
                                  3,
                                  2,
                                  0,
                                  {{0, 0, 0xFFFF0000}, {1, 0, 0xFF00FF00}, {0, 1, 0xFF000000}, {2, 1, 0xFFFF0000}}},
                      PictureCase{"jpeg",
                                  Bytes(kJpeg, sizeof kJpeg),
                                  16,
                                  8,
                                  24,
                                  {{1, 1, 0xFFC00000}, {5, 6, 0xFFC00000}, {10, 1, 0xFF0000C0}, {14, 6, 0xFF0000C0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks at the top byte alone, since the colour stored under a fully transparent pixel is of no
// importance. The two pixels are the clear ones of the first and second row.
TEST_F(MediaTest, GifTransparentColourHasNoAlpha) {
  const auto gif = media_->LoadPicture(Bytes(kGif, sizeof kGif));
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->Pixel(2, 0) >> 24, 0u);
  EXPECT_EQ(gif->Pixel(1, 1) >> 24, 0u);
}

// Failure is reported as a null picture, for memory and files alike, with no exception expected.
TEST_F(MediaTest, UnreadablePicturesGiveNothing) {
  const std::vector<unsigned char> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  // Keeps the genuine PNG signature but loses the end of the file, so this fails inside the
  // decoder, later than the plain garbage, whose format is not recognised at all.
  const std::vector<unsigned char> cutPng(kPng, kPng + sizeof kPng / 2);
  EXPECT_EQ(media_->LoadPicture(std::span<const unsigned char>()), nullptr);
  EXPECT_EQ(media_->LoadPicture(garbage), nullptr);
  EXPECT_EQ(media_->LoadPicture(cutPng), nullptr);
  EXPECT_EQ(media_->LoadPicture((folder_ / "missing.gif").string()), nullptr);
  // The extension promises a JPEG but the contents are none, so a name alone must not make a
  // picture.
  EXPECT_EQ(media_->LoadPicture(Write("garbage.jpg", garbage)), nullptr);
}

// ------------------------------------------------------------------ text

Font MakeFont(const std::string& face, double size, bool bold = false) {
  // Size is in points. Styles not set here, such as italic and underline, keep the defaults of
  // Font.
  Font f;
  f.face = face;
  f.size = size;
  f.bold = bold;
  return f;
}

// Adds up the coverage of all pixels as a measure of how much was drawn: 0 for an empty or blank
// image, more for heavier strokes. At 255 a pixel, an int has room for about 8.4 million fully
// covered pixels, far beyond the short texts used here.
int Ink(const TextImage& image) {
  int sum = 0;
  for (std::uint8_t c : image.coverage) sum += c;
  return sum;
}

// The Windows faces the windows name are drawn with fixed Debian stand-ins; fontconfig on
// its own would give a symbol font for Impact.
TEST_F(MediaTest, WindowsFacesUseTheirStandIns) {
  const struct {
    Font asked, standIn;
  } cases[] = {
      // Impact's stand-in is drawn at nine tenths of the size (19 px -> 17 px, 29 px -> 26 px).
      {MakeFont("Impact", 14.25), MakeFont("Liberation Sans Narrow", 12.75, true)},
      {MakeFont("IMPACT", 21.75, true), MakeFont("Liberation Sans Narrow", 19.5, true)},
      {MakeFont("Comic Sans MS", 12), MakeFont("Comic Neue", 12)},
      {MakeFont("Courier New", 9.75, true), MakeFont("Liberation Mono", 9.75, true)},
      {MakeFont("Tahoma", 8.25), MakeFont("DejaVu Sans Condensed", 8.25)},
      {MakeFont("MS Sans Serif", 8.25), MakeFont("DejaVu Sans Condensed", 8.25)},
  };
  const std::string text = "Score: 012 Mission";
  for (const auto& c : cases) {
    const TextImage asked = media_->RenderText(c.asked, text);
    const TextImage standIn = media_->RenderText(c.standIn, text);
    // Without this, two blank images would count as a match.
    EXPECT_GT(Ink(asked), 0) << c.asked.face;
    // Coverage is a flat list of rows, so the width has to agree as well before equal lists mean
    // equal images.
    EXPECT_EQ(asked.width, standIn.width) << c.asked.face;
    EXPECT_EQ(asked.coverage, standIn.coverage) << c.asked.face;
  }
  // The stand-ins are really different faces, not one fallback for all.
  const std::string faces[] = {"Impact", "Comic Sans MS", "Courier New", "Tahoma"};
  for (const auto& a : faces) {
    for (const auto& b : faces) {
      // Takes each pair once and never a face with itself: four faces give six comparisons.
      if (a < b) {
        EXPECT_NE(media_->RenderText(MakeFont(a, 12), text).coverage,
                  media_->RenderText(MakeFont(b, 12), text).coverage)
            << a << " / " << b;
      }
    }
  }
}

// The main window's labels were laid out for the Windows faces; their texts must still fit.
TEST_F(MediaTest, MainWindowCaptionsFitTheirLabels) {
  const struct {
    Font font;
    const char* text;
    // A twip is 1/1440 inch, so 15 make one pixel at 96 dpi: the 855 twips for "Score:" are 57
    // pixels.
    int widthTwips;
  } cases[] = {
      {MakeFont("Impact", 14.25), "Score:", 855},
      {MakeFont("Impact", 14.25), "FPS: 20 (Max)", 1695},
      {MakeFont("Impact", 14.25), "Level: 21", 1095},
      {MakeFont("Impact", 14.25), "Commander: 123456789012345", 4575},
      {MakeFont("Impact", 14.25), "Difficulty: Mission Impossible", 3615},
      {MakeFont("Impact", 15.75, true), "Extra Cities:", 1815},
      {MakeFont("Impact", 15.75, true), "All Clear! SAMs Locked, UnArmed", 6015},
      {MakeFont("Tahoma", 14.25, true), "000000", 1215},
      {MakeFont("Courier New", 9.75, true), "60.0", 615},
  };
  for (const auto& c : cases) {
    const int width = media_->TextWidth(c.font, c.text);
    // Keeps a failed measurement of 0 from passing as a text that fits.
    EXPECT_GT(width, 0) << c.text;
    EXPECT_LE(width, c.widthTwips / 15) << c.text;
    // Measuring and drawing must agree to the pixel, or a text placed by its measured width would
    // be drawn out of place.
    EXPECT_EQ(media_->RenderText(c.font, c.text).width, width) << c.text;
  }
}

TEST_F(MediaTest, SizesAndStylesShowInTheText) {
  const Font small = MakeFont("Tahoma", 8.25), large = MakeFont("Impact", 42);
  // Sizes are points on a 96 dpi screen: 8.25 pt is an 11-pixel em, 42 pt a 56-pixel one.
  EXPECT_GE(media_->LineHeight(small), 11);
  // The limits apply to the whole line, which includes the room above and below the letters, so
  // the upper ones lie above the em sizes.
  EXPECT_LE(media_->LineHeight(small), 16);
  EXPECT_GE(media_->LineHeight(large), 56);
  EXPECT_LE(media_->LineHeight(large), 72);

  // Each copy differs from the small font in one style, so a difference in the result can come
  // only from that style.
  Font bold = small, italic = small, underline = small;
  bold.bold = true;
  italic.italic = true;
  underline.underline = true;
  const std::string text = "Hello World";
  const TextImage plain = media_->RenderText(small, text);
  // "Hello World" has no letter reaching below the baseline, yet the image is a full line high:
  // the height follows from the font, not from the text.
  EXPECT_EQ(plain.height, media_->LineHeight(small));
  EXPECT_GT(plain.ascent, 0);
  // The ascent is the baseline's row counted from the top. Rows must remain below it, as the
  // underline is looked for there.
  EXPECT_LT(plain.ascent, plain.height);
  EXPECT_GT(media_->TextWidth(bold, text), media_->TextWidth(small, text));
  EXPECT_GT(Ink(media_->RenderText(bold, text)), Ink(plain));
  // Slanting need not change the width, so the pixels themselves are compared.
  EXPECT_NE(media_->RenderText(italic, text).coverage, plain.coverage);
  // An underline is a row of ink under the baseline running nearly the whole width.
  const TextImage under = media_->RenderText(underline, text);
  bool lineFound = false;
  // Starts at the baseline and stops at the first row that qualifies. As these letters have no
  // descenders, a long inked run down here can only be the underline.
  for (int y = under.ascent; y < under.height && !lineFound; ++y) {
    int inked = 0;
    // Coverage runs row by row, width values to a row. Pixels count from 97 of 255 upwards, so
    // faint smoothing at the edges is left out.
    for (int x = 0; x < under.width; ++x) inked += under.coverage[y * under.width + x] > 96;
    // Nine tenths in whole numbers, rounded down: a width of 64 needs 57 inked pixels. The line
    // may thus stop slightly short of the image's sides.
    lineFound = inked >= under.width * 9 / 10;
  }
  EXPECT_TRUE(lineFound);
}

TEST_F(MediaTest, EmptyAndAccentedText) {
  const Font font = MakeFont("Tahoma", 9.75);
  // An empty text takes no width but still has the height of a line, so code that stacks lines can
  // treat it like any other.
  const TextImage empty = media_->RenderText(font, "");
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, media_->LineHeight(font));
  EXPECT_EQ(media_->TextWidth(font, ""), 0);
  // The two escaped bytes are an accented e in UTF-8; the character must add width, not vanish.
  EXPECT_GT(media_->TextWidth(font, "caf\xc3\xa9"), media_->TextWidth(font, "caf"));
  EXPECT_GT(Ink(media_->RenderText(font, "\xe2\x82\xac")), 0);  // the euro sign
}

// ------------------------------------------------------------------ sound lengths

std::vector<unsigned char> Wave(int rate, int channels, int bits, std::uint32_t dataBytes, std::uint32_t claimed,
                                bool extraChunk) {
  // Builds a PCM wave file in memory. dataBytes is how much sample data really follows, while
  // claimed is the size the data chunk states; they differ only to imitate a false header.
  std::vector<unsigned char> out;
  auto text = [&](const char* s) {
    // Chunk tags are exactly four characters, which is why "fmt " carries a blank.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(s[i]));
  };
  // Lowest byte first, as RIFF demands, whatever the machine's own order: 22050 (0x5622) becomes
  // 22 56 00 00 in hexadecimal.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](int v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  if (extraChunk) {  // an odd-sized chunk before the format, padded to an even length
    text("LIST");
    // The stated size leaves out the padding byte, so a reader must move on by 6. Moving by 5
    // would land it on the padding, and it would miss the format chunk.
    u32(5);
    text("INFO");
    out.push_back('x');
    out.push_back(0);
  }
  text("fmt ");
  u32(16);
  // Format 1 is uncompressed PCM.
  u16(1);
  u16(channels);
  u32(rate);
  // Bytes per second, the figure that turns a data size into a duration: 44100 x 2 x 16 / 8 =
  // 176400.
  u32(rate * channels * bits / 8);
  // Bytes for one sample of all channels together: 4 for 16-bit stereo.
  u16(channels * bits / 8);
  u16(bits);
  text("data");
  u32(claimed);
  // 128 is silence in unsigned 8-bit sound. In the 16-bit case it is mere filling, as only the
  // amount of data affects the length.
  out.resize(out.size() + dataBytes, 128);
  return out;
}

// The expected length is data bytes x 1000 / bytes per second: 11025 at 22050 gives 500 ms. The
// short file holds 2205 bytes at 11025 a second, so 200 ms; its huge claim must be limited to what
// the file contains. Files without usable chunks, or of another format, give 0.
TEST_F(MediaTest, SoundLengthComesFromTheWaveHeader) {
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    int ms;
  } cases[] = {
      {"mono 8-bit.wav", Wave(22050, 1, 8, 11025, 11025, false), 500},
      {"stereo 16-bit.wav", Wave(44100, 2, 16, 176400, 176400, true), 1000},
      {"short header.wav", Wave(11025, 1, 8, 2205, 0x7FFFFFFF, false), 200},  // claims more than it holds
      {"no chunks.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0},
      {"not a wave.wav", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(media_->SoundLengthMs(Write(c.name, c.bytes)), c.ms) << c.name;
  // A missing file also gives 0, so callers can't tell it from an unreadable one by the length.
  EXPECT_EQ(media_->SoundLengthMs((folder_ / "missing.wav").string()), 0);
}

}  // namespace
}  // namespace bastiron::platform
