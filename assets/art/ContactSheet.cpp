/*
 * Builds three inspection pictures from artwork files: a labelled montage, an enlarged detail and
 * a mock-up of a level. Each one decodes its sources to 32-bit ARGB pixels, composes them by
 * direct pixel writes and ends in WritePngRgb. The montage runs in passes: it collects items,
 * places them, draws grounds and labels with cairo, then blends the pictures on top. The mock-up
 * composes in a plain pixel array and copies that to a canvas only at the end.
 */
#include "assets/art/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/art/Canvas.h"
#include "assets/art/Decode.h"
#include "assets/art/Encode.h"
#include "platform/CursorFile.h"

namespace bastiron::art {

namespace {

// One montage entry; argb holds width * height pixels row by row, and zoom is a whole factor of at
// least 1 because Blit divides by it.
struct Item {
  std::string label;
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // straight alpha
  int zoom = 1;
};

constexpr int kGap = 10;
constexpr int kLabel = 16;

void AddPicture(std::vector<Item>& items, const std::string& label, int w, int h, std::vector<std::uint32_t> argb,
                int zoom) {
  Item it{label, w, h, std::move(argb)};
  // A zoom above 0 is used as given. Otherwise a 66 by 66 picture is tripled to 198, while a side
  // of 67 would reach 201 and keeps the picture at 1.
  it.zoom = zoom > 0 ? zoom : (w * 3 <= 200 && h * 3 <= 200 ? 3 : 1);  // small pictures are shown larger
  items.push_back(std::move(it));
}

// Enlarges by repeating pixels: at zoom 3, sheet columns 0 to 2 all read source column 0. Only the
// right and bottom edges are clipped, as the layout places nothing left of or above kGap.
void Blit(Canvas& sheet, const Item& it, int x0, int y0) {
  for (int y = 0; y < it.height * it.zoom; ++y)
    for (int x = 0; x < it.width * it.zoom; ++x) {
      std::uint32_t p = it.argb[static_cast<size_t>(y / it.zoom) * it.width + x / it.zoom];
      int a = p >> 24, tx = x0 + x, ty = y0 + y;
      if (tx >= sheet.Width() || ty >= sheet.Height()) continue;
      // Transparent parts show the sheet's checker ground.
      int r, g, b, ba;
      sheet.Get(tx, ty, r, g, b, ba);
      // Straight alpha blend: 255 gives the source, 0 keeps the ground, and 128 with white over
      // black gives 255 * 128 / 255 = 128.
      auto mix = [a](int s, int d) { return (s * a + d * (255 - a)) / 255; };
      sheet.Set(tx, ty, mix((p >> 16) & 255, r), mix((p >> 8) & 255, g), mix(p & 255, b));
    }
}

}  // namespace

// An unreadable file is reported and skipped, and the rest go on. With no items at all, a sheet of
// 2000 by 20 is still written.
bool WriteContactSheet(const std::string& manifest, const std::string& outPng, const std::string& filter, int zoom) {
  std::ifstream in(manifest);
  std::vector<Item> items;
  for (std::string path; std::getline(in, path);) {
    if (path.empty() || (!filter.empty() && path.find(filter) == std::string::npos)) continue;
    std::string label = std::filesystem::path(path).filename().string();
    auto bytes = ReadFileBytes(path);
    if (auto pic = DecodePicture(bytes)) {
      AddPicture(items, label, pic->width, pic->height, std::move(pic->argb), zoom);
    } else if (auto cur = bastiron::platform::ParseCursorFile(bytes)) {
      for (size_t i = 0; i < cur->frames.size(); ++i) {
        const auto& f = cur->frames[i];
        // A copy, so the mark stays out of the parsed frame and the pixels can be moved into the
        // item. The mark is fully opaque and so shows even on a transparent pixel.
        auto argb = f.argb;
        // Mark the hot spot with a magenta dot.
        argb[static_cast<size_t>(f.hotY) * f.width + f.hotX] = 0xFFFF00FFu;
        AddPicture(items, label + (cur->frames.size() > 1 ? "#" + std::to_string(i) : ""), f.width, f.height,
                   std::move(argb), zoom);
      }
    } else {
      std::fprintf(stderr, "contact sheet: cannot read %s\n", path.c_str());
    }
  }
  // Flow layout.
  struct Place {
    int x, y;
  };
  // Grows past 2000 when needed, so that the widest enlarged picture fits in a row with a gap on
  // both sides; 2400 pixels give 2420.
  int kSheetWidth = 2000;
  for (const auto& it : items) kSheetWidth = std::max(kSheetWidth, it.width * it.zoom + 2 * kGap);
  std::vector<Place> places;
  int x = kGap, y = kGap, rowH = 0;
  for (const auto& it : items) {
    int w = std::max(it.width * it.zoom, 60), h = it.height * it.zoom + kLabel;
    // Cells 198 wide start at 10, 218 and so on; the tenth would end at 2080, past the limit of
    // 1990, and so opens a new row below the tallest cell of this one.
    if (x + w > kSheetWidth - kGap && x > kGap) {
      x = kGap;
      y += rowH + kGap;
      rowH = 0;
    }
    places.push_back({x, y});
    x += w + kGap;
    rowH = std::max(rowH, h);
  }
  Canvas sheet(kSheetWidth, y + rowH + kGap);
  sheet.Fill(Hex(0x303038));
  cairo_t* cr = sheet.Cr();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    // Checker ground under each picture, so transparency shows.
    for (int cy = 0; cy < it.height * it.zoom; cy += 8)
      for (int cx = 0; cx < it.width * it.zoom; cx += 8) {
        // cx and cy are multiples of 8, so the sum over 8 is column plus row, and its parity
        // alternates the two greys. The last squares are cut to the picture's size.
        SetColor(cr, ((cx + cy) / 8) % 2 ? Hex(0x707078) : Hex(0x909098));
        cairo_rectangle(cr, places[i].x + cx, places[i].y + kLabel + cy, std::min(8, it.width * it.zoom - cx),
                        std::min(8, it.height * it.zoom - cy));
        cairo_fill(cr);
      }
    SetColor(cr, Hex(0xE0E0E0));
    Text(cr, it.label + (it.zoom > 1 ? " x" + std::to_string(it.zoom) : ""), places[i].x, places[i].y + 12, 11, false);
  }
  // All checker squares must be drawn before this point, because Blit reads them back as the
  // ground for its blending.
  sheet.Flush();
  for (size_t i = 0; i < items.size(); ++i) Blit(sheet, items[i], places[i].x, places[i].y + kLabel);
  sheet.MarkDirty();
  WritePngRgb(sheet, outPng);
  std::printf("contact sheet: %zu pictures, %d by %d\n", items.size(), sheet.Width(), sheet.Height());
  return true;
}

bool WriteCloseUp(const std::string& picture, const std::string& outPng, int x0, int y0, int w, int h, int zoom) {
  auto pic = DecodePictureFile(picture);
  if (!pic || zoom < 1) return false;
  // Cuts the area at the right and bottom edges: x0 90 and w 20 in a picture 100 wide leave 10. A
  // start at or beyond the edge leaves nothing, and the call returns false.
  w = std::min(w, pic->width - x0);
  h = std::min(h, pic->height - y0);
  if (w <= 0 || h <= 0) return false;
  Canvas out(w * zoom, h * zoom);
  for (int y = 0; y < h * zoom; ++y)
    for (int x = 0; x < w * zoom; ++x) {
      // Alpha is dropped here, so transparent pixels appear in whatever colour they store.
      const std::uint32_t p = pic->At(x0 + x / zoom, y0 + y / zoom);
      out.Set(x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
  out.MarkDirty();
  WritePngRgb(out, outPng);
  return true;
}

bool WriteLevelPreview(const std::string& dataDir, const std::string& builtinDir, int level, std::uint32_t trail,
                       const std::string& outPng) {
  auto bg = DecodePictureFile(dataDir + "/graphics/backgrounds/" + std::to_string(level) + ".jpg");
  // The background is the only file that must exist, since it sets the size; a sprite sheet that
  // fails to decode is just left out.
  if (!bg) return false;
  std::vector<std::uint32_t> field = bg->argb;
  const int W = bg->width, H = bg->height;
  auto sheet = [&](const std::string& name) { return DecodePictureFile(builtinDir + "/" + name + ".png"); };
  // Mask with AND, picture with OR, as the game's block transfers do.
  auto blit = [&](const std::optional<DecodedPicture>& s, int x, int y, int w, int h, int px, int py, int mx, int my) {
    if (!s) return;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const int tx = x + i, ty = y + j;
        if (tx < 0 || ty < 0 || tx >= W || ty >= H) continue;
        std::uint32_t& d = field[static_cast<size_t>(ty) * W + tx];
        // A black mask pixel clears the ground to 0 and the OR puts in the picture; a white one
        // keeps the ground, provided the picture is black there. Alpha is forced to opaque
        // afterwards.
        d = 0xFF000000u | ((d & s->At(mx + i, my + j)) | s->At(px + i, py + j));
      }
  };
  auto line = [&](int x0, int y0, int x1, int y1, std::uint32_t col) {
    // Steps along the longer axis, both ends included. For a single point n is 0, and max(1, n)
    // avoids dividing by zero; the trail heads below rely on this.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= n; ++k) {
      const int x = x0 + (x1 - x0) * k / std::max(1, n), y = y0 + (y1 - y0) * k / std::max(1, n);
      if (x >= 0 && y >= 0 && x < W && y < H) field[static_cast<size_t>(y) * W + x] = 0xFF000000u | col;
    }
  };
  Rng rng(static_cast<std::uint64_t>(level) * 977);
  for (int i = 0; i < 7; ++i) {
    const int x0 = rng.Int(0, W - 1), x1 = rng.Int(0, W - 1), y1 = rng.Int(120, 440);
    // The point at height y1 on a straight path from (x0, 0) to (x1, 464). With x0 100, x1 332 and
    // y1 232 it is 100 + 232 * 232 / 464 = 216.
    const int hx = x0 + (x1 - x0) * y1 / 464;
    line(x0, 0, hx, y1, trail);
    for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      line(hx + dx, y1 + dy, hx + dx, y1 + dy, 0xFF0000);
  }
  auto missile = sheet("Sprite0");
  // In most of these sheets the mask lies directly below its picture, so the two source positions
  // differ only in y, here by the sprite's height of 58.
  blit(missile, 560, 250, 47, 58, 410 + 95, 0, 410 + 95, 58);
  auto target = sheet("Target");
  blit(target, 650 - 15, 160 - 15, 32, 32, 0, 0, 0, 32);
  auto blast = sheet("Sprite3");
  const int frames[4] = {3, 9, 15, 21};
  for (int i = 0; i < 4; ++i) blit(blast, 180 + i * 110, 300 - i * 40, 64, 64, 64 * frames[i], 0, 64 * frames[i], 64);
  const int type = level < 10 ? 2 : (level < 16 ? 7 : 12);
  auto plane = sheet("BomberS" + std::to_string(2 * type));
  // The size comes from the sheet, whose upper half is the picture and lower half the mask. The
  // test is needed here because width and height are read before blit can check.
  if (plane) blit(plane, 620, 90, plane->width, plane->height / 2, 0, 0, 0, plane->height / 2);
  if (level >= 19) {  // the other stealth type, flying left
    auto wing = sheet("BomberS23");
    if (wing) blit(wing, 330, 200, wing->width, wing->height / 2, 0, 0, 0, wing->height / 2);
  }
  auto wreck = sheet("Sprite13");
  blit(wreck, 760, 180, 128, 128, 128 * 5, 0, 128 * 5, 128);
  auto crate = sheet("Sprite6");
  blit(crate, 120, 120, 30, 30, 30 * (level % 10), 0, 30 * (level % 10), 30);
  auto bomb = sheet("Sprite2");
  // Here the picture is cell 3 of a row of 20-pixel cells, and cell 0 of the same row is the mask.
  blit(bomb, 420, 380, 20, 20, 60, 0, 0, 0);
  const int style = level > 9 ? 1 : 0;
  const char* banks[3] = {"GifLMBank", "GifMMBank", "GifRMBank"};
  const int siteX[3] = {16, 464, 912};
  for (int s = 0; s < 3; ++s) blit(sheet(banks[s] + std::to_string(style)), siteX[s], 464, 41, 41, 0, 0, 0, 41);
  auto cities = sheet("Sprite8");
  const int cityX[8] = {112, 200, 288, 376, 560, 648, 736, 824};
  for (int i = 0; i < 8; ++i) {
    // Steps of 7 modulo 24 give eight different cities. Level 5 with i 2 gives 39 % 24 = 15, drawn
    // from cell 16 because cell 0 is the shared mask.
    const int f = (level * 5 + i * 7) % 24;
    if (i == 5) continue;  // one city lost
    blit(cities, cityX[i], 472, 33, 33, 33 * (f + 1), 0, 0, 0);
  }
  auto fire = sheet("Sprite11");
  // Stands on the spot left empty by the skipped city, so this index and the one in the loop must
  // match.
  blit(fire, cityX[5] + 4, 460, 26, 47, 26 * 12, 0, 26 * 12, 47);
  Canvas out(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::uint32_t p = field[static_cast<size_t>(y) * W + x];
      out.Set(x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
  out.MarkDirty();
  WritePngRgb(out, outPng);
  return true;
}

}  // namespace bastiron::art
