// Modal message boxes drawn inside the game's screen: a small centred window with an
// icon, the word-wrapped text and OK or Yes and No buttons. Timers keep running while
// one is open, since the modal loop handles pending events.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ToolkitState.h"
#include "platform/WindowSystem.h"

namespace bastiron::platform {

namespace {

// --- icons, drawn from distance functions with a one-pixel soft edge ---

constexpr int kIconSize = 32;

// A colour with channels from 0 to 1 whose alpha is kept apart: r, g and b are not multiplied by
// a, which is why Over divides by the resulting alpha.
struct Rgba {
  double r, g, b, a;
};

// Turns a signed distance in pixels (negative inside the shape) into opacity. On the edge it gives
// 0.5; half a pixel inside it reaches 1, half a pixel outside 0.
double Coverage(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

double DiscDistance(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) - r; }

// Projects the point onto the segment from a to b, clamps it to the ends and measures from there,
// so the ends come out round. The two ends must differ, or the division is by zero.
double CapsuleDistance(double x, double y, double ax, double ay, double bx, double by, double r) {
  const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - dx * t, py - dy * t) - r;
}

// The outline of a "?": an arc from the left over the top to below the right, then a stem.
double QuestionDistance(double x, double y) {
  const double cx = 16, cy = 11.5, radius = 5.2, half = 1.9;
  const double endAngle = 70.0 * 3.14159265358979 / 180.0;
  const double angle = std::atan2(y - cy, x - cx);
  double arc;
  // With y pointing down, angles run from -180 degrees at the left over -90 at the top to 70 at
  // the lower right, and all of these lie on the arc. The rest is the gap at the lower left, where
  // the nearer arc end counts, which rounds both tips.
  if (angle <= endAngle) {
    arc = std::abs(std::hypot(x - cx, y - cy) - radius) - half;
  } else {
    const double sx = cx - radius, sy = cy;
    const double ex = cx + radius * std::cos(endAngle), ey = cy + radius * std::sin(endAngle);
    arc = std::min(std::hypot(x - sx, y - sy), std::hypot(x - ex, y - ey)) - half;
  }
  // The stem starts where the arc ends, at about (17.8, 16.4), so the two strokes join without a
  // seam.
  const double ex = cx + radius * std::cos(endAngle), ey = cy + radius * std::sin(endAngle);
  const double stem = CapsuleDistance(x, y, ex, ey, 16, 19.5, half);
  const double dot = DiscDistance(x, y, 16, 24.5, 2.1);
  return std::min({arc, stem, dot});
}

// A triangle with rounded corners: the largest distance outside its three edges.
double TriangleDistance(double x, double y) {
  // The corners must stay in clockwise order on screen, since the sign of each edge distance
  // depends on it. For (16, 20) the bottom edge gives -8.5, which is inside.
  const std::array<std::array<double, 2>, 3> v{{{16, 2.5}, {30, 28.5}, {2, 28.5}}};
  double d = -1e9;
  for (int i = 0; i < 3; ++i) {
    const auto& a = v[static_cast<std::size_t>(i)];
    const auto& b = v[static_cast<std::size_t>((i + 1) % 3)];
    const double ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
    // Outward normal of a clockwise (on screen) edge.
    d = std::max(d, ((x - a[0]) * ey - (y - a[1]) * ex) / len);
  }
  return d;
}

// Lays a colour over what is already there. Alpha 0.5 over 0.3 gives 0.5 + 0.3 * 0.5 = 0.65. A
// result of zero returns early, as the divisions below would be 0/0.
void Over(Rgba& dst, double r, double g, double b, double a) {
  const double out = a + dst.a * (1 - a);
  if (out <= 0) return;
  dst.r = (r * a + dst.r * dst.a * (1 - a)) / out;
  dst.g = (g * a + dst.g * dst.a * (1 - a)) / out;
  dst.b = (b * a + dst.b * dst.a * (1 - a)) / out;
  dst.a = out;
}

// Samples each pixel at its centre and paints layers from the bottom up: a faint shadow shifted by
// 1.5 pixels, a dark rim, the fill, then the sign. A kind that is not Exclamation, Critical or
// Question gets the "i".
Picture DrawIcon(int kind) {
  auto icon = std::make_shared<Surface>(kIconSize, kIconSize);
  for (int py = 0; py < kIconSize; ++py) {
    for (int px = 0; px < kIconSize; ++px) {
      const double x = px + 0.5, y = py + 0.5;
      Rgba c{0, 0, 0, 0};
      if (kind == MsgBoxStyle::Exclamation) {
        Over(c, 0, 0, 0, 0.3 * Coverage(TriangleDistance(x - 1.5, y - 1.5) - 0.5));
        // The rim and the fill are one triangle, grown by 0.6 and shrunk by 0.7, which leaves a
        // border 1.3 pixels wide.
        Over(c, 0.25, 0.2, 0, Coverage(TriangleDistance(x, y) - 0.6));
        Over(c, 1.0, 0.84, 0.1, Coverage(TriangleDistance(x, y) + 0.7));
        const double mark = std::min(CapsuleDistance(x, y, 16, 11, 16, 19.5, 1.9), DiscDistance(x, y, 16, 24, 2.0));
        Over(c, 0, 0, 0, Coverage(mark));
      } else {
        const bool critical = kind == MsgBoxStyle::Critical;
        Over(c, 0, 0, 0, 0.3 * Coverage(DiscDistance(x, y, 17.5, 17.5, 14)));
        if (critical) {
          Over(c, 0.5, 0, 0, Coverage(DiscDistance(x, y, 16, 16, 14)));
          Over(c, 0.86, 0.08, 0.06, Coverage(DiscDistance(x, y, 16, 16, 12.8)));
          const double cross =
              std::min(CapsuleDistance(x, y, 11, 11, 21, 21, 1.9), CapsuleDistance(x, y, 21, 11, 11, 21, 1.9));
          Over(c, 1, 1, 1, Coverage(cross));
        } else {
          Over(c, 0.1, 0.25, 0.6, Coverage(DiscDistance(x, y, 16, 16, 14)));
          Over(c, 1, 1, 1, Coverage(DiscDistance(x, y, 16, 16, 12.8)));
          const double glyph = kind == MsgBoxStyle::Question ? QuestionDistance(x, y)
                                                             : std::min(DiscDistance(x, y, 16, 9, 2.3),
                                                                        CapsuleDistance(x, y, 16, 14, 16, 23, 1.9));
          Over(c, 0.05, 0.2, 0.75, Coverage(glyph));
        }
      }
      // Packs the pixel with alpha in the top byte, then red, green and blue.
      auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
      icon->Row(py)[px] = (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    }
  }
  return icon;
}

Picture MessageIcon(int kind) {
  static std::array<Picture, 4> cache;
  // Kinds 16, 32, 48 and 64 map to slots 0 to 3. A style without an icon gives -1 and so no
  // picture. Each icon is drawn on first use and then shared.
  const int slot = kind / 16 - 1;
  if (slot < 0 || slot > 3) return nullptr;
  auto& icon = cache[static_cast<std::size_t>(slot)];
  if (!icon) icon = DrawIcon(kind);
  return icon;
}

constexpr int kMaxTextWidth = 440;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;

}  // namespace

// The text and title are taken by value because this coroutine is suspended while the box is open.
// Its locals stay alive in the coroutine frame, so the handlers below may hold references to them
// until the box is gone.
Sequence<int> WindowSystem::Ask(std::string text, int style, std::string title) {
  if (autoAnswer) co_return autoAnswer(text, style, title);
  ToolkitState& kit = Kit();
  // The low four bits of the style choose the buttons and bits 0x70 the icon: 0x24 splits into 4
  // and 0x20.
  const bool yesNo = (style & 15) == MsgBoxStyle::YesNo;
  const Picture icon = MessageIcon(style & 0x70);

  // The list holds pointers, so the reference to this form stays valid if the list grows while the
  // box is open.
  messageBoxes_.push_back(std::make_unique<Form>("MsgBox"));
  Form& box = *messageBoxes_.back();
  box.caption = title.empty() ? appTitle : title;
  box.borderStyle = BorderStyle::Fixed;
  box.controlBox = !yesNo;  // a Yes/No question has to be answered
  box.backColor = Classic::Face;
  box.keyPreview = true;

  // The text, wrapped to lines no wider than a comfortable measure.
  const Font font = UiFont();
  const int lh = kit.text.LineHeight(font);
  const auto lines = WrapText(kit.text, font, text, kMaxTextWidth);
  std::string wrapped;
  int textW = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = std::string_view(text).substr(lines[i].start, lines[i].length);
    if (i) wrapped += '\n';
    wrapped += line;
    textW = std::max(textW, kit.text.Width(font, line));
  }
  const int textH = static_cast<int>(lines.size()) * lh;
  const int iconH = icon ? kIconSize : 0;
  const int textLeft = icon ? kMargin + kIconSize + 14 : kMargin + 6;
  // Text shorter than the icon is centred beside it: a height of 13 starts at 12 + (32 - 13) / 2 =
  // 21. Taller text starts at the margin.
  const int textTop = kMargin + (iconH > textH ? (iconH - textH) / 2 : 0);
  const int contentH = std::max(iconH, textH);

  const int buttons = yesNo ? 2 : 1;
  const int buttonsW = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
  const int captionW = kit.text.Width(UiFont(true), box.caption) + 8 + (box.controlBox ? 24 : 0);
  // The widest of text, button row and caption decides, with 120 as the least. Two buttons need
  // 156 + 24 = 180.
  const int clientW = std::max({textLeft + textW + kMargin + 6, buttonsW + 2 * kMargin, captionW, 120});
  const int buttonsTop = kMargin + contentH + 16;
  const int clientH = buttonsTop + kButtonHeight + kMargin;
  const int side = box.NonClientSide();
  const int w = clientW + 2 * side, h = clientH + box.NonClientTop() + side;
  box.Move(PixelsToTwips((kScreenWidth - w) / 2), PixelsToTwips((kScreenHeight - h) / 2), PixelsToTwips(w),
           PixelsToTwips(h));

  if (icon) {
    Control* image = box.Add(ControlKind::Image, "Icon");
    image->Move(PixelsToTwips(kMargin), PixelsToTwips(kMargin), PixelsToTwips(kIconSize), PixelsToTwips(kIconSize));
    image->picture = icon;
  }
  Control* label = box.Add(ControlKind::Label, "Text");
  label->Move(PixelsToTwips(textLeft), PixelsToTwips(textTop), PixelsToTwips(textW + 4), PixelsToTwips(textH));
  label->caption = wrapped;
  label->font = font;
  label->transparent = true;
  label->foreColor = Classic::Text;

  // Zero stands for no answer yet.
  int result = 0;
  const int cancelAnswer = yesNo ? MsgBoxResult::No : MsgBoxResult::Ok;
  struct Choice {
    const char* caption;
    int answer;
  };
  const std::vector<Choice> choices = yesNo
                                          ? std::vector<Choice>{{"&Yes", MsgBoxResult::Yes}, {"&No", MsgBoxResult::No}}
                                          : std::vector<Choice>{{"OK", MsgBoxResult::Ok}};
  int x = (clientW - buttonsW) / 2;
  std::vector<Control*> buttonControls;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    Control* b =
        box.Add(ControlKind::Button, choices[i].caption[0] == '&' ? choices[i].caption + 1 : choices[i].caption);
    b->Move(PixelsToTwips(x), PixelsToTwips(buttonsTop), PixelsToTwips(kButtonWidth), PixelsToTwips(kButtonHeight));
    b->caption = choices[i].caption;
    b->font = font;
    b->backColor = Classic::Face;
    b->foreColor = Classic::Text;
    b->tabIndex = static_cast<int>(i);
    b->isDefault = i == 0;
    b->isCancel = choices[i].answer == cancelAnswer;
    const int answer = choices[i].answer;
    // The answer is copied, as it differs per button. The handler only hides the box; unloading
    // and destroying it wait until the await below has finished.
    b->onClick = [this, &box, &result, answer] {
      result = answer;
      Hide(box);
    };
    buttonControls.push_back(b);
    x += kButtonWidth + kButtonGap;
  }
  box.focus = buttonControls.front();
  // Y and N answer a question, as in any classic message box.
  box.onKeyDown = [this, yesNo, &buttonControls](int& key, int shift) {
    if (!yesNo || shift != 0) return;
    if (key == 'Y' || key == 'N') {
      // The indices follow the order of choices. The second button exists only for a question, so
      // the yesNo test above has to come first.
      Control* b = buttonControls[key == 'Y' ? 0 : 1];
      key = 0;
      Kit().swallowNextChar = true;  // the letter typed must not reach the window below
      ClickControl(*b);
    }
  };
  // A box closed without a button counts as No for a question and OK otherwise; an answer already
  // chosen is kept.
  box.onUnload = [&result, cancelAnswer](bool&) {
    if (result == 0) result = cancelAnswer;
  };

  co_await ShowModally(box);
  Unload(box);
  // Forget every reference to the box's controls before it goes.
  std::vector<const Control*> parts{&box};
  // The list grows while it is walked, which gathers nested controls too. It goes by index because
  // push_back may move the elements.
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (const auto& child : parts[i]->Children()) parts.push_back(child.get());
  auto inBox = [&parts](const Control* c) { return std::find(parts.begin(), parts.end(), c) != parts.end(); };
  if (inBox(lastClickControl_)) lastClickControl_ = nullptr;
  if (inBox(mouseCapture_)) mouseCapture_ = nullptr;
  if (inBox(pressed_)) pressed_ = nullptr;
  if (inBox(kit.dragging)) kit.dragging = nullptr;
  // This destroys the form, so nothing may use box afterwards. It is found by address, since its
  // place in the list may have changed during the await.
  std::erase_if(messageBoxes_, [&box](const auto& f) { return f.get() == &box; });
  co_return result != 0 ? result : cancelAnswer;
}

}  // namespace bastiron::platform
