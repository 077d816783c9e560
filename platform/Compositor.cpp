// The screen compositor: draws every shown window bottom to top with its caption bar,
// menu bar and controls, then the open drop-down menu and a tooltip, in the grey 3D
// look of a classic desktop. Both back ends show what this draws.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ToolkitState.h"
#include "platform/WindowSystem.h"

namespace bastiron::platform {

namespace {

// Colours come in as 24-bit values, so the painter puts this into the alpha byte of what it
// writes. Screen pixels thus stay fully opaque, except that CopyOpaque copies alpha as it finds
// it.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Drawing primitives clipped to a rectangle of the screen.
class Painter {
 public:
  // Cutting the clip down to the surface here is what lets the drawing methods index rows without
  // further checks: each one intersects with clip_ before it touches memory. Clipped can shrink
  // the area but not widen it.
  Painter(Surface& s, const ScreenRect& clip) : s_(s), clip_(clip.Intersect({0, 0, s.Width(), s.Height()})) {}
  Painter Clipped(const ScreenRect& r) const { return Painter(s_, clip_.Intersect(r)); }
  const ScreenRect& Clip() const { return clip_; }
  bool Empty() const { return clip_.Empty(); }

  void Fill(const ScreenRect& r, Color c) {
    const ScreenRect a = clip_.Intersect(r);
    for (int y = a.y; y < a.Bottom(); ++y) std::fill_n(s_.Row(y) + a.x, a.w, c | kOpaque);
  }
  void HLine(int x, int y, int w, Color c) { Fill({x, y, w, 1}, c); }
  void VLine(int x, int y, int h, Color c) { Fill({x, y, 1, h}, c); }
  void Pixel(int x, int y, Color c) {
    if (clip_.Contains(x, y)) s_.Row(y)[x] = c | kOpaque;
  }
  // A one-pixel frame: top and left in `tl`, bottom and right in `br`.
  void Frame(const ScreenRect& r, Color tl, Color br) {
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners belong
    // to `br`. For a 10 by 5 frame at 0,0 the top covers x 0 to 8 and the left side y 0 to 3,
    // while the bottom covers x 0 to 9 and the right side y 0 to 4.
    if (r.Empty()) return;
    HLine(r.x, r.y, r.w - 1, tl);
    VLine(r.x, r.y, r.h - 1, tl);
    HLine(r.x, r.Bottom() - 1, r.w, br);
    VLine(r.Right() - 1, r.y, r.h, br);
  }
  // Every other pixel of a frame, as the keyboard focus is shown.
  void Dotted(const ScreenRect& r, Color c) {
    // The steps start from the rectangle's own corner and not from the clip, so redrawing a part
    // of the screen puts the dots exactly where they were.
    for (int x = r.x; x < r.Right(); x += 2) {
      Pixel(x, r.y, c);
      Pixel(x, r.Bottom() - 1, c);
    }
    for (int y = r.y; y < r.Bottom(); y += 2) {
      Pixel(r.x, y, c);
      Pixel(r.Right() - 1, y, c);
    }
  }
  // A picture's pixels, honouring their alpha.
  void Picture(const Surface& pic, int x, int y) {
    const ScreenRect a = clip_.Intersect({x, y, pic.Width(), pic.Height()});
    if (a.Empty()) return;
    // The source offset skips what the clip cuts off: a picture placed at x = -5 with a clip
    // starting at 0 is read from its column 5.
    BlendBlit(s_, a.x, a.y, pic, a.x - x, a.y - y, a.w, a.h);
  }
  // A picture without transparency: plain row copies.
  void CopyOpaque(const Surface& pic, int x, int y) {
    // The alpha bytes are copied unchanged, so the caller must know that each pixel of the picture
    // has alpha 255. DrawPicture makes sure of it through IsOpaque.
    const ScreenRect a = clip_.Intersect({x, y, pic.Width(), pic.Height()});
    for (int yy = a.y; yy < a.Bottom(); ++yy)
      std::memcpy(s_.Row(yy) + a.x, pic.Row(yy - y) + (a.x - x), static_cast<std::size_t>(a.w) * 4);
  }
  // An opaque copy (the game's own drawing).
  void Copy(const Surface& pic, int x, int y) {
    const ScreenRect a = clip_.Intersect({x, y, pic.Width(), pic.Height()});
    for (int yy = a.y; yy < a.Bottom(); ++yy) {
      const std::uint32_t* src = pic.Row(yy - y) + (a.x - x);
      std::uint32_t* dst = s_.Row(yy) + a.x;
      // A canvas may hold pixels with whatever alpha the drawing left there. Their alpha is
      // ignored and set to opaque, which is why PictureCovers needs no opacity test for a canvas.
      for (int i = 0; i < a.w; ++i) dst[i] = src[i] | kOpaque;
    }
  }
  // A picture scaled to fill `r` (nearest pixel), honouring alpha.
  void Stretch(const Surface& pic, const ScreenRect& r) {
    // Leaving early for an empty target also keeps the divisions by r.w and r.h below from
    // dividing by zero.
    if (pic.Empty() || r.Empty()) return;
    const ScreenRect a = clip_.Intersect(r);
    for (int y = a.y; y < a.Bottom(); ++y) {
      // Rounding down keeps the row inside the picture: 10 rows stretched over 30 take row 29 * 10
      // / 30 = 9 for the last line. The product is formed in 64 bits so that large sizes do not
      // overflow. Offsets count from `r`, not from the clip, so a partial redraw picks the same
      // pixels.
      const std::uint32_t* src = pic.Row(static_cast<int>(static_cast<long long>(y - r.y) * pic.Height() / r.h));
      std::uint32_t* dst = s_.Row(y);
      for (int x = a.x; x < a.Right(); ++x) {
        const std::uint32_t p = src[static_cast<long long>(x - r.x) * pic.Width() / r.w];
        dst[x] = Blend(dst[x], p & 0xFFFFFFu, p >> 24);
      }
    }
  }
  // Text coverage tinted with a colour.
  void Text(const TextImage& img, int x, int y, Color c) {
    const ScreenRect a = clip_.Intersect({x, y, img.width, img.height});
    for (int yy = a.y; yy < a.Bottom(); ++yy) {
      // Coverage is one byte per pixel, stored row after row at the image's full width, so rows
      // and columns cut off by the clip must be skipped by hand.
      const std::uint8_t* cov = img.coverage.data() + static_cast<std::size_t>(yy - y) * img.width + (a.x - x);
      std::uint32_t* dst = s_.Row(yy) + a.x;
      for (int i = 0; i < a.w; ++i)
        if (cov[i]) dst[i] = Blend(dst[i], c, cov[i]);
    }
  }
  // An edge round text coverage: each pixel takes the most coverage of its neighbours.
  void TextHalo(const TextImage& img, int x, int y, Color c) {
    // The halo reaches one pixel past the text image on each side, hence the larger box. The
    // lookup below answers 0 outside the image, so the neighbours of border pixels can be read
    // without leaving the coverage array.
    const ScreenRect a = clip_.Intersect({x - 1, y - 1, img.width + 2, img.height + 2});
    auto at = [&](int xx, int yy) -> std::uint32_t {
      const int ix = xx - x, iy = yy - y;
      if (ix < 0 || iy < 0 || ix >= img.width || iy >= img.height) return 0;
      return img.coverage[static_cast<std::size_t>(iy) * img.width + ix];
    };
    for (int yy = a.y; yy < a.Bottom(); ++yy) {
      std::uint32_t* dst = s_.Row(yy);
      for (int xx = a.x; xx < a.Right(); ++xx) {
        std::uint32_t cover = 0;
        for (int oy = -1; oy <= 1; ++oy)
          for (int ox = -1; ox <= 1; ++ox) cover = std::max(cover, at(xx + ox, yy + oy));
        // Doubling makes the edge firm even next to faint, smoothed pixels: coverage 100 blends at
        // 200, and 128 or more is solid. The halo also fills the area under the letters, so the
        // text itself has to be drawn after it.
        if (cover) dst[xx] = Blend(dst[xx], c, std::min<std::uint32_t>(255, 2 * cover));
      }
    }
  }
  // Mixes the three colour channels separately, rounding to nearest by adding 127. White at a =
  // 128 over black gives (255 * 128 + 127) / 255 = 128. The test for 255 and above comes first
  // because 255 - a is unsigned and would wrap round for larger values.
  static std::uint32_t Blend(std::uint32_t dst, Color c, std::uint32_t a) {
    if (a >= 255) return c | kOpaque;
    if (a == 0) return dst;
    std::uint32_t out = kOpaque;
    for (int shift = 0; shift <= 16; shift += 8) {
      const std::uint32_t sc = (c >> shift) & 255, dc = (dst >> shift) & 255;
      out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
    }
    return out;
  }

 private:
  Surface& s_;
  ScreenRect clip_;
};

ScreenRect Inset(const ScreenRect& r, int d) { return {r.x + d, r.y + d, r.w - 2 * d, r.h - 2 * d}; }

// Gives `a` at num = 0 and exactly `b` at num = den. A channel going from 0 to 200 is 50 at 1 of
// 4. The channels are signed ints because the difference may be negative, and `den` is raised to
// at least 1 so that a caption bar one pixel wide does not divide by zero.
Color Lerp(Color a, Color b, int num, int den) {
  Color out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = (a >> shift) & 255, cb = (b >> shift) & 255;
    out |= static_cast<Color>(ca + (cb - ca) * num / std::max(den, 1)) << shift;
  }
  return out;
}

// Paints just the two-pixel edge, light from the upper left, and leaves the inside alone: callers
// fill the face first, as the fill would otherwise wipe out the edge.
void Raised(Painter& p, const ScreenRect& r, Color face) {
  p.Frame(r, Classic::Hilight, Classic::DarkShadow);
  p.Frame(Inset(r, 1), face, Classic::Shadow);
}

// The reverse of Raised, with the dark tones at the upper left. It too leaves the inside
// untouched, so a field is filled separately, inset by 2.
void Sunken(Painter& p, const ScreenRect& r) {
  p.Frame(r, Classic::Shadow, Classic::Hilight);
  p.Frame(Inset(r, 1), Classic::DarkShadow, Classic::Face);
}

// What one ComposeRegion call hands down through the drawing functions. It holds references and
// borrowed pointers, so it must not outlive that call. `focus` is null when no form takes input.
struct Context {
  WindowSystem& ws;
  ToolkitState& kit;
  TextCache& text;
  Surface& screen;
  Control* focus;    // the keyboard focus of the form that takes input
  Control* pressed;  // a button held down with the pointer over it
  ScreenRect clip;   // the part of the screen being composed
};

// Scans the pixels once per picture and remembers the answer, since opaque pictures are asked
// about again in each composition. The picture must not be null. One without pixels counts as
// opaque, because the scan finds nothing to object to.
bool IsOpaque(Context& cx, const Picture& picture) {
  auto& cache = cx.kit.opacity;
  auto it = cache.find(picture.get());
  // The key is a bare address, which a new picture may get after an old one is freed. The entry
  // counts only while its weak reference still leads to this very picture; otherwise the pixels
  // are scanned again.
  if (it != cache.end() && it->second.picture.lock() == picture) return it->second.opaque;
  bool opaque = true;
  for (const std::uint32_t p : picture->Pixels())
    if ((p >> 24) != 255) {
      opaque = false;
      break;
    }
  // Beyond 256 entries the ones whose pictures are gone are dropped. Entries of living pictures
  // stay, so the cache can still grow past that number.
  if (cache.size() > 256) std::erase_if(cache, [](const auto& kv) { return kv.second.picture.expired(); });
  cache[picture.get()] = {picture, opaque};
  return opaque;
}

void DrawPicture(Context& cx, Painter& p, const Picture& picture, int x, int y) {
  if (IsOpaque(cx, picture)) {
    p.CopyOpaque(*picture, x, y);
  } else {
    p.Picture(*picture, x, y);
  }
}

// The part of the screen a control paints over completely (empty when it lets anything show through).
ScreenRect OpaqueCover(Context& cx, const Control& c) {
  // The answer must err on the small side. Reporting too little costs some needless painting,
  // while reporting too much would leave old pixels on the screen where something below was
  // skipped.
  if (!c.visible) return {};
  const ScreenRect r = ControlRect(c);
  switch (c.Kind()) {
    case ControlKind::PictureBox:
    case ControlKind::Box: return c.transparent ? ScreenRect{} : r;
    case ControlKind::Image:
      if (!c.picture || c.picture->Empty() || !IsOpaque(cx, c.picture)) return {};
      if (c.stretch) return r;
      // An unstretched picture covers its own size at most: a 50 by 50 picture in a 100 by 80
      // control covers 50 by 50 at the upper left, and the rest lets the parent show through.
      return r.Intersect({r.x, r.y, c.picture->Width(), c.picture->Height()});
    default: return {};
  }
}

// Whether the control's drawn-on picture, or else its opaque picture, fills `r` (shown at its corner).
bool PictureCovers(Context& cx, const Control& c, const ScreenRect& r) {
  // The canvas is asked first and alone decides when there is one, because the drawing code
  // likewise prefers it to the picture.
  if (!c.canvas.Empty()) return c.canvas.Width() >= r.w && c.canvas.Height() >= r.h;
  return c.picture && c.picture->Width() >= r.w && c.picture->Height() >= r.h && IsOpaque(cx, c.picture);
}

// Edges may coincide: an area from 0 to 100 covers one from 10 to 100. An empty `outer` covers
// nothing, which lets OpaqueCover use an empty rectangle for "hides nothing".
bool Covers(const ScreenRect& outer, const ScreenRect& inner) {
  return !outer.Empty() && inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// A run of text with an optional underlined character (an access letter).
void DrawString(Context& cx, Painter& p, const Font& font, std::string_view s, int x, int y, Color c,
                int underline = -1) {
  if (s.empty()) return;
  const TextImage& img = cx.text.Render(font, s);
  p.Text(img, x, y, c);
  if (underline >= 0 && underline < static_cast<int>(s.size())) {
    const auto u = static_cast<std::size_t>(underline);
    // The underline index counts bytes in the string. The line starts after the measured width of
    // the text before it and is as wide as the whole character there, even one of several bytes.
    const int ux = x + cx.text.Width(font, s.substr(0, u));
    const int uw = cx.text.Width(font, s.substr(u, NextChar(s, u) - u));
    p.HLine(ux, y + img.ascent + 1, std::max(uw, 1), c);
  }
}

// Text drawn as enabled, or embossed grey as a disabled control shows it.
void DrawStringState(Context& cx, Painter& p, const Font& font, std::string_view s, int x, int y, Color c, bool enabled,
                     int underline = -1) {
  if (enabled) {
    DrawString(cx, p, font, s, x, y, c, underline);
  } else {
    // The light copy goes down first, one pixel lower and to the right, and the grey copy over it.
    // In the other order the light letters would cut into the grey ones. The colour passed in is
    // not used for disabled text.
    DrawString(cx, p, font, s, x + 1, y + 1, Classic::Hilight, underline);
    DrawString(cx, p, font, s, x, y, Classic::GrayText, underline);
  }
}

// A caption of several lines inside `box`, aligned horizontally, centred vertically when
// `middle` is set; returns the bounds of the text drawn.
ScreenRect DrawCaption(Context& cx, Painter& p, const Control& c, const ScreenRect& box, Align align, bool mnemonic,
                       bool middle, Color color) {
  Mnemonic m;
  if (mnemonic) {
    m = ParseMnemonic(c.caption);
  } else {
    m.text = c.caption;
  }
  const int lh = cx.text.LineHeight(c.font);
  // Wrapping needs room for two lines; otherwise a width of 0 is passed, which keeps a long
  // caption on one line. With a line height of 13, a box 25 high does not wrap and one 26 high
  // does.
  const auto lines = WrapText(cx.text, c.font, m.text, box.h >= 2 * lh ? box.w : 0, false);
  const int total = static_cast<int>(lines.size()) * lh;
  int y = middle ? box.y + (box.h - total) / 2 : box.y;
  // The bounds start inside out, with the left edge at the box's right and `right` at its left, so
  // that the first line sets both and later lines widen them. With no lines the width ends up as 0
  // through the max below.
  ScreenRect bounds{box.x + box.w, y, 0, total};
  int right = box.x;
  for (const auto& line : lines) {
    const std::string_view s = std::string_view(m.text).substr(line.start, line.length);
    const int w = cx.text.Width(c.font, s);
    const int x = align == Align::Left ? box.x : align == Align::Right ? box.Right() - w : box.x + (box.w - w) / 2;
    int underline = -1;
    // The underline position refers to the whole text and is turned into one within the line:
    // position 12 in a line starting at 10 becomes 2. Lines that do not contain it keep -1 and get
    // no underline.
    if (m.underline >= static_cast<int>(line.start) && m.underline < static_cast<int>(line.start + line.length))
      underline = m.underline - static_cast<int>(line.start);
    DrawStringState(cx, p, c.font, s, x, y, color, c.enabled, underline);
    bounds.x = std::min(bounds.x, x);
    right = std::max(right, x + w);
    y += lh;
  }
  bounds.w = std::max(0, right - bounds.x);
  return bounds;
}

void DrawArrow(Painter& p, const ScreenRect& r, bool up, Color c) {
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  // Four rows, 1, 3, 5 and 7 pixels wide, counted from the tip. An up arrow has its tip at cy - 2
  // and its base at cy + 1; a down arrow is the same shape turned over within the same rows.
  for (int i = 0; i < 4; ++i) {
    const int y = up ? cy - 2 + i : cy + 1 - i;
    p.HLine(cx - i, y, 2 * i + 1, c);
  }
}

void DrawScrollBar(Painter& p, const ScrollBarLayout& s, bool enabled) {
  // The classic track: a fine checker of white and face grey.
  const ScreenRect t = p.Clip().Intersect(s.track);
  // The checker goes by screen coordinates, so a part redrawn alone joins the rest without a seam.
  for (int y = t.y; y < t.Bottom(); ++y)
    for (int x = t.x; x < t.Right(); ++x) p.Pixel(x, y, ((x + y) & 1) ? Classic::Hilight : Classic::Face);
  for (const auto* button : {&s.up, &s.down}) {
    p.Fill(*button, Classic::Face);
    Raised(p, *button, Classic::Face);
    const bool live = s.active && enabled;
    // A button that cannot scroll gets a light arrow one pixel lower and to the right, then the
    // grey one on top: the same embossing as disabled text.
    if (!live) DrawArrow(p, {button->x + 1, button->y + 1, button->w, button->h}, button == &s.up, Classic::Hilight);
    DrawArrow(p, *button, button == &s.up, live ? Classic::Text : Classic::GrayText);
  }
  if (s.active && !s.thumb.Empty()) {
    p.Fill(s.thumb, Classic::Face);
    Raised(p, s.thumb, Classic::Face);
  }
}

void DrawCheckMark(Painter& p, int x, int y, Color c) {
  // Seven columns, each three pixels tall: down for three, then up for four.
  static constexpr int kRise[7] = {2, 3, 4, 3, 2, 1, 0};
  // Column 0 covers rows 2 to 4, column 2 the lowest rows 4 to 6 and column 6 rows 0 to 2, so the
  // mark fills a square of 7 by 7 pixels.
  for (int i = 0; i < 7; ++i) p.VLine(x + i, y + kRise[i], 3, c);
}

// Declared ahead because DrawControl and DrawChildren call each other down the tree of controls.
void DrawControl(Context& cx, Control& c, const Painter& parent);

void DrawChildren(Context& cx, Control& c, const Painter& p) {
  // A child wholly hidden behind a later, opaque sibling is not drawn at all: between levels
  // the status panel covers nearly the whole window.
  const auto& children = c.Children();
  std::vector<ScreenRect> covers;
  covers.reserve(children.size());
  for (auto& child : children) {
    // Labels that size themselves must have their final size before the loop below asks for their
    // rectangles. DrawControl would do it too late: an outdated rectangle might already have ruled
    // the label out as hidden.
    if (child->Kind() == ControlKind::Label && child->autoSize && child->visible) ApplyAutoSize(cx.text, *child);
    covers.push_back(OpaqueCover(cx, *child).Intersect(p.Clip()));
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ScreenRect shown = ControlRect(*children[i]).Intersect(p.Clip());
    bool hidden = shown.Empty();
    // Children are painted in list order, so just the later ones can lie on top. One sibling has
    // to cover the whole visible part by itself; two that cover half each do not count. Both sides
    // are cut to the clip, so parts outside the composed area do not matter.
    for (std::size_t j = i + 1; j < children.size() && !hidden; ++j) hidden = Covers(covers[j], shown);
    if (!hidden) DrawControl(cx, *children[i], p);
  }
}

// Whether one of the control's children paints over the whole of `area`.
bool ChildCovers(Context& cx, const Control& c, const ScreenRect& area) {
  for (auto& child : c.Children())
    if (Covers(OpaqueCover(cx, *child), area)) return true;
  return false;
}

// The edge round an edged label's letters: whichever of black and white stands further from the
// text (luminance above about a fifth is nearer white).
Color EdgeFor(Color text) {
  auto lin = [](std::uint32_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  const double l = 0.2126 * lin((text >> 16) & 255) + 0.7152 * lin((text >> 8) & 255) + 0.0722 * lin(text & 255);
  // At a luminance of about 0.179 the contrast ratios against black and white are equal. Pure red,
  // at 0.2126, therefore gets a black edge and pure blue, at 0.0722, a white one.
  return l > 0.179 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
}

void DrawLabel(Context& cx, Control& c, Painter& p, const ScreenRect& r) {
  // The window system may supply a function that replaces the text colour. The edge is chosen from
  // the replaced colour, so that it contrasts with what is really drawn.
  const Color ink = cx.ws.labelInk ? cx.ws.labelInk(c.foreColor) : c.foreColor;
  if (!c.transparent) p.Fill(r, c.backColor);
  if (c.border) p.Frame(r, Classic::Shadow, Classic::Hilight);
  const int lh = cx.text.LineHeight(c.font);
  // A label only one line high keeps its text on that line; taller ones wrap at blanks.
  const bool wrap = c.autoSize ? c.wordWrap : r.h >= 2 * lh;
  const auto lines = WrapText(cx.text, c.font, c.caption, wrap ? r.w : 0, false);
  int y = r.y;
  for (const auto& line : lines) {
    const std::string_view s = std::string_view(c.caption).substr(line.start, line.length);
    int x = r.x;
    if (c.alignment != Align::Left) {
      const int w = cx.text.Width(c.font, s);
      x = c.alignment == Align::Right ? r.Right() - w : r.x + (r.w - w) / 2;
    }
    // The halo must come before its line of text, since it also paints over the place of the
    // letters. Disabled labels have their embossing instead.
    if (c.edged && c.enabled && !s.empty()) p.TextHalo(cx.text.Render(c.font, s), x, y, EdgeFor(ink));
    DrawStringState(cx, p, c.font, s, x, y, ink, c.enabled);
    y += lh;
    // Lines starting below the clip cannot show, so a long label stops here.
    if (y >= p.Clip().Bottom()) break;
  }
}

void DrawTextBox(Context& cx, Control& c, Painter& p, const ScreenRect& r) {
  TextBoxLayout l = LayoutTextBox(cx.text, c);
  if (c.multiLine) {
    // Drawing corrects the stored scroll position, for instance after the text became shorter: 10
    // lines with 4 visible allow 0 to 6. The inner max keeps the upper limit from going below 0
    // when everything fits, as std::clamp needs ordered limits. The layout is then made again from
    // the corrected position.
    c.scrollTop = std::clamp(c.scrollTop, 0, std::max(0, static_cast<int>(l.lines.size()) - l.visibleLines));
    l = LayoutTextBox(cx.text, c);
  }
  if (c.border) {
    p.Fill(Inset(r, 2), FieldColor(c));
    Sunken(p, r);
  } else {
    p.Fill(r, FieldColor(c));
  }
  // The clip is a little larger than the text area, two pixels at the left and one on the other
  // sides, so that a caret standing right at the edge is still visible.
  Painter tp = p.Clipped({l.text.x - 2, l.text.y - 1, l.text.w + 3, l.text.h + 2});
  const Color color = c.enabled ? c.foreColor : Classic::GrayText;
  const std::string_view s = c.caption;
  // The selection shows while the box has the focus: highlighted, its text in the highlight's
  // colour, drawn over the line through a clip so that the letters stand exactly where they were.
  const TextRange sel = cx.focus == &c ? Selection(c) : TextRange{};
  auto drawLine = [&](const TextLine& line, int x, int y) {
    const std::string_view part = s.substr(line.start, line.length);
    DrawString(cx, tp, c.font, part, x, y, color);
    // Cuts the selection to this line: with 3 to 12 selected, a line of 8 characters starting at
    // 10 highlights 10 to 12. A line outside the selection gives from >= to and is left as drawn.
    const std::size_t from = std::max(sel.from, line.start), to = std::min(sel.to, line.start + line.length);
    if (sel.Empty() || from >= to) return;
    const int x0 = x + cx.text.Width(c.font, s.substr(line.start, from - line.start));
    const int x1 = x + cx.text.Width(c.font, s.substr(line.start, to - line.start));
    Painter hp = tp.Clipped({x0, y, x1 - x0, l.lineHeight});
    hp.Fill(hp.Clip(), Classic::Highlight);
    DrawString(cx, hp, c.font, part, x, y, Classic::HighlightText);
  };
  if (c.multiLine) {
    // The `<=` takes in one line more than fits whole, so that a partly visible last line is drawn
    // too; the clip cuts it off.
    for (int i = c.scrollTop; i < static_cast<int>(l.lines.size()) && i <= c.scrollTop + l.visibleLines; ++i) {
      const TextLine& line = l.lines[static_cast<std::size_t>(i)];
      const std::string_view part = s.substr(line.start, line.length);
      int x = l.text.x;
      if (c.alignment != Align::Left) {
        const int w = cx.text.Width(c.font, part);
        x = c.alignment == Align::Right ? l.text.Right() - w : l.text.x + (l.text.w - w) / 2;
      }
      drawLine(line, x, l.text.y + (i - c.scrollTop) * l.lineHeight);
    }
  } else {
    drawLine(l.lines.front(), l.text.x + l.offsetX, l.text.y);
  }
  // A selection takes the caret's place, so the caret is drawn just while nothing is selected.
  if (cx.focus == &c && sel.Empty()) {
    int x = 0, y = 0;
    CaretPoint(cx.text, c, l, x, y);
    tp.VLine(x, y, l.lineHeight, c.foreColor);
  }
  if (l.hasScrollBar) DrawScrollBar(p, l.scroll, c.enabled);
}

void DrawListBox(Context& cx, Control& c, Painter& p, const ScreenRect& r) {
  const int count = static_cast<int>(c.items.size());
  ListBoxLayout l = LayoutListBox(cx.text, c);
  // Items may have been removed since the last drawing, so the scroll position is brought back
  // into range and the layout repeated, as in DrawTextBox. With 20 items and 8 visible the limit
  // is 12.
  c.scrollTop = std::clamp(c.scrollTop, 0, std::max(0, count - l.visibleItems));
  l = LayoutListBox(cx.text, c);
  p.Fill(Inset(r, 2), FieldColor(c));
  Sunken(p, r);
  Painter ip = p.Clipped(l.inner);
  const bool focused = cx.focus == &c;
  for (int i = c.scrollTop; i < count && i <= c.scrollTop + l.visibleItems; ++i) {
    const ScreenRect row{l.inner.x, l.inner.y + (i - c.scrollTop) * l.itemHeight, l.inner.w, l.itemHeight};
    const bool selected = i == c.listIndex;
    if (selected) ip.Fill(row, Classic::Highlight);
    const Color color = !c.enabled ? Classic::GrayText : selected ? Classic::HighlightText : c.foreColor;
    DrawString(cx, ip, c.font, c.items[static_cast<std::size_t>(i)], row.x + 2, row.y, color);
    // When no item is selected the dotted frame goes round the top visible row, so that the
    // keyboard focus can still be seen.
    if (focused && (selected || (c.listIndex < 0 && i == c.scrollTop)))
      ip.Dotted(row, selected ? Classic::HighlightText : c.foreColor);
  }
  if (l.hasScrollBar) DrawScrollBar(p, l.scroll, c.enabled);
}

void DrawOptionGlyph(Painter& p, int x, int y, bool on, bool enabled) {
  // A 12-pixel round button: a two-tone sunken ring, the field, and the dot.
  for (int j = 0; j < 12; ++j) {
    for (int i = 0; i < 12; ++i) {
      // The centre lies between pixels 5 and 6 of the 12, hence 5.5. Squared distances pick the
      // rings without a square root, and pixels beyond 36.5 are skipped so that the background
      // shows round the circle.
      const double dx = i - 5.5, dy = j - 5.5, d2 = dx * dx + dy * dy;
      const bool upperLeft = i + j < 11;
      Color col;
      if (d2 > 36.5) continue;
      if (d2 > 25.0)
        col = upperLeft ? Classic::Shadow : Classic::Hilight;
      else if (d2 > 16.0)
        col = upperLeft ? Classic::DarkShadow : Classic::Face;
      else
        col = enabled ? Classic::Window : Classic::Face;
      // The limit 3.3 admits offsets such as (1.5, 0.5), at 2.5, but not (1.5, 1.5), at 4.5. The
      // dot is thus a 4 by 4 square without its corners, 12 pixels.
      if (on && d2 <= 3.3) col = enabled ? Classic::WindowText : Classic::GrayText;
      p.Pixel(x + i, y + j, col);
    }
  }
}

void DrawToggle(Context& cx, Control& c, Painter& p, const ScreenRect& r) {
  if (!c.transparent) p.Fill(r, c.backColor);
  const int gy = r.y + (r.h - 13) / 2;
  if (c.Kind() == ControlKind::OptionButton) {
    DrawOptionGlyph(p, r.x, gy, c.value != 0, c.enabled);
  } else {
    const ScreenRect box{r.x, gy, 13, 13};
    // A value of 2 is the third state of a check box: its mark is grey and its field takes the
    // face colour, even while the control is enabled.
    p.Fill(Inset(box, 2), c.enabled && c.value != 2 ? Classic::Window : Classic::Face);
    Sunken(p, box);
    if (c.value != 0)
      DrawCheckMark(p, box.x + 3, box.y + 3, c.enabled && c.value == 1 ? Classic::WindowText : Classic::GrayText);
  }
  const ScreenRect textBox{r.x + 17, r.y, r.w - 17, r.h};
  Painter tp = p.Clipped(textBox);
  const ScreenRect bounds = DrawCaption(cx, tp, c, textBox, c.alignment, true, true, c.foreColor);
  // The dots follow the text as drawn, not the whole control. They go through `p` because they
  // start one pixel left of the text, which the text's own clip would cut off.
  if (cx.focus == &c && !c.caption.empty())
    p.Dotted({bounds.x - 1, bounds.y, bounds.w + 3, bounds.h + 1}, Classic::Text);
}

void DrawButton(Context& cx, Control& c, Painter& p, const ScreenRect& r) {
  const bool down = cx.pressed == &c;
  p.Fill(r, c.backColor);
  ScreenRect face = r;
  // The black outer line takes one pixel on each side, so the face shrinks by 1 and everything
  // placed from `face` moves in with it.
  if (ShowsDefaultFrame(c, cx.focus) || down) {
    p.Frame(r, Rgb(0, 0, 0), Rgb(0, 0, 0));
    face = Inset(r, 1);
  }
  if (down) {
    p.Frame(face, Classic::Shadow, Classic::Shadow);
  } else {
    Raised(p, face, c.backColor);
  }
  // A pressed button moves its picture and caption one pixel right and down, while its edge and
  // the focus dots stay where they are.
  const int shift = down ? 1 : 0;
  ScreenRect inner = Inset(face, 4);
  inner.x += shift;
  inner.y += shift;
  Painter ip = p.Clipped(Inset(face, 2));
  if (c.picture) {
    const int px = inner.x + (inner.w - c.picture->Width()) / 2;
    // With a caption the picture sits at the top and the text gets what remains below. If the
    // inside ends at 60 and a picture 32 high starts at 10, the caption's box starts at 42 and is
    // 60 - 10 - 32 = 18 high.
    const int py = c.caption.empty() ? inner.y + (inner.h - c.picture->Height()) / 2 : inner.y;
    ip.Picture(*c.picture, px, py);
    if (!c.caption.empty())
      inner = {inner.x, py + c.picture->Height(), inner.w, inner.Bottom() - py - c.picture->Height()};
  }
  DrawCaption(cx, ip, c, inner, Align::Center, true, true, c.foreColor);
  if (cx.focus == &c) p.Dotted(Inset(face, 3), Classic::Text);
}

void DrawFrameControl(Context& cx, Control& c, Painter& p, const ScreenRect& r) {
  if (!c.transparent) p.Fill(r, c.backColor);
  const int lh = cx.text.LineHeight(c.font);
  // The upper edge runs through the middle of the caption's line: with a line height of 14 it lies
  // 7 pixels below the control's top.
  const ScreenRect edge{r.x, r.y + lh / 2, r.w, r.h - lh / 2};
  // Two frames one pixel apart, dark and then light, look like an engraved groove. Each is one
  // pixel smaller than `edge`, so that the shifted light one still ends inside it.
  p.Frame({edge.x, edge.y, edge.w - 1, edge.h - 1}, Classic::Shadow, Classic::Shadow);
  p.Frame({edge.x + 1, edge.y + 1, edge.w - 1, edge.h - 1}, Classic::Hilight, Classic::Hilight);
  if (c.caption.empty()) return;
  const Mnemonic m = ParseMnemonic(c.caption);
  const int w = cx.text.Width(c.font, m.text);
  // Breaks the groove behind the caption, leaving two pixels free on either side of the text. It
  // has to come after the frames and before the text.
  p.Fill({r.x + 6, r.y, w + 4, lh}, c.backColor);
  DrawStringState(cx, p, c.font, m.text, r.x + 8, r.y, c.foreColor, c.enabled, m.underline);
}

// What the control paints itself, under its children.
void PaintOwn(Context& cx, Control& c, Painter& p, const ScreenRect& r) {
  switch (c.Kind()) {
    // DrawForm paints a form's own background, so nothing is left to do here.
    case ControlKind::Form: break;
    case ControlKind::Label: DrawLabel(cx, c, p, r); break;
    case ControlKind::PictureBox:
      // The back colour shows only where the picture does not reach.
      if (!c.transparent && !PictureCovers(cx, c, r)) p.Fill(r, c.backColor);
      if (!c.canvas.Empty()) {
        p.Copy(c.canvas, r.x, r.y);
      } else if (c.picture) {
        DrawPicture(cx, p, c.picture, r.x, r.y);
      }
      break;
    case ControlKind::Image:
      if (c.picture) {
        if (c.stretch) {
          p.Stretch(*c.picture, r);
        } else {
          DrawPicture(cx, p, c.picture, r.x, r.y);
        }
      }
      break;
    case ControlKind::Box:
      if (!c.transparent) p.Fill(r, c.backColor);
      if (c.border) p.Frame(r, c.foreColor, c.foreColor);
      break;
    case ControlKind::TextBox: DrawTextBox(cx, c, p, r); break;
    case ControlKind::ListBox: DrawListBox(cx, c, p, r); break;
    case ControlKind::OptionButton:
    case ControlKind::CheckBox: DrawToggle(cx, c, p, r); break;
    case ControlKind::Button: DrawButton(cx, c, p, r); break;
    case ControlKind::Frame: DrawFrameControl(cx, c, p, r); break;
  }
}

void DrawControl(Context& cx, Control& c, const Painter& parent) {
  if (!c.visible) return;
  // The size has to be settled before ControlRect is read, because that rectangle becomes the clip
  // for the label and its children.
  if (c.Kind() == ControlKind::Label && c.autoSize) ApplyAutoSize(cx.text, c);
  const ScreenRect r = ControlRect(c);
  Painter p = parent.Clipped(r);
  if (p.Empty()) return;
  // Where a child paints over the whole of what is being composed, the control's own painting
  // would only be covered: a radar frame over the status panel composes the radar alone.
  if (!ChildCovers(cx, c, p.Clip())) PaintOwn(cx, c, p, r);
  // Children are clipped to this control's visible part. The border of a picture box or image
  // follows them, so that a child reaching the edge does not paint over it.
  DrawChildren(cx, c, p);
  if (c.border && (c.Kind() == ControlKind::PictureBox || c.Kind() == ControlKind::Image)) {
    if (c.Kind() == ControlKind::PictureBox) {
      Sunken(p, r);
    } else {
      p.Frame(r, Classic::Shadow, Classic::Hilight);
    }
  }
}

void DrawCloseBox(Painter& p, const ScreenRect& r) {
  p.Fill(r, Classic::Face);
  Raised(p, r, Classic::Face);
  // A bold X, eight by seven pixels.
  const int x0 = r.x + 4, y0 = r.y + 3;
  for (int i = 0; i < 7; ++i) {
    // Two strokes, each two pixels wide, start at opposite sides and meet in the middle row, where
    // both begin at x0 + 3.
    p.HLine(x0 + i, y0 + i, 2, Classic::Text);
    p.HLine(x0 + 6 - i, y0 + i, 2, Classic::Text);
  }
}

void DrawMenuBar(Context& cx, Painter& p, Form& form, int openIndex) {
  const ScreenRect bar = MenuBarRect(form);
  p.Fill(bar, Classic::Face);
  const auto titles = MenuTitleRects(cx.text, form);
  const Font font = UiFont();
  const int lh = cx.text.LineHeight(font);
  for (std::size_t i = 0; i < form.menus.size(); ++i) {
    const MenuItem& menu = *form.menus[i];
    const ScreenRect& t = titles[i];
    // Titles match the form's menus by index; one that is hidden or has no room is skipped without
    // shifting the others.
    if (!menu.visible || t.Empty()) continue;
    const bool open = static_cast<int>(i) == openIndex;
    if (open) p.Frame(t, Classic::Shadow, Classic::Hilight);
    const Mnemonic m = ParseMnemonic(menu.caption);
    const int d = open ? 1 : 0;
    DrawStringState(cx, p, font, m.text, t.x + 7 + d, t.y + (t.h - lh) / 2 + d, Classic::Text, menu.enabled,
                    m.underline);
  }
}

void DrawForm(Context& cx, Form& form, bool active, int openMenu) {
  const ScreenRect r = FormRect(form);
  // Everything in the window is drawn through this clip, so neither its frame nor its controls can
  // reach outside the window or the area being composed.
  Painter p(cx.screen, r.Intersect(cx.clip));
  if (p.Empty()) return;
  if (form.borderStyle != BorderStyle::None) {
    p.Fill(r, Classic::Face);
    p.Frame(r, Classic::Face, Classic::DarkShadow);
    p.Frame(Inset(r, 1), Classic::Hilight, Classic::Shadow);
  }
  if (form.showCaptionBar) {
    const ScreenRect bar = CaptionBarRect(form);
    const Color left = active ? Classic::CaptionLeft : Classic::InactiveLeft;
    const Color right = active ? Classic::CaptionRight : Classic::InactiveRight;
    // The gradient is worked out from the column's place in the whole bar, so a partial redraw
    // gets the same shades. Dividing by bar.w - 1 makes the last column exactly the right-hand
    // colour.
    for (int i = 0; i < bar.w; ++i) p.VLine(bar.x + i, bar.y, bar.h, Lerp(left, right, i, bar.w - 1));
    const ScreenRect close = CloseBoxRect(form);
    // The title is cut off two pixels before the close box, or at the end of the bar when there is
    // none.
    Painter tp = p.Clipped({bar.x, bar.y, (close.Empty() ? bar.Right() : close.x - 2) - bar.x, bar.h});
    const Font font = UiFont(true);
    DrawString(cx, tp, font, form.caption, bar.x + 4, bar.y + (bar.h - cx.text.LineHeight(font)) / 2,
               active ? Classic::CaptionText : Classic::InactiveCaptionText);
    if (!close.Empty()) DrawCloseBox(p, close);
  }
  if (!form.menus.empty()) DrawMenuBar(cx, p, form, openMenu);
  const ScreenRect client = ClientRect(form);
  Painter cp = p.Clipped(client);
  if (ChildCovers(cx, form, cp.Clip())) {
    // the window's own background would only be covered
  } else if (!form.canvas.Empty()) {
    // The back colour is laid down just where the canvas leaves part of the client area free,
    // which saves painting those pixels twice.
    if (!PictureCovers(cx, form, client)) cp.Fill(client, form.backColor);
    cp.Copy(form.canvas, client.x, client.y);
  } else if (form.picture) {
    if (!PictureCovers(cx, form, client)) cp.Fill(client, form.backColor);
    DrawPicture(cx, cp, form.picture, client.x, client.y);
  } else {
    cp.Fill(client, form.backColor);
  }
  DrawChildren(cx, form, cp);
}

void DrawDropDown(Context& cx, Form& form, int index, int highlight) {
  const DropDownLayout l = LayoutDropDown(cx.text, form, index);
  if (l.box.Empty()) return;
  Painter p(cx.screen, l.box.Intersect(cx.clip));
  if (p.Empty()) return;
  p.Fill(l.box, Classic::Face);
  p.Frame(l.box, Classic::Face, Classic::DarkShadow);
  p.Frame(Inset(l.box, 1), Classic::Hilight, Classic::Shadow);
  const MenuItem& menu = *form.menus[static_cast<std::size_t>(index)];
  const Font font = UiFont();
  const int lh = cx.text.LineHeight(font);
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = *menu.items[i];
    const ScreenRect& r = l.items[i];
    if (r.Empty()) continue;
    if (IsSeparator(item)) {
      p.HLine(r.x + 1, r.y + r.h / 2 - 1, r.w - 2, Classic::Shadow);
      p.HLine(r.x + 1, r.y + r.h / 2, r.w - 2, Classic::Hilight);
      continue;
    }
    const bool lit = static_cast<int>(i) == highlight;
    if (lit) p.Fill(r, Classic::Highlight);
    // A disabled item under the highlight is plain grey on the highlight colour; elsewhere it is
    // embossed. The check mark, caption and shortcut below follow the same choice.
    const Color color = lit ? (item.enabled ? Classic::HighlightText : Classic::GrayText) : Classic::Text;
    const bool embossed = !item.enabled && !lit;
    const int ty = r.y + (r.h - lh) / 2;
    if (item.checked) {
      if (embossed) DrawCheckMark(p, r.x + 7, r.y + 6, Classic::Hilight);
      DrawCheckMark(p, r.x + 6, r.y + 5, embossed ? Classic::GrayText : color);
    }
    const Mnemonic m = ParseMnemonic(item.caption);
    if (embossed) {
      DrawStringState(cx, p, font, m.text, r.x + 20, ty, color, false, m.underline);
    } else {
      DrawString(cx, p, font, m.text, r.x + 20, ty, color, m.underline);
    }
    const std::string shortcut = ShortcutText(item.shortcutKey, item.shortcutShift);
    if (!shortcut.empty()) {
      // Shortcuts end at one common right edge, so each starts at that edge less its own width.
      const int x = l.shortcutRight - cx.text.Width(font, shortcut);
      if (embossed) {
        DrawStringState(cx, p, font, shortcut, x, ty, color, false);
      } else {
        DrawString(cx, p, font, shortcut, x, ty, color);
      }
    }
  }
}

}  // namespace

// Goes from edges to sizes, with right and bottom just past the last pixel: edges 10, 20, 110, 70
// become position 10, 20 with size 100 by 50. ToRect is the exact reverse.
ScreenRect ToScreenRect(const Rect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }
Rect ToRect(const ScreenRect& r) { return {r.x, r.y, r.Right(), r.Bottom()}; }

bool ShowsDefaultFrame(const Control& c, const Control* focus) {
  // The button that answers Enter has a dark outer frame: the focused button, else the default one.
  if (focus && focus->Kind() == ControlKind::Button) return focus == &c;
  // The default button has the frame while some other kind of control in the same form holds the
  // focus. Without a focus no button shows it. The casts are needed because OwnerForm is called on
  // controls that are const here.
  return c.isDefault && focus && const_cast<Control*>(focus)->OwnerForm() == const_cast<Control&>(c).OwnerForm();
}

std::optional<WindowSystem::Tip> WindowSystem::TipNow() {
  // A tooltip once the pointer has rested on a control that has one.
  ToolkitState& kit = Kit();
  // The clock as of the last refresh: composing (also for a test's check) reads no clock of its own.
  if (kit.tipSuppressed || openMenu_.form || mouseCapture_ || refreshTick_ - kit.moveTick < kTooltipDelayMs)
    return std::nullopt;
  Control* hit = nullptr;
  // Searches from the top window down. The first visible one under the pointer decides: if it has
  // no control there the search ends, since windows further down are covered at that point.
  for (auto it = forms_.rbegin(); it != forms_.rend() && !hit; ++it) {
    if (!(*it)->visible || !FormRect(**it).Contains(kit.moveX, kit.moveY)) continue;
    hit = HitTest(**it, kit.moveX, kit.moveY);
    if (!hit) break;
  }
  if (!hit || hit->toolTip.empty()) return std::nullopt;
  const Font font = UiFont();
  const int w = kit.text.Width(font, hit->toolTip) + 8, h = kit.text.LineHeight(font) + 4;
  // Keeps the tip on the screen sideways: one 200 wide with the pointer at 1000 starts at 824. The
  // inner max keeps the limits in order for a tip wider than the screen, which then starts at 0.
  const int x = std::clamp(kit.moveX, 0, std::max(0, kScreenWidth - w));
  int y = kit.moveY + 20;
  // A tip that would pass the bottom goes above the pointer instead. With the pointer at 760 and a
  // height of 17, 797 is too low, so it starts at 739.
  if (y + h > kScreenHeight) y = kit.moveY - h - 4;
  // The tip borrows the control it belongs to, so it should be used at once and not kept.
  return Tip{{x, y, x + w, y + h}, hit};
}

void WindowSystem::Compose(Surface& screen) {
  if (screen.Width() != kScreenWidth || screen.Height() != kScreenHeight) screen.Resize(kScreenWidth, kScreenHeight);
  ComposeRegion(screen, {0, 0, kScreenWidth, kScreenHeight});
  // The text cache's frame ends here, after a whole screen. ComposeRegion does not do this itself,
  // so a caller that composes single areas has to see to it.
  Kit().text.EndFrame();
}

// Repaints one area from the bottom up: windows, then the open menu, then the tooltip, so that the
// later ones lie on top. Drawing is not free of side effects: it may resize labels, correct scroll
// positions and update the tooltip flag. An area outside the screen returns before any of that.
void WindowSystem::ComposeRegion(Surface& screen, const Rect& area) {
  ToolkitState& kit = Kit();
  Form* input = InputForm();
  const ScreenRect clip = ToScreenRect(area).Intersect({0, 0, screen.Width(), screen.Height()});
  if (clip.Empty()) return;
  Context cx{*this, kit, kit.text, screen, input ? input->focus : nullptr, pressed_, clip};
  // Windows below one that covers the whole area are not drawn (nor the black behind them).
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = 0; i < forms_.size(); ++i)
    if (forms_[i]->visible && Covers(FormRect(*forms_[i]), clip)) {
      // The loop goes on after a match so that the topmost covering window wins. The area must lie
      // wholly within that one window; several that cover it together do not count.
      first = i;
      covered = true;
    }
  if (!covered) screen.FillRect(clip.x, clip.y, clip.w, clip.h, 0);
  for (std::size_t i = first; i < forms_.size(); ++i) {
    Form* form = forms_[i];
    if (!form->visible) continue;
    DrawForm(cx, *form, form == input, openMenu_.form == form ? openMenu_.index : -1);
  }
  if (openMenu_.form && openMenu_.form->visible)
    DrawDropDown(cx, *openMenu_.form, openMenu_.index, openMenu_.highlight);

  const auto tip = TipNow();
  // Records whether a tip is due now, even when its box lies outside the area being composed.
  kit.tipShown = tip.has_value();
  if (tip) {
    const ScreenRect box = ToScreenRect(tip->box);
    const Font font = UiFont();
    Painter p(screen, box.Intersect(clip));
    p.Fill(box, Classic::InfoBack);
    p.Frame(box, Rgb(0, 0, 0), Rgb(0, 0, 0));
    DrawString(cx, p, font, tip->control->toolTip, box.x + 4, box.y + 2, Classic::InfoText);
  }
}

}  // namespace bastiron::platform
