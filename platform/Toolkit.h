#pragma once
// Shared pieces of the widget toolkit: measured and cached text, wrapped lines, the
// classic grey 3D palette, and the geometry of forms, menus, scroll bars, text boxes and
// list boxes. The compositor draws with them and the input routing hit-tests with them,
// so what the player clicks is exactly what was drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/Controls.h"
#include "platform/Media.h"
#include "platform/Surface.h"

namespace bastiron::platform {

// The colours of a classic late-90s desktop.
namespace Classic {
// The dialogs' theme: the game's brushed steel for faces and frames, its black-and-green
// display look for text fields, selections and captions.
constexpr Color Face = Rgb(58, 64, 74);
constexpr Color Hilight = Rgb(128, 138, 152);
constexpr Color Shadow = Rgb(30, 34, 40);
constexpr Color DarkShadow = Rgb(8, 10, 12);
constexpr Color Window = Rgb(8, 20, 10);
constexpr Color Highlight = Rgb(0, 128, 0);
constexpr Color HighlightText = Rgb(255, 255, 255);
constexpr Color GrayText = Rgb(124, 130, 138);
constexpr Color InfoBack = Rgb(12, 36, 16);
constexpr Color CaptionLeft = Rgb(0, 72, 8);
constexpr Color CaptionRight = Rgb(24, 150, 48);
constexpr Color InactiveLeft = Rgb(34, 38, 46);
constexpr Color InactiveRight = Rgb(70, 76, 86);
constexpr Color Text = Rgb(226, 232, 238);    // labels, buttons and menus on the face
constexpr Color WindowText = Rgb(0, 255, 0);  // text, check marks and dots in the fields
constexpr Color InfoText = Rgb(0, 255, 0);    // tooltips
constexpr Color CaptionText = Rgb(255, 255, 255);
constexpr Color InactiveCaptionText = Rgb(150, 156, 164);
constexpr Color ControlDefaultBack = Rgb(224, 224, 224);  // a control's backColor unless set
}  // namespace Classic

// The font of captions, menus, message boxes and tooltips.
Font UiFont(bool bold = false);

// A rectangle on the screen, in pixels.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  ScreenRect Intersect(const ScreenRect& o) const;
  bool Empty() const { return w <= 0 || h <= 0; }
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
};

// Rendered text, kept per font and text so that composing 20 times a second stays cheap.
class TextCache {
 public:
  explicit TextCache(Media& media) : media_(media) {}
  const TextImage& Render(const Font& font, std::string_view text);
  int Width(const Font& font, std::string_view text);
  int LineHeight(const Font& font);
  // Called once per composed screen: forgets texts that have not been used for a while.
  void EndFrame();

 private:
  struct Entry {
    TextImage image;
    bool rendered = false;
    int width = -1;
    std::uint64_t lastUsed = 0;
  };
  Entry& Lookup(const Font& font, std::string_view text);
  Media& media_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, int> lineHeights_;
  std::uint64_t frame_ = 0;
};

// One line of a wrapped text: a byte range of the original text, without its line break.
struct TextLine {
  std::size_t start = 0;
  std::size_t length = 0;
};
// Splits text at CR LF, LF or a lone CR, and, when wrapWidth > 0, at blanks so that no
// line is wider than wrapWidth. A word wider than that is broken between characters when
// `breakWords` is set, else it stands alone on its line (and is clipped where it is drawn).
std::vector<TextLine> WrapText(TextCache& text, const Font& font, std::string_view s, int wrapWidth,
                               bool breakWords = true);

// A caption with an access letter: "&Game" shows "Game" with the G underlined; "&&" is a plain "&".
struct Mnemonic {
  std::string text;    // what is shown
  int underline = -1;  // byte offset in `text` of the underlined character, -1 for none
  char letter = 0;     // the access letter in upper case, 0 for none
};
Mnemonic ParseMnemonic(std::string_view caption);
// "F2", "Ctrl+X", "Shift+F5": the text shown beside a menu item for its shortcut.
std::string ShortcutText(int key, int shift);

// UTF-8 helpers for text editing: the byte offset of the character before/after `pos`,
// and the number of characters.
std::size_t PrevChar(std::string_view s, std::size_t pos);
std::size_t NextChar(std::string_view s, std::size_t pos);
std::size_t CharCount(std::string_view s);

// --- geometry of forms and controls (screen pixels) ---
ScreenRect ControlRect(const Control& control);
ScreenRect FormRect(const Form& form);
ScreenRect CaptionBarRect(const Form& form);
ScreenRect CloseBoxRect(const Form& form);  // empty when the form has no control box
ScreenRect MenuBarRect(const Form& form);   // empty when the form has no menus
ScreenRect ClientRect(const Form& form);

// --- menus ---
constexpr int kMenuItemHeight = 18;
constexpr int kMenuSeparatorHeight = 8;
// The rectangles of the menu titles in the menu bar (empty for invisible menus).
std::vector<ScreenRect> MenuTitleRects(TextCache& text, const Form& form);
struct DropDownLayout {
  ScreenRect box;
  std::vector<ScreenRect> items;  // per item of the menu; empty for invisible items
  int shortcutRight = 0;          // right edge of the shortcut texts
};
DropDownLayout LayoutDropDown(TextCache& text, const Form& form, int menuIndex);
bool IsSeparator(const MenuItem& item);
bool CanRun(const MenuItem& item);  // visible, enabled and not a separator

// --- scroll bars (vertical) ---
constexpr int kScrollBarWidth = 16;
struct ScrollBarLayout {
  ScreenRect bar, up, down, track, thumb;
  bool active = false;  // there is something to scroll
};
// `total` lines, `visible` of them shown, the first shown is `top`.
ScrollBarLayout LayoutScrollBar(const ScreenRect& bar, int total, int visible, int top);

// --- text boxes ---
struct TextBoxLayout {
  ScreenRect field;  // the whole box
  ScreenRect text;   // where text stands
  bool hasScrollBar = false;
  ScrollBarLayout scroll;
  std::vector<TextLine> lines;
  int lineHeight = 0;
  int visibleLines = 1;
  int offsetX = 0;  // single-line boxes: x of the text's start relative to text.x
};
TextBoxLayout LayoutTextBox(TextCache& text, const Control& box);
int CaretLine(const TextBoxLayout& layout, std::size_t caret);
// The caret position (a byte offset) nearest to a screen point inside the box.
std::size_t CaretFromPoint(TextCache& text, const Control& box, const TextBoxLayout& layout, int x, int y);
// Screen position of the caret's top.
void CaretPoint(TextCache& text, const Control& box, const TextBoxLayout& layout, int& x, int& y);
// Scrolls a multi-line box so that the caret's line is in view.
void ScrollCaretIntoView(TextBoxLayout& layout, Control& box);
// The selected text of a box as a byte range [from, to) within its caption; empty (from == to)
// when nothing is selected. Ends that lie outside the text are held to it.
struct TextRange {
  std::size_t from = 0, to = 0;
  bool Empty() const { return from == to; }
};
TextRange Selection(const Control& box);
// Moves a text box's caret; with `extend` the selection's other end stays where it was, else
// the selection is dropped.
void PlaceCaret(Control& box, std::size_t pos, bool extend);

// --- list boxes ---
struct ListBoxLayout {
  ScreenRect field, inner;
  int itemHeight = 0;
  int visibleItems = 1;
  bool hasScrollBar = false;
  ScrollBarLayout scroll;
};
ListBoxLayout LayoutListBox(TextCache& text, const Control& list);

// Labels that size themselves to their text: sets width (unless word-wrapped) and height.
void ApplyAutoSize(TextCache& text, Control& label);

// A control takes input only while it and every parent up to its window are visible and enabled.
bool Live(const Control& c);

// Whether a button shows the dark outer frame of the one that answers Enter: the focused
// button, else the default button of the form that has the focus.
bool ShowsDefaultFrame(const Control& button, const Control* focus);

ScreenRect ToScreenRect(const Rect& r);
Rect ToRect(const ScreenRect& r);

// The field colour of a text or list box: white unless the game gave it a colour of its own.
Color FieldColor(const Control& control);

constexpr std::uint32_t kTooltipDelayMs = 600;
constexpr std::uint32_t kDoubleClickMs = 500;

}  // namespace bastiron::platform
