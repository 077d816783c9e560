/*
 * Turns the state of forms and controls into screen geometry: text is measured through TextCache,
 * split into byte ranges by WrapText, and the layout functions build rectangles and line lists
 * from those measurements. A layout is a snapshot, so it has to be made again once the control's
 * caption, caret, size or scroll position changes. The caret functions take such a layout together
 * with the box it was made from and convert between byte offsets and screen points. TextCache is
 * the state that the measuring functions share; its EndFrame advances the clock by which old
 * entries are dropped, and may end the life of references that Render returned.
 */
#include "platform/Toolkit.h"

#include <algorithm>
#include <cctype>

#include "platform/Input.h"

namespace bastiron::platform {

Font UiFont(bool bold) {
  Font f;
  f.face = "Tahoma";
  f.size = 8.25;
  f.bold = bold;
  return f;
}

// Rectangles that don't meet give a size of zero instead of a negative one: x 0, w 10 against x
// 20, w 5 gives l = 20 and r = 10, so w becomes 0 and Empty() holds.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  const int l = std::max(x, o.x), t = std::max(y, o.y);
  const int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

// ---------------------------------------------------------------- text cache

namespace {
// Builds the font's part of the cache keys. The size goes in as rounded hundredths (8.25 becomes
// 825), so sizes that differ by less than that can share an entry. Any new font property that
// changes how text looks or measures must be added here, or different fonts would share cached
// results.
std::string FontKey(const Font& font) {
  std::string key = font.face;
  key += '\x1f';
  key += std::to_string(static_cast<int>(font.size * 100 + 0.5));
  key += font.bold ? 'B' : '-';
  key += font.italic ? 'I' : '-';
  key += font.underline ? 'U' : '-';
  return key;
}
}  // namespace

// Finds or creates the entry and stamps it with the current frame, which is what keeps it alive in
// EndFrame. Adding further entries to an unordered_map doesn't move existing ones, so the
// reference holds until EndFrame erases the entry.
TextCache::Entry& TextCache::Lookup(const Font& font, std::string_view text) {
  std::string key = FontKey(font);
  key += '\x1f';
  key += text;
  Entry& e = entries_[std::move(key)];
  e.lastUsed = frame_;
  return e;
}

// The image is made on first use only. Image and width are filled independently, so text that is
// merely measured is not rendered.
const TextImage& TextCache::Render(const Font& font, std::string_view text) {
  Entry& e = Lookup(font, text);
  if (!e.rendered) {
    e.image = media_.RenderText(font, text);
    e.rendered = true;
  }
  return e.image;
}

int TextCache::Width(const Font& font, std::string_view text) {
  if (text.empty()) return 0;
  Entry& e = Lookup(font, text);
  // -1 marks a width not measured yet; 0 is a valid result.
  if (e.width < 0) e.width = media_.TextWidth(font, text);
  return e.width;
}

int TextCache::LineHeight(const Font& font) {
  const std::string key = FontKey(font);
  auto it = lineHeights_.find(key);
  // At least 1, because LayoutTextBox, LayoutListBox and CaretFromPoint divide by the line height.
  if (it == lineHeights_.end()) it = lineHeights_.emplace(key, std::max(1, media_.LineHeight(font))).first;
  return it->second;
}

void TextCache::EndFrame() {
  ++frame_;
  // Past a couple of thousand texts, those unused for about five seconds of frames go.
  constexpr std::size_t kSoftLimit = 2048;
  // The frame number is unsigned, so subtracting during the first 100 frames would wrap round to a
  // huge value and make every entry look old.
  const std::uint64_t oldest = frame_ > 100 ? frame_ - 100 : 0;
  if (entries_.size() <= kSoftLimit) return;
  std::erase_if(entries_, [oldest](const auto& kv) { return kv.second.lastUsed < oldest; });
  // If over 8192 texts were all used recently, age can't thin them out, so the whole cache is
  // emptied and refills on demand.
  if (entries_.size() > 4 * kSoftLimit) entries_.clear();
}

// ---------------------------------------------------------------- text helpers

std::size_t PrevChar(std::string_view s, std::size_t pos) {
  pos = std::min(pos, s.size());
  if (pos == 0) return 0;
  // A CR LF pair counts as one character.
  if (pos >= 2 && s[pos - 1] == '\n' && s[pos - 2] == '\r') return pos - 2;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: from the end of a
  // one-byte character followed by a two-byte one, 3 goes to 2 and then to 1.
  --pos;
  while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
  return pos;
}

// Moves forward by at least one byte unless already at the end, which is what lets the loops in
// WrapText and CaretFromPoint finish.
std::size_t NextChar(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') return pos + 2;
  ++pos;
  while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

// Counts the bytes that start a character. CR LF counts as two here, though PrevChar and NextChar
// step over the pair at once.
std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The result has at least one line, even for empty text, and the caret functions index into it
// relying on that. Lines come in ascending order of start, which CaretLine needs.
std::vector<TextLine> WrapText(TextCache& text, const Font& font, std::string_view s, int wrapWidth, bool breakWords) {
  std::vector<TextLine> lines;
  std::size_t ps = 0;
  for (;;) {
    std::size_t pe = ps;
    while (pe < s.size() && s[pe] != '\r' && s[pe] != '\n') ++pe;
    if (wrapWidth <= 0 || text.Width(font, s.substr(ps, pe - ps)) <= wrapWidth) {
      lines.push_back({ps, pe - ps});
    } else {
      std::size_t start = ps;
      while (start < pe) {
        if (text.Width(font, s.substr(start, pe - start)) <= wrapWidth) {
          lines.push_back({start, pe - start});
          break;
        }
        // The last blank before which the line still fits.
        std::size_t best = std::string_view::npos;
        // Starting one past the line's start keeps a leading blank from producing an empty line.
        // If five equally wide characters fit, "aa bb cc" has fitting blanks at 2 and 5, so the
        // lines are {0, 5} and {6, 2}.
        for (std::size_t pos = start + 1; pos < pe; ++pos) {
          if (s[pos] != ' ') continue;
          if (text.Width(font, s.substr(start, pos - start)) > wrapWidth) break;
          best = pos;
        }
        if (best == std::string_view::npos && !breakWords) {
          // Keep the word whole: the line runs to the next blank.
          best = s.find(' ', start + 1);
          // The search ran over the whole text, so a blank found beyond this paragraph is held to
          // the paragraph's end.
          if (best == std::string_view::npos || best > pe) best = pe;
        }
        if (best != std::string_view::npos) {
          lines.push_back({start, best - start});
          // The blank at the break belongs to neither line. A caret standing on it still counts as
          // the end of the earlier line, because the next line starts one byte later.
          start = best + 1;
          if (best == pe) break;
        } else {
          // One word wider than the line: break it between characters (at least one per line).
          std::size_t end = NextChar(s, start);
          while (end < pe) {
            const std::size_t next = NextChar(s, end);
            if (text.Width(font, s.substr(start, next - start)) > wrapWidth) break;
            end = next;
          }
          lines.push_back({start, end - start});
          start = end;
          // A blank right after a forced break is dropped too, so that the next line doesn't begin
          // with it.
          if (start < pe && s[start] == ' ') ++start;
        }
      }
    }
    if (pe >= s.size()) break;
    // Text that ends in a line break goes round once more and gets an empty last line, where the
    // caret can stand: "ab" with CR LF gives {0, 2} and {4, 0}.
    ps = pe + ((s[pe] == '\r' && pe + 1 < s.size() && s[pe + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// Only the first single "&" sets the access letter; later ones are just removed, as is one at the
// very end. The offset counts bytes of the shown text, not of the caption: "R&&D &x" becomes "R&D
// x" with underline 4 and letter 'X'.
Mnemonic ParseMnemonic(std::string_view caption) {
  Mnemonic m;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      m.text += caption[i];
      continue;
    }
    if (i + 1 >= caption.size()) break;
    if (caption[i + 1] == '&') {
      m.text += '&';
    } else if (m.underline < 0) {
      m.underline = static_cast<int>(m.text.size());
      // The cast is needed because toupper is undefined for negative char values, which UTF-8
      // bytes can be where char is signed.
      m.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
      m.text += caption[i + 1];
    } else {
      m.text += caption[i + 1];
    }
    ++i;
  }
  return m;
}

std::string ShortcutText(int key, int shift) {
  std::string name;
  if (key >= Key::F1 && key <= Key::F12) {
    name = "F" + std::to_string(key - Key::F1 + 1);
  } else if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name = std::string(1, static_cast<char>(key));
  } else {
    switch (key) {
      case Key::Delete: name = "Del"; break;
      case Key::Insert: name = "Ins"; break;
      case Key::Back: name = "Bksp"; break;
      case Key::Return: name = "Enter"; break;
      case Key::Escape: name = "Esc"; break;
      case Key::Space: name = "Space"; break;
      case Key::Tab: name = "Tab"; break;
      case Key::Home: name = "Home"; break;
      case Key::End: name = "End"; break;
      case Key::PageUp: name = "PgUp"; break;
      case Key::PageDown: name = "PgDn"; break;
      case Key::Left: name = "Left"; break;
      case Key::Right: name = "Right"; break;
      case Key::Up: name = "Up"; break;
      case Key::Down: name = "Down"; break;
      // A key without a name gives an empty text even when modifiers are set, so no bare "Ctrl+"
      // appears.
      default: return "";
    }
  }
  std::string prefix;
  if (shift & ShiftState::Ctrl) prefix += "Ctrl+";
  if (shift & ShiftState::Shift) prefix += "Shift+";
  if (shift & ShiftState::Alt) prefix += "Alt+";
  return prefix + name;
}

// ---------------------------------------------------------------- forms and controls

ScreenRect ControlRect(const Control& control) {
  return {control.ScreenX(), control.ScreenY(), control.PixelWidth(), control.PixelHeight()};
}

bool Live(const Control& c) {
  for (const Control* p = &c; p; p = p->Parent())
    if (!p->visible || !p->enabled) return false;
  return true;
}

ScreenRect FormRect(const Form& form) { return ControlRect(form); }

ScreenRect CaptionBarRect(const Form& form) {
  if (!form.showCaptionBar) return {};
  const ScreenRect r = FormRect(form);
  const int side = form.NonClientSide();
  return {r.x + side, r.y + side, r.w - 2 * side, Form::kCaptionBarHeight};
}

ScreenRect CloseBoxRect(const Form& form) {
  if (!form.controlBox || !form.showCaptionBar) return {};
  const ScreenRect bar = CaptionBarRect(form);
  return {bar.Right() - 2 - 16, bar.y + 2, 16, 14};
}

ScreenRect MenuBarRect(const Form& form) {
  if (form.menus.empty()) return {};
  const ScreenRect r = FormRect(form);
  const int side = form.NonClientSide();
  return {r.x + side, r.y + side + (form.showCaptionBar ? Form::kCaptionBarHeight : 0), r.w - 2 * side,
          Form::kMenuBarHeight};
}

// NonClientTop covers everything above the client area, so the side border comes off the height
// just once, for the bottom edge.
ScreenRect ClientRect(const Form& form) {
  const ScreenRect r = FormRect(form);
  const int side = form.NonClientSide(), top = form.NonClientTop();
  return {r.x + side, r.y + top, r.w - 2 * side, r.h - top - side};
}

// The default back colour doubles as the mark for "not set", so a control given exactly that grey
// also gets Classic::Window.
Color FieldColor(const Control& control) {
  return control.backColor == Classic::ControlDefaultBack ? Classic::Window : control.backColor;
}

// ---------------------------------------------------------------- menus

bool IsSeparator(const MenuItem& item) { return item.caption == "-"; }

bool CanRun(const MenuItem& item) { return item.visible && item.enabled && !IsSeparator(item); }

std::vector<ScreenRect> MenuTitleRects(TextCache& text, const Form& form) {
  std::vector<ScreenRect> rects;
  const ScreenRect bar = MenuBarRect(form);
  int x = bar.x + 1;
  for (const auto& menu : form.menus) {
    if (!menu->visible) {
      // An empty rectangle holds the place of a hidden menu, so that indexes match form.menus;
      // LayoutDropDown looks up its title that way.
      rects.push_back({});
      continue;
    }
    const int w = text.Width(UiFont(), ParseMnemonic(menu->caption).text) + 14;
    rects.push_back({x, bar.y + 1, w, bar.h - 2});
    x += w;
  }
  return rects;
}

DropDownLayout LayoutDropDown(TextCache& text, const Form& form, int menuIndex) {
  DropDownLayout out;
  if (menuIndex < 0 || menuIndex >= static_cast<int>(form.menus.size())) return out;
  const MenuItem& menu = *form.menus[static_cast<std::size_t>(menuIndex)];
  const ScreenRect title = MenuTitleRects(text, form)[static_cast<std::size_t>(menuIndex)];
  const Font font = UiFont();
  // The first pass measures the visible items, since the box's width and height must be known
  // before the second pass can place the rows.
  int captionW = 0, shortcutW = 0, height = 0;
  for (const auto& item : menu.items) {
    if (!item->visible) continue;
    if (IsSeparator(*item)) {
      height += kMenuSeparatorHeight;
      continue;
    }
    height += kMenuItemHeight;
    captionW = std::max(captionW, text.Width(font, ParseMnemonic(item->caption).text));
    shortcutW = std::max(shortcutW, text.Width(font, ShortcutText(item->shortcutKey, item->shortcutShift)));
  }
  // The gap exists only if some item has a shortcut. Captions of 60 and shortcuts of 30 pixels
  // give 20 + 60 + 24 + 30 + 18 = 152, plus 6 for the borders, so 158.
  const int border = 3, checkColumn = 20, gap = shortcutW > 0 ? 24 : 0, rightPad = 18;
  const int w = std::max(80, checkColumn + captionW + gap + shortcutW + rightPad) + 2 * border;
  int x = title.x;
  // A menu that would run off the right edge is moved left, but not past the screen's left edge.
  if (x + w > kScreenWidth) x = std::max(0, kScreenWidth - w);
  out.box = {x, MenuBarRect(form).Bottom(), w, height + 2 * border};
  int y = out.box.y + border;
  for (const auto& item : menu.items) {
    if (!item->visible) {
      out.items.push_back({});
      continue;
    }
    const int h = IsSeparator(*item) ? kMenuSeparatorHeight : kMenuItemHeight;
    out.items.push_back({x + border, y, w - 2 * border, h});
    y += h;
  }
  out.shortcutRight = out.box.Right() - border - rightPad + 4;
  return out;
}

// ---------------------------------------------------------------- scroll bars

ScrollBarLayout LayoutScrollBar(const ScreenRect& bar, int total, int visible, int top) {
  ScrollBarLayout s;
  s.bar = bar;
  // On a bar too short for two full arrows they share its height, so they don't overlap: a height
  // of 20 gives two of 10 and no track.
  const int arrow = std::min(kScrollBarWidth, bar.h / 2);
  s.up = {bar.x, bar.y, bar.w, arrow};
  s.down = {bar.x, bar.Bottom() - arrow, bar.w, arrow};
  s.track = {bar.x, bar.y + arrow, bar.w, bar.h - 2 * arrow};
  s.active = total > visible && visible > 0;
  // A track under 8 pixels gets no thumb, which also keeps the bounds of the clamp below in order.
  if (s.active && s.track.h >= 8) {
    const int len = std::clamp(s.track.h * visible / total, 8, s.track.h);
    const int range = total - visible;
    // The range is above zero because active means total > visible. With a track of 100, 50 lines,
    // 10 visible and top 20, the thumb is 20 long and starts 80 * 20 / 40 = 40 pixels down; top 40
    // puts it flush with the track's end.
    const int pos = s.track.y + (s.track.h - len) * std::clamp(top, 0, range) / range;
    s.thumb = {bar.x, pos, bar.w, len};
  }
  return s;
}

// ---------------------------------------------------------------- text boxes

namespace {
// How far a line of a multi-line box is shifted for its alignment. CaretFromPoint and CaretPoint
// both use it, so a click and the caret it places agree.
int LineOffset(TextCache& text, const Control& box, const TextBoxLayout& layout, const TextLine& line) {
  if (box.alignment == Align::Left) return 0;
  const int w = text.Width(box.font, std::string_view(box.caption).substr(line.start, line.length));
  return box.alignment == Align::Right ? layout.text.w - w : (layout.text.w - w) / 2;
}
}  // namespace

TextBoxLayout LayoutTextBox(TextCache& text, const Control& box) {
  TextBoxLayout l;
  l.field = ControlRect(box);
  l.hasScrollBar = box.multiLine && box.scrollBars;
  const int sb = l.hasScrollBar ? kScrollBarWidth : 0;
  // The scroll bar's width comes off before wrapping, so lines don't run beneath it. The minimum
  // of 1 matters as well: WrapText takes a width of 0 as "don't wrap".
  l.text = {l.field.x + 4, l.field.y + 3, std::max(1, l.field.w - 8 - sb), std::max(1, l.field.h - 6)};
  l.lineHeight = text.LineHeight(box.font);
  l.visibleLines = std::max(1, l.text.h / l.lineHeight);
  const std::string_view s = box.caption;
  if (box.multiLine) {
    l.lines = WrapText(text, box.font, s, l.text.w);
  } else {
    l.lines = {{0, s.size()}};
    const int textW = text.Width(box.font, s);
    const std::size_t caret = std::min<std::size_t>(static_cast<std::size_t>(std::max(box.selStart, 0)), s.size());
    const int caretX = text.Width(box.font, s.substr(0, caret));
    if (textW < l.text.w) {
      l.offsetX = box.alignment == Align::Left    ? 0
                  : box.alignment == Align::Right ? l.text.w - textW - 1
                                                  : (l.text.w - textW) / 2;
    } else if (caretX > l.text.w - 2) {
      // Text too wide for the box slides left until the caret is 2 pixels inside the right edge: a
      // width of 100 with the caret at 150 gives 98 - 150 = -52. While the caret is nearer the
      // start, the offset stays 0.
      l.offsetX = l.text.w - 2 - caretX;
    }
  }
  if (l.hasScrollBar) {
    const ScreenRect bar{l.field.Right() - 2 - sb, l.field.y + 2, sb, l.field.h - 4};
    l.scroll = LayoutScrollBar(bar, static_cast<int>(l.lines.size()), l.visibleLines, box.scrollTop);
  }
  return l;
}

// The last line that starts at or before the caret wins, so where a long word was split, a caret
// at the split belongs to the later line.
int CaretLine(const TextBoxLayout& layout, std::size_t caret) {
  int line = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i)
    if (layout.lines[i].start <= caret) line = static_cast<int>(i);
  return line;
}

std::size_t CaretFromPoint(TextCache& text, const Control& box, const TextBoxLayout& layout, int x, int y) {
  const std::string_view s = box.caption;
  int index = 0;
  if (box.multiLine) {
    // A point above the text needs its own case, since integer division rounds toward zero and
    // would give row 0. Row -1 reaches the line just above the visible ones.
    const int row = y < layout.text.y ? -1 : (y - layout.text.y) / layout.lineHeight;
    index = std::clamp(box.scrollTop + row, 0, static_cast<int>(layout.lines.size()) - 1);
  }
  const TextLine& line = layout.lines[static_cast<std::size_t>(index)];
  const int origin = layout.text.x + (box.multiLine ? LineOffset(text, box, layout, line) : layout.offsetX);
  std::size_t best = line.start;
  int bestDist = std::abs(x - origin);
  for (std::size_t pos = line.start; pos < line.start + line.length;) {
    pos = NextChar(s, pos);
    const int dist = std::abs(x - origin - text.Width(box.font, s.substr(line.start, pos - line.start)));
    // A tie keeps the earlier position: on a character 10 pixels wide, a click at 5 lands before
    // it and one at 6 after it.
    if (dist < bestDist) {
      bestDist = dist;
      best = pos;
    }
  }
  return best;
}

void CaretPoint(TextCache& text, const Control& box, const TextBoxLayout& layout, int& x, int& y) {
  const std::string_view s = box.caption;
  const std::size_t caret = std::min<std::size_t>(static_cast<std::size_t>(std::max(box.selStart, 0)), s.size());
  const int index = CaretLine(layout, caret);
  const TextLine& line = layout.lines[static_cast<std::size_t>(index)];
  // A caret on a dropped blank or inside a line break lies past the line's range and is shown at
  // the line's end.
  const std::size_t upto = std::min(caret, line.start + line.length);
  const int origin = box.multiLine ? LineOffset(text, box, layout, line) : layout.offsetX;
  x = layout.text.x + origin + text.Width(box.font, s.substr(line.start, upto - line.start));
  y = layout.text.y + (box.multiLine ? (index - box.scrollTop) * layout.lineHeight : 0);
}

void ScrollCaretIntoView(TextBoxLayout& layout, Control& box) {
  if (!box.multiLine) return;
  const int line = CaretLine(layout, static_cast<std::size_t>(std::max(box.selStart, 0)));
  if (line < box.scrollTop) box.scrollTop = line;
  if (line >= box.scrollTop + layout.visibleLines) box.scrollTop = line - layout.visibleLines + 1;
  // Also pulls the position back when the text has become shorter. Only the box changes here; the
  // thumb in `layout` keeps its place until the next LayoutTextBox.
  box.scrollTop =
      std::clamp(box.scrollTop, 0, std::max(0, static_cast<int>(layout.lines.size()) - layout.visibleLines));
}

// selStart is the caret and selLength the signed distance to the other end, so 8 and -5 select [3,
// 8). The sum is done in long long so that it can't overflow an int.
TextRange Selection(const Control& box) {
  const long long size = static_cast<long long>(box.caption.size());
  const long long caret = std::clamp<long long>(box.selStart, 0, size);
  const long long other = std::clamp<long long>(caret + box.selLength, 0, size);
  return {static_cast<std::size_t>(std::min(caret, other)), static_cast<std::size_t>(std::max(caret, other))};
}

void PlaceCaret(Control& box, std::size_t pos, bool extend) {
  // The fixed end has to be worked out before selStart changes. Extending from caret 8 with length
  // -5 to position 10 keeps the end at 3 and gives length -7.
  const int anchor = box.selStart + box.selLength;
  box.selStart = static_cast<int>(pos);
  box.selLength = extend ? anchor - box.selStart : 0;
}

// ---------------------------------------------------------------- list boxes

ListBoxLayout LayoutListBox(TextCache& text, const Control& list) {
  ListBoxLayout l;
  l.field = ControlRect(list);
  l.inner = {l.field.x + 2, l.field.y + 2, std::max(0, l.field.w - 4), std::max(0, l.field.h - 4)};
  l.itemHeight = text.LineHeight(list.font);
  l.visibleItems = std::max(1, l.inner.h / l.itemHeight);
  l.hasScrollBar = static_cast<int>(list.items.size()) > l.visibleItems;
  if (l.hasScrollBar) {
    // The inner area shrinks first, so that its new right edge is where the bar begins. The bar
    // takes width only, so visibleItems stays right.
    l.inner.w -= kScrollBarWidth;
    const ScreenRect bar{l.inner.Right(), l.inner.y, kScrollBarWidth, l.inner.h};
    l.scroll = LayoutScrollBar(bar, static_cast<int>(list.items.size()), l.visibleItems, list.scrollTop);
  }
  return l;
}

// ---------------------------------------------------------------- labels

void ApplyAutoSize(TextCache& text, Control& label) {
  if (!label.autoSize || label.Kind() != ControlKind::Label) return;
  // A width of 0 leaves only the text's own line breaks. Empty text still yields one line, so the
  // label stays one line high.
  const auto lines = WrapText(text, label.font, label.caption, label.wordWrap ? label.PixelWidth() : 0);
  if (!label.wordWrap) {
    int w = 0;
    for (const auto& line : lines)
      w = std::max(w, text.Width(label.font, std::string_view(label.caption).substr(line.start, line.length)));
    label.width = PixelsToTwips(w);
  }
  label.height = PixelsToTwips(static_cast<int>(lines.size()) * text.LineHeight(label.font));
}

}  // namespace bastiron::platform
