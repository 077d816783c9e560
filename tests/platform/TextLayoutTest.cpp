// Line breaking, access letters and shortcut names, measured with a font of fixed-width glyphs.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Toolkit.h"

namespace bastiron::platform {
namespace {

// Every character is 10 pixels wide and lines are 12 high.
class FixedMedia final : public Media {
 public:
  std::shared_ptr<Surface> LoadPicture(const std::string&) override { return nullptr; }
  std::shared_ptr<Surface> LoadPicture(std::span<const unsigned char>) override { return nullptr; }
  // Each call is counted, which lets a test tell text drawn anew from text served by the cache.
  TextImage RenderText(const Font& font, std::string_view text) override {
    ++renders;
    TextImage img;
    img.width = TextWidth(font, text);
    img.height = 12;
    img.ascent = 10;
    // One full-strength byte per pixel. The cast comes first so that the product is computed in
    // size_t, not int.
    img.coverage.assign(static_cast<std::size_t>(img.width) * img.height, 255);
    return img;
  }
  // Width goes by characters, not bytes, so a two-byte accented letter measures 10 pixels like a
  // plain one.
  int TextWidth(const Font&, std::string_view text) override { return 10 * static_cast<int>(CharCount(text)); }
  int LineHeight(const Font&) override { return 12; }
  int SoundLengthMs(const std::string&) override { return 0; }
  int renders = 0;
};

// WrapText reports each line as a start and length in bytes within the text; the pieces are copied
// out here so they can be compared as strings.
std::vector<std::string> Lines(TextCache& cache, std::string_view s, int width, bool breakWords = true) {
  std::vector<std::string> out;
  for (const auto& l : WrapText(cache, Font{}, s, width, breakWords)) out.emplace_back(s.substr(l.start, l.length));
  return out;
}

TEST(TextLayout, WrapsAtBlanksAndLineBreaks) {
  FixedMedia media;
  TextCache cache(media);
  using V = std::vector<std::string>;
  struct Case {
    std::string text;
    int width;
    bool breakWords;
    V lines;
  };
  // Width 0 sets no limit. "one two" measures 70 pixels, so it fits a width of exactly 70 but
  // breaks at 60, and the blank at a break belongs to neither line. Empty text still makes one
  // line, and a line break at the end opens an empty last one. With word breaking on, 30 pixels
  // cut a long word every three characters.
  const Case cases[] = {
      {"", 0, true, {""}},
      {"one two three", 0, true, {"one two three"}},
      {"one two three", 80, true, {"one two", "three"}},
      {"one two three", 70, true, {"one two", "three"}},
      {"one two three", 60, true, {"one", "two", "three"}},
      {"a\r\nb\nc\rd", 0, true, {"a", "b", "c", "d"}},
      {"line\r\n", 100, true, {"line", ""}},
      {"abcdefgh", 30, true, {"abc", "def", "gh"}},
      {"abcdefgh ij", 30, false, {"abcdefgh", "ij"}},  // a long word stays whole
      {"x abcdefgh", 30, false, {"x", "abcdefgh"}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 20, true, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},  // never inside a character
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(cache, c.text, c.width, c.breakWords), c.lines) << c.text;
}

TEST(TextLayout, AccessLettersAndShortcutNames) {
  // The underline is an index into the text after the ampersands are taken out, so E&xit gives 1,
  // and the letter is reported in upper case. Without an access letter they are -1 and 0. A
  // doubled ampersand stands for a literal one, and one at the very end is dropped.
  const struct {
    const char* caption;
    const char* text;
    int underline;
    char letter;
  } mnemonics[] = {
      {"&Game", "Game", 0, 'G'},
      {"E&xit", "Exit", 1, 'X'},
      {"Sound && Music", "Sound & Music", -1, 0},
      {"&New Game...", "New Game...", 0, 'N'},
      {"No letter", "No letter", -1, 0},
      {"Trailing&", "Trailing", -1, 0},
  };
  for (const auto& m : mnemonics) {
    const Mnemonic parsed = ParseMnemonic(m.caption);
    EXPECT_EQ(parsed.text, m.text);
    EXPECT_EQ(parsed.underline, m.underline) << m.caption;
    EXPECT_EQ(parsed.letter, m.letter) << m.caption;
  }
  // Modifier names come in a fixed order, Ctrl before Alt, ahead of the key's name. Key 0 means no
  // shortcut and gives empty text.
  const struct {
    int key, shift;
    const char* text;
  } shortcuts[] = {
      {Key::F1, 0, "F1"},
      {Key::F12, 0, "F12"},
      {'X', ShiftState::Ctrl, "Ctrl+X"},
      {'C', ShiftState::Ctrl, "Ctrl+C"},
      {Key::F5, ShiftState::Shift, "Shift+F5"},
      {Key::Delete, ShiftState::Ctrl | ShiftState::Alt, "Ctrl+Alt+Del"},
      {0, 0, ""},
  };
  for (const auto& s : shortcuts) EXPECT_EQ(ShortcutText(s.key, s.shift), s.text);
}

TEST(TextLayout, RendersEachTextOnceAndAutoSizesLabels) {
  FixedMedia media;
  TextCache cache(media);
  // Six requests in two fonts may cost only two renderings. The cache must therefore tell fonts
  // apart and keep, past EndFrame, what the ending frame used.
  for (int i = 0; i < 3; ++i) {
    cache.Render(Font{}, "Score:");
    cache.Render(Font{"Impact", 14.25}, "Score:");
    cache.EndFrame();
  }
  EXPECT_EQ(media.renders, 2);

  Control label(ControlKind::Label, "LblStart");
  label.autoSize = true;
  // The wider line sets the width, 3 characters at 10 pixels, and two lines of 12 make the height
  // 24.
  label.caption = "GO!\r\nNow";
  ApplyAutoSize(cache, label);
  EXPECT_EQ(label.PixelWidth(), 30);
  EXPECT_EQ(label.PixelHeight(), 24);
  label.wordWrap = true;
  // Control sizes are stored in twips. At 50 pixels even "one two" (70) is too wide, so each word
  // gets its own line and the height becomes 3 times 12.
  label.width = PixelsToTwips(50);
  label.caption = "one two three";
  ApplyAutoSize(cache, label);
  EXPECT_EQ(label.PixelWidth(), 50) << "a word-wrapped label keeps its width";
  EXPECT_EQ(label.PixelHeight(), 36);
}

}  // namespace
}  // namespace bastiron::platform
