#include "assets/art/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/art/Canvas.h"
#include "assets/art/Decode.h"
#include "assets/art/Encode.h"
#include "shell/platform/CursorFile.h"

namespace bastiron::art {

namespace {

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
  it.zoom = zoom > 0 ? zoom : (w * 3 <= 200 && h * 3 <= 200 ? 3 : 1);  // small pictures are shown larger
  items.push_back(std::move(it));
}

void Blit(Canvas& sheet, const Item& it, int x0, int y0) {
  for (int y = 0; y < it.height * it.zoom; ++y)
    for (int x = 0; x < it.width * it.zoom; ++x) {
      std::uint32_t p = it.argb[static_cast<size_t>(y / it.zoom) * it.width + x / it.zoom];
      int a = p >> 24, tx = x0 + x, ty = y0 + y;
      if (tx >= sheet.Width() || ty >= sheet.Height()) continue;
      // Transparent parts show the sheet's checker ground.
      int r, g, b, ba;
      sheet.Get(tx, ty, r, g, b, ba);
      auto mix = [a](int s, int d) { return (s * a + d * (255 - a)) / 255; };
      sheet.Set(tx, ty, mix((p >> 16) & 255, r), mix((p >> 8) & 255, g), mix(p & 255, b));
    }
}

}  // namespace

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
  int kSheetWidth = 2000;
  for (const auto& it : items) kSheetWidth = std::max(kSheetWidth, it.width * it.zoom + 2 * kGap);
  std::vector<Place> places;
  int x = kGap, y = kGap, rowH = 0;
  for (const auto& it : items) {
    int w = std::max(it.width * it.zoom, 60), h = it.height * it.zoom + kLabel;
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
        SetColor(cr, ((cx + cy) / 8) % 2 ? Hex(0x707078) : Hex(0x909098));
        cairo_rectangle(cr, places[i].x + cx, places[i].y + kLabel + cy, std::min(8, it.width * it.zoom - cx),
                        std::min(8, it.height * it.zoom - cy));
        cairo_fill(cr);
      }
    SetColor(cr, Hex(0xE0E0E0));
    Text(cr, it.label + (it.zoom > 1 ? " x" + std::to_string(it.zoom) : ""), places[i].x, places[i].y + 12, 11, false);
  }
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
  w = std::min(w, pic->width - x0);
  h = std::min(h, pic->height - y0);
  if (w <= 0 || h <= 0) return false;
  Canvas out(w * zoom, h * zoom);
  for (int y = 0; y < h * zoom; ++y)
    for (int x = 0; x < w * zoom; ++x) {
      const std::uint32_t p = pic->At(x0 + x / zoom, y0 + y / zoom);
      out.Set(x, y, (p >> 16) & 255, (p >> 8) & 255, p & 255);
    }
  out.MarkDirty();
  WritePngRgb(out, outPng);
  return true;
}

}  // namespace bastiron::art
