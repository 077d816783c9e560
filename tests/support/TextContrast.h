#pragma once
// How well the texts of a screen stand out from what lies behind them, as WCAG measures it (the
// ratio of relative luminance): the pixels right beside each letter, whether background or an
// edge drawn round the letters, against the text's colour. A text reads when all of them stand
// 4.5:1 from it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Surface.h"
#include "platform/Toolkit.h"
#include "platform/WindowSystem.h"
#include "world/LookPaint.h"

namespace bastiron::testing {

inline double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = newlook::Luminance(a & 0xFFFFFFu), lb = newlook::Luminance(b & 0xFFFFFFu);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One text as measured: the pixels right beside its letters, how many stand 4.5:1 from its ink,
// and the weakest.
struct TextRim {
  std::string what;  // the window and control, and its text
  int pixels = 0, clear = 0;
  double weakest = 99;
  int weakX = -1, weakY = -1;
};

// How much of each pixel a control's letters cover (0 to 255), found by drawing the screen with
// its text in black and then in white, without an edge: what changes is the letters, and by how
// much, their coverage.
inline std::vector<int> LetterCoverage(platform::WindowSystem& ws, platform::Control& c,
                                       const platform::ScreenRect& r) {
  const platform::Color ink = c.foreColor;
  const bool edged = c.edged;
  c.edged = false;
  platform::Surface dark, light;
  c.foreColor = platform::Rgb(0, 0, 0);
  ws.Compose(dark);
  c.foreColor = platform::Rgb(255, 255, 255);
  ws.Compose(light);
  c.foreColor = ink;
  c.edged = edged;
  std::vector<int> cover(static_cast<std::size_t>(r.w) * r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      cover[static_cast<std::size_t>(y) * r.w + x] = static_cast<int>((light.Pixel(r.x + x, r.y + y) >> 8) & 255) -
                                                     static_cast<int>((dark.Pixel(r.x + x, r.y + y) >> 8) & 255);
  return cover;
}

// Every pixel the letters leave clear right beside a pixel they cover at least half is what the
// text stands against (the background, or the edge drawn round the letters): each must stand
// 4.5:1 from the ink.
inline TextRim MeasureText(platform::WindowSystem& ws, const platform::Surface& screen, platform::Control& c,
                           const platform::ScreenRect& area, std::string what) {
  TextRim rim{std::move(what)};
  const platform::ScreenRect r = area.Intersect({0, 0, screen.Width(), screen.Height()});
  if (r.Empty()) return rim;
  const std::vector<int> cover = LetterCoverage(ws, c, r);
  auto at = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= r.w || y >= r.h) return 0;
    return cover[static_cast<std::size_t>(y) * r.w + x];
  };
  const bool label = c.Kind() == platform::ControlKind::Label;
  const std::uint32_t ink = (label && ws.labelInk ? ws.labelInk(c.foreColor) : c.foreColor) & 0xFFFFFFu;
  int marks = 0;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      if (at(x, y) > 2) continue;
      if (std::max({at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)}) < 128) continue;
      const std::uint32_t behind = screen.Pixel(r.x + x, r.y + y) & 0xFFFFFFu;
      // A mark the control draws in its text's own colour beside a letter (the dotted frame of
      // the focus under a descender) is the control's, not what the text stands on.
      if (behind == ink) {
        ++marks;
        continue;
      }
      ++rim.pixels;
      const double contrast = ContrastRatio(ink, behind);
      if (contrast >= 4.5) {
        ++rim.clear;
      } else if (contrast < rim.weakest) {
        rim.weakest = contrast;
        rim.weakX = r.x + x;
        rim.weakY = r.y + y;
      }
    }
  // A text drawn in the very colour of what lies behind it is not there at all.
  if (rim.pixels == 0 && marks > 0) {
    rim.pixels = marks;
    rim.weakest = 1;
  }
  return rim;
}

// The caption in a window's title bar: its letters found by drawing the bar without it.
inline TextRim MeasureCaption(platform::WindowSystem& ws, const platform::Surface& screen, platform::Form& form) {
  using namespace platform;
  const Color ink = Classic::CaptionText;
  TextRim rim{form.Name() + " caption \"" + form.caption + "\""};
  const ScreenRect r = CaptionBarRect(form).Intersect({0, 0, screen.Width(), screen.Height()});
  if (r.Empty() || form.caption.empty()) return rim;
  const std::string caption = form.caption;
  form.caption.clear();
  Surface bare;
  ws.Compose(bare);
  form.caption = caption;
  // The letters' coverage from how far each pixel moved from the bare bar towards the ink.
  auto cover = [&](int x, int y) {
    if (x < r.x || y < r.y || x >= r.Right() || y >= r.Bottom()) return 0;
    const int from = static_cast<int>((bare.Pixel(x, y) >> 8) & 255), to = static_cast<int>((ink >> 8) & 255);
    const int now = static_cast<int>((screen.Pixel(x, y) >> 8) & 255);
    return to == from ? 0 : std::clamp(255 * (now - from) / (to - from), 0, 255);
  };
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x) {
      if (screen.Pixel(x, y) != bare.Pixel(x, y)) continue;
      if (std::max({cover(x - 1, y), cover(x + 1, y), cover(x, y - 1), cover(x, y + 1)}) < 128) continue;
      ++rim.pixels;
      const double contrast = ContrastRatio(ink, screen.Pixel(x, y));
      if (contrast >= 4.5) {
        ++rim.clear;
      } else if (contrast < rim.weakest) {
        rim.weakest = contrast;
        rim.weakX = x;
        rim.weakY = y;
      }
    }
  return rim;
}

// Whether a control shows text in its own colour for the player to read (a disabled control's
// grey text is not asked to).
inline bool ShowsText(const platform::Control& c) {
  using platform::ControlKind;
  if (!c.enabled || (c.caption.empty() && c.items.empty())) return false;
  switch (c.Kind()) {
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame: return true;
    default: return false;
  }
}

// Every text of the window in front (the one the player is using), each measured on the screen
// as composed now.
inline std::vector<TextRim> MeasureScreen(platform::WindowSystem& ws) {
  using namespace platform;
  std::vector<TextRim> rims;
  if (ws.Forms().empty()) return rims;
  Surface screen;
  ws.Compose(screen);
  Form& form = *ws.Forms().back();
  if (TextRim caption = MeasureCaption(ws, screen, form); caption.pixels) rims.push_back(caption);
  std::function<void(Control&, const ScreenRect&)> visit = [&](Control& c, const ScreenRect& clip) {
    if (!c.visible) return;
    const ScreenRect r = ControlRect(c).Intersect(clip);
    if (r.Empty()) return;
    if (ShowsText(c)) {
      TextRim rim =
          MeasureText(ws, screen, c, r, form.Name() + "." + c.Name() + " \"" + c.caption.substr(0, 40) + "\"");
      if (rim.pixels) rims.push_back(rim);
    }
    for (const auto& child : c.Children()) visit(*child, r);
  };
  for (const auto& child : form.Children()) visit(*child, ClientRect(form));
  return rims;
}

}  // namespace bastiron::testing
