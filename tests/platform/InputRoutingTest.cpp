// How keys, characters and clicks reach windows, menus and controls.
#include "tests/platform/ToolkitFixture.h"

namespace bastiron::platform::testing {
namespace {

using Events = std::vector<std::string>;

// A dialog on show whose controls cover the cases the tab order must handle: ordinary stops, a
// disabled and a hidden control, a label, an option group and a box inside a frame. Watched
// controls write lines such as "CmdGo.Click" to the shared log, which the tests compare with the
// expected order of events.
class FocusTest : public ToolkitTest {
 protected:
  FocusTest() {
    // Tab order by tabIndex, whatever the order of creation.
    name = Add(dialog, ControlKind::TextBox, "TxtName", 10, 10, 150, 20);
    // Created first but third in the tab order, so following the order of creation would fail the
    // tests.
    name->tabIndex = 2;
    go = Add(dialog, ControlKind::Button, "CmdGo", 10, 200, 80, 24, "&Go");
    go->tabIndex = 0;
    // Return presses this button when the focus is on a control that does not answer the key
    // itself.
    go->isDefault = true;
    skip = Add(dialog, ControlKind::CheckBox, "ChSkip", 10, 40, 150, 20, "&Skip");
    skip->tabIndex = 1;
    Control* off = Add(dialog, ControlKind::Button, "CmdOff", 100, 200, 80, 24, "Off");
    off->tabIndex = 3;
    // A disabled control keeps its place in the order but is passed over, as is the hidden one
    // below.
    off->enabled = false;
    Control* hidden = Add(dialog, ControlKind::TextBox, "TxtHidden", 10, 70, 50, 20);
    hidden->tabIndex = 4;
    hidden->visible = false;
    Add(dialog, ControlKind::Label, "LblNote", 10, 100, 50, 20, "Note")->tabIndex = 5;
    optA = Add(dialog, ControlKind::OptionButton, "OptA", 200, 10, 100, 20, "A");
    optA->tabIndex = 6;
    optB = Add(dialog, ControlKind::OptionButton, "OptB", 200, 30, 100, 20, "B");
    optB->tabIndex = 7;
    // The chosen option is the one stop of its group: Tab passes optA, although its index is
    // lower.
    optB->value = -1;
    Control* frame = Add(dialog, ControlKind::Frame, "FraKeys", 200, 60, 150, 60, "Keys");
    frame->tabIndex = 8;
    // The frame itself is no stop, but a control inside it takes its turn by its own index, 9,
    // among those of the dialog.
    inFrame = Add(*frame, ControlKind::TextBox, "TxtKey", 10, 20, 40, 20);
    inFrame->tabIndex = 9;
    cancel = Add(dialog, ControlKind::Button, "CmdCancel", 200, 200, 80, 24, "Cancel");
    cancel->tabIndex = 10;
    cancel->isCancel = true;
    for (Control* c : {name, go, skip, optA, optB, inFrame, cancel}) Watch(c);
    // Shown last, because showing picks the first stop and needs the finished order.
    ws.Show(dialog);
  }
  Control *name, *go, *skip, *optA, *optB, *inFrame, *cancel;
};

TEST_F(FocusTest, TabVisitsFocusableControlsInTabOrder) {
  ASSERT_EQ(ws.Focused(), go) << "showing a window focuses its first stop";
  // From index 0 the walk goes to 1 and 2, passes 3 (disabled), 4 (hidden), 5 (label) and 6
  // (option not chosen), stops at 7, passes the frame at 8, stops at 9 and 10, and wraps round to
  // 0.
  const std::vector<Control*> forward = {skip, name, optB, inFrame, cancel, go};
  for (Control* expected : forward) {
    Key(Key::Tab);
    EXPECT_EQ(ws.Focused(), expected) << expected->Name();
  }
  // Starts from the button the forward walk ended on, so the first step back wraps from the lowest
  // index to the highest.
  const std::vector<Control*> backward = {cancel, inFrame, optB, name};
  for (Control* expected : backward) {
    Key(Key::Tab, ShiftState::Shift);
    EXPECT_EQ(ws.Focused(), expected) << expected->Name();
  }
}

TEST_F(FocusTest, FocusMovesFireLostThenGot) {
  Key(Key::Tab);
  // The log was not cleared beforehand, so this also shows that the focus given by Show left no
  // entry.
  EXPECT_EQ(log, (Events{"CmdGo.LostFocus", "ChSkip.GotFocus"}));
  log.clear();
  Click(*name);
  // The focus has moved completely before the click is reported, so a click handler finds its own
  // control focused.
  EXPECT_EQ(log, (Events{"ChSkip.LostFocus", "TxtName.GotFocus", "TxtName.Click"}));
}

TEST_F(FocusTest, ReturnAndEscapePressTheDefaultAndCancelButtons) {
  struct Case {
    Control* focus;
    int key;
    Events events;
  };
  const Case cases[] = {
      {name, Key::Return, {"CmdGo.Click"}},       {skip, Key::Return, {"CmdGo.Click"}},
      {cancel, Key::Return, {"CmdCancel.Click"}},  // a focused button answers Return itself
      {name, Key::Escape, {"CmdCancel.Click"}},   {go, Key::Space, {"CmdGo.Click"}},
      {skip, Key::Space, {"ChSkip.Click"}},
  };
  for (const auto& c : cases) {
    // Focus changes are logged too, so the log is cleared after this call and before the key.
    ws.SetFocus(*c.focus);
    log.clear();
    Key(c.key);
    EXPECT_EQ(log, c.events) << c.focus->Name() << " key " << c.key;
  }
  // Space ticked the box; Return, pressed on it earlier, went to the default button and left it
  // alone.
  EXPECT_EQ(skip->value, 1);
}

// Return arrives as a key and then as a character. The key presses the button, whose handler moves
// the focus to the text box in between, and the character 13 must not land there.
TEST_F(FocusTest, TheCharacterOfAKeyThatPressedAButtonGoesNoFurther) {
  std::vector<int> typed;
  name->onKeyPress = [&](int& ch) { typed.push_back(ch); };
  ws.SetFocus(*name);
  go->onClick = [&] { ws.SetFocus(*name); };
  Key(Key::Return);
  Key('A');
  // Just the later letter arrives, in lower case since Shift is not held.
  EXPECT_EQ(typed, (std::vector<int>{'a'}));
  EXPECT_EQ(name->caption, "a");
}

// In a multi-line box Return belongs to the text, so the default button stays silent and the log
// empty.
TEST_F(FocusTest, AMultiLineBoxTakesReturnAsALineBreak) {
  name->multiLine = true;
  ws.SetFocus(*name);
  log.clear();
  Type("ab");
  Key(Key::Return);
  Type("c");
  EXPECT_EQ(name->caption, "ab\r\nc");
  EXPECT_TRUE(log.empty());
  // The first Back removes the c, the second both "\r" and "\n"; removing one byte would leave
  // half a line break behind.
  Key(Key::Back);
  Key(Key::Back);
  EXPECT_EQ(name->caption, "ab") << "Back removes a line break as one character";
}

TEST_F(FocusTest, OptionsAndCheckBoxesChangeOnClick) {
  // A second group in the frame is not touched by the first.
  Control* frame = dialog.Find("FraKeys");
  // Options exclude each other within one parent: this one sits in the frame and keeps its -1
  // while A and B, placed on the dialog, take turns.
  Control* optC = Add(*frame, ControlKind::OptionButton, "OptC", 60, 20, 60, 20, "C");
  optC->value = -1;
  Click(*optA);
  EXPECT_EQ(optA->value, -1);
  EXPECT_EQ(optB->value, 0);
  EXPECT_EQ(optC->value, -1);
  EXPECT_EQ(ws.Focused(), optA);
  // An arrow key moves the focus to the next option and chooses it at once, and this counts as a
  // click on it.
  Key(Key::Down);
  EXPECT_EQ(optB->value, -1);
  EXPECT_EQ(optA->value, 0);
  EXPECT_EQ(ws.Focused(), optB);
  Click(*skip);
  Click(*skip);
  Click(*skip);
  // Three clicks take the value from 0 to 1, back to 0 and to 1 again.
  EXPECT_EQ(skip->value, 1);
  // One click came from the mouse on A and one from the arrow key on B; B losing its choice
  // reported none.
  EXPECT_EQ(std::count(log.begin(), log.end(), "OptA.Click") + std::count(log.begin(), log.end(), "OptB.Click"), 2);
}

// The letter after & in a caption, pressed with Alt, acts like a click: the check box is ticked,
// the button pressed, and the focus moves there first.
TEST_F(FocusTest, AltWithAnAccessLetterPressesItsControl) {
  Key('S', ShiftState::Alt);
  EXPECT_EQ(skip->value, 1);
  EXPECT_EQ(ws.Focused(), skip);
  log.clear();
  Key('G', ShiftState::Alt);
  EXPECT_EQ(log, (Events{"ChSkip.LostFocus", "CmdGo.GotFocus", "CmdGo.Click"}));
}

TEST_F(FocusTest, ADisabledWindowOrControlTakesNoInput) {
  int keys = 0;
  // With keyPreview set the form hears keys before the focused control, so a count of zero shows
  // that they stopped at the window itself.
  dialog.keyPreview = true;
  dialog.onKeyDown = [&](int&, int) { ++keys; };
  ws.SetFocus(*name);
  ws.SetEnabled(dialog, false);
  // Cleared after disabling, so that the check covers just the input that follows.
  log.clear();
  Key(Key::Return);
  Key(Key::Tab);
  Type("xyz");
  Click(*go);
  Click(*skip);
  EXPECT_EQ(keys, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(name->caption, "");
  EXPECT_EQ(skip->value, 0);
  // Losing the keyboard is still reported.
  Send({.type = InputEvent::Type::FocusLost});
  EXPECT_EQ(log, (Events{"TxtName.LostFocus"}));

  ws.SetEnabled(dialog, true);
  // Now the window is enabled and one control is not; the click on it has no effect and moves no
  // focus.
  skip->enabled = false;
  log.clear();
  Click(*skip);
  EXPECT_EQ(skip->value, 0);
  EXPECT_TRUE(log.empty());
}

// Each key runs through four handlers: key down on the form, key down on the box, then the
// character on the form and on the box. A handler that sets its argument to 0 ends that stage.
TEST_F(FocusTest, HandlersSeeKeysFirstAndMaySwallowThem) {
  Events order;
  dialog.keyPreview = true;
  dialog.onKeyDown = [&](int& key, int) {
    order.push_back("form " + std::to_string(key));
    // Ends F9 at the form, so "form 120" is its single entry in the expected order.
    if (key == Key::F9) key = 0;
  };
  dialog.onKeyPress = [&](int& ch) { order.push_back("form char " + std::to_string(ch)); };
  name->onKeyDown = [&](int& key, int shift) {
    order.push_back("box " + std::to_string(key) + "/" + std::to_string(shift));
    if (key == Key::Return) key = 0;  // swallowed: no default button
  };
  name->onKeyPress = [&](int& ch) {
    order.push_back("box char " + std::to_string(ch));
    // A handler may also change the character: the typed q enters the box as Q.
    if (ch == 'q') ch = 'Q';
    // The character is dropped after both key handlers have seen the key, so the 1 shows up in the
    // order but not in the text.
    if (ch == '1') ch = 0;
  };
  ws.SetFocus(*name);
  log.clear();
  Key(Key::F9);
  Key(Key::Menu, ShiftState::Alt);
  Key(Key::Return);
  Key('Q');
  Key('1');
  // Return was set to 0 in the box's key handler, which stops the default button, yet its
  // character 13 is still delivered to both handlers. The 4 after the slash is the Alt state.
  EXPECT_EQ(order, (Events{"form 120", "form 18", "box 18/4", "form 13", "box 13/0", "form char 13", "box char 13",
                           "form 81", "box 81/0", "form char 113", "box char 113", "form 49", "box 49/0",
                           "form char 49", "box char 49"}));
  EXPECT_EQ(name->caption, "Q");
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
}

// One single-line text box in a shown dialog, with a counter for its change events. The dialog has
// no cancel button, which the Escape test depends on.
class TextBoxTest : public ToolkitTest {
 protected:
  TextBoxTest() {
    box = Add(dialog, ControlKind::TextBox, "TxtBox", 10, 10, 200, 20);
    ws.Show(dialog);
    box->onChange = [this] { ++changes; };
  }
  Control* box;
  int changes = 0;
};

// Every case sets the text, caret, limit and read-only state anew, plays its keys and then
// compares text and caret.
TEST_F(TextBoxTest, EditingKeys) {
  struct Case {
    std::string text;
    int caret;
    std::vector<int> keys;  // negative: a character typed, positive: a key
    int maxLength;
    bool readOnly;
    std::string expected;
    int expectedCaret;
  };
  // The caret counts bytes of UTF-8 while maxLength counts characters. Character 0xE9 becomes two
  // bytes, 0x80 becomes three and e one, so three characters fill a limit of 3 with the caret at
  // 6. Back and Delete must likewise remove a whole character, however many bytes it has.
  const Case cases[] = {
      {"", 0, {-'a', -'b', -'c'}, 0, false, "abc", 3},
      {"abc", 3, {Key::Back}, 0, false, "ab", 2},
      {"abc", 0, {Key::Back, Key::Delete}, 0, false, "bc", 0},
      {"abc", 3, {Key::Home, -'x', Key::End, -'y'}, 0, false, "xabcy", 5},
      {"abc", 3, {Key::Left, Key::Left, -'-'}, 0, false, "a-bc", 2},
      {"abc", 1, {Key::Right, Key::Right, Key::Right, -'!'}, 0, false, "abc!", 4},
      {"ab", 2, {-'c', -'d', -'e'}, 3, false, "abc", 3},  // maxLength counts characters
      {"A", 1, {-'Q'}, 1, false, "A", 1},
      {"A", 1, {Key::Back, -'Q'}, 1, false, "Q", 1},
      {"abc", 3, {Key::Back, Key::Delete, -'x'}, 0, true, "abc", 3},
      {"abc", 3, {Key::Left, Key::Home}, 0, true, "abc", 0},  // moving works when read-only
      {"",
       0,
       {-0xE9, -0x80, -'e'},
       3,
       false,
       "\xC3\xA9\xE2\x82\xAC"
       "e",
       6},  // Windows-1252 to UTF-8
      {"\xC3\xA9\xE2\x82\xAC", 5, {Key::Back, Key::Left, Key::Delete}, 0, false, "", 0},
      {"", 0, {-9, -27, -1}, 0, false, "", 0},  // control characters are not text
  };
  for (const auto& c : cases) {
    box->caption = c.text;
    box->selStart = c.caret;
    box->maxLength = c.maxLength;
    box->readOnly = c.readOnly;
    for (int k : c.keys) {
      // Sent as a bare character event without a key, which allows codes beyond the plain letters.
      if (k < 0) {
        Send({.type = InputEvent::Type::Char, .character = -k});
      } else {
        Key(k);
      }
    }
    EXPECT_EQ(box->caption, c.expected) << c.text;
    EXPECT_EQ(box->selStart, c.expectedCaret) << c.text;
  }
  // Some cases change nothing, so the test asks for change events in general and not for a number
  // of them.
  EXPECT_GT(changes, 0);
}

TEST_F(TextBoxTest, AClickPutsTheCaretBetweenCharacters) {
  box->caption = "WWWW";
  const ScreenRect r = ControlRect(*box);
  // Two pixels from the left edge is before the middle of the first wide letter, so the caret goes
  // in front of it.
  ClickAt(r.x + 2, r.y + 10);
  EXPECT_EQ(box->selStart, 0);
  // Beyond the end of the text the caret goes behind the last character.
  ClickAt(r.Right() - 3, r.y + 10);
  EXPECT_EQ(box->selStart, 4);
}

TEST_F(TextBoxTest, TypingReplacesTheSelectionAndKeysSelectWithShift) {
  // Both flags lie above the low 16 bits, so a key code and its modifiers can be added and taken
  // apart again with 0xFFFF.
  constexpr int kShift = 0x10000, kCtrl = 0x20000;  // added to a key: pressed with that modifier
  struct Case {
    std::string text;
    // A negative selLength runs back from the caret: caret 7 with length -7 selects all of
    // "Corvane".
    int caret, selLength;
    std::vector<int> keys;  // negative: a character typed, positive: a key
    int maxLength;
    bool readOnly;
    std::string expected;
    std::string selected;  // what is selected afterwards
  };
  // In the fifth row from the first, Home with Shift selects back to the start. In the sixth, End
  // with Shift selects everything and Left with Shift gives back the last letter, so typing E
  // replaces "Corvan" and leaves "Ee". An arrow without Shift drops a selection and goes to its
  // end on that side, so x lands in front and ! behind.
  const Case cases[] = {
      {"Corvane", 7, -7, {-'A', -'c', -'e'}, 0, false, "Ace", ""},
      {"Corvane", 7, -7, {Key::Back}, 0, false, "", ""},
      {"Corvane", 7, -7, {Key::Delete}, 0, false, "", ""},
      {"Corvane", 7, -7, {-'Q'}, 7, false, "Q", ""},  // at the length limit a selection can still be replaced
      {"Corvane", 7, 0, {Key::Home + kShift}, 0, false, "Corvane", "Corvane"},
      {"Corvane", 0, 0, {Key::End + kShift, Key::Left + kShift, -'E'}, 0, false, "Ee", ""},
      {"Corvane", 3, 0, {'A' + kCtrl}, 0, false, "Corvane", "Corvane"},
      {"Corvane", 3, 0, {'A' + kCtrl, Key::Left, -'x'}, 0, false, "xCorvane", ""},
      {"Corvane", 3, 0, {'A' + kCtrl, Key::Right, -'!'}, 0, false, "Corvane!", ""},
      {"Corvane", 3, 0, {Key::End + kShift, Key::Home}, 0, false, "Corvane", ""},
      {"ab cd", 2, 0, {Key::Right + kShift, Key::Right + kShift, Key::Back}, 0, false, "abd", ""},
      {"abc", 3, 0, {'A' + kCtrl, -'x', Key::Back}, 0, true, "abc", "abc"},  // read-only: selects, never edits
  };
  for (const auto& c : cases) {
    box->caption = c.text;
    box->selStart = c.caret;
    box->selLength = c.selLength;
    box->maxLength = c.maxLength;
    box->readOnly = c.readOnly;
    for (int k : c.keys) {
      if (k < 0)
        Send({.type = InputEvent::Type::Char, .character = -k});
      else
        Key(k & 0xFFFF, ((k & kShift) ? ShiftState::Shift : 0) | ((k & kCtrl) ? ShiftState::Ctrl : 0));
    }
    // Gives the two ends in ascending order whichever way the selection runs, so the substring
    // length is not negative.
    const TextRange sel = Selection(*box);
    EXPECT_EQ(box->caption, c.expected) << c.text << " " << c.keys.size();
    EXPECT_EQ(box->caption.substr(sel.from, sel.to - sel.from), c.selected) << c.text << " " << c.keys.size();
  }
}

TEST_F(TextBoxTest, DoubleClickSelectsAWordDragSelectsAndTheSelectionIsHighlighted) {
  box->caption = "GREEN HILLTOP 21";
  const ScreenRect r = ControlRect(*box);
  // Reads the selected text from the box's state, while the next helper looks for it in the
  // picture; together they show that what is selected is also drawn so.
  auto selected = [&] {
    const TextRange sel = Selection(*box);
    return box->caption.substr(sel.from, sel.to - sel.from);
  };
  auto highlighted = [&] {
    // Composes into a screen of its own, so counting needs no refresh and leaves the presented
    // frame alone.
    Surface screen(1024, 768);
    ws.Compose(screen);
    int n = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x) n += (screen.Pixel(x, y) & 0xFFFFFF) == (Classic::Highlight & 0xFFFFFF);
    return n;
  };
  ClickAt(r.x + 6, r.y + 10);
  EXPECT_EQ(selected(), "");
  EXPECT_EQ(highlighted(), 0);
  // Same spot and no time advanced by the test, so the two clicks pair up and select the word
  // under the pointer, without the space after it.
  ClickAt(r.x + 6, r.y + 10);  // the second click of a double click
  EXPECT_EQ(selected(), "GREEN");
  EXPECT_GT(highlighted(), 20);

  // Dragging from the start to beyond the end selects everything; a click drops it.
  backend.AdvanceClock(1000);
  Mouse(InputEvent::Type::MouseDown, r.x + 2, r.y + 10);
  Mouse(InputEvent::Type::MouseMove, r.x + 60, r.y + 10);
  // The drag ends beyond the last letter, and the selection then reaches to the end of the text.
  Mouse(InputEvent::Type::MouseMove, r.Right() - 3, r.y + 10);
  Mouse(InputEvent::Type::MouseUp, r.Right() - 3, r.y + 10);
  EXPECT_EQ(selected(), "GREEN HILLTOP 21");
  const int all = highlighted();
  EXPECT_GT(all, 0);
  backend.AdvanceClock(1000);
  ClickAt(r.x + 2, r.y + 10);
  EXPECT_EQ(selected(), "");
  // The click also sets the caret, here to the start, since it lands before the first letter.
  EXPECT_EQ(box->selStart, 0);
  EXPECT_EQ(highlighted(), 0);
}

// Without a cancel button Escape acts as the close box would, so it depends on controlBox: first
// the window stays loaded, then it goes.
TEST_F(TextBoxTest, EscapeWithoutACancelButtonClosesAsTheCloseBoxDoes) {
  dialog.controlBox = false;  // nothing to close it with: Escape does nothing
  Key(Key::Escape);
  EXPECT_TRUE(ws.IsLoaded(dialog));
  dialog.controlBox = true;
  Key(Key::Escape);
  EXPECT_FALSE(ws.IsLoaded(dialog));
}

TEST_F(TextBoxTest, AMultiLineBoxScrollsToKeepTheCaretInView) {
  box->multiLine = true;
  box->scrollBars = true;
  // The box already holds its place in twips, so left and top pass unchanged and just the new size
  // is converted.
  box->Move(box->left, box->top, PixelsToTwips(200), PixelsToTwips(60));
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  box->caption = text;
  box->selStart = 0;
  ws.SetFocus(*box);
  for (int i = 0; i < 15; ++i) Key(Key::Down);
  EXPECT_GT(box->scrollTop, 10);
  EXPECT_EQ(box->caption.compare(static_cast<std::size_t>(box->selStart), 7, "line 15"), 0);
  // Home with Ctrl goes to the start of the text, not of the line, and the view has to follow.
  Key(Key::Home, ShiftState::Ctrl);
  EXPECT_EQ(box->selStart, 0);
  EXPECT_EQ(box->scrollTop, 0);
  // The scroll bar's lower arrow scrolls by a line.
  const ScreenRect r = ControlRect(*box);
  // Six pixels in from the lower right corner lies on the scroll bar's lower arrow.
  ClickAt(r.Right() - 6, r.Bottom() - 6);
  EXPECT_EQ(box->scrollTop, 1);
}

// The Help window's topic list is walked with the keys: the choice moves, stays in view, and the
// list hears a click only when the choice really moved.
TEST_F(ToolkitTest, ListBoxKeysMoveTheChoiceIntoView) {
  Control* list = Add(dialog, ControlKind::ListBox, "ListTopic", 10, 10, 150, 100);
  for (int i = 0; i < 20; ++i) list->items.push_back("Topic " + std::to_string(i));
  int clicks = 0;
  list->onClick = [&] { ++clicks; };
  ws.Show(dialog);
  ws.SetFocus(*list);
  TextCache text(ws.GetMedia());
  // The number of rows in view depends on the font, so it is taken from the layout and the paging
  // cases are worked out from it.
  const int shown = LayoutListBox(text, *list).visibleItems;
  ASSERT_GT(shown, 2);
  // A page is one row less than is shown, so one row stays in view as a landmark.
  const int page = shown - 1;
  struct Case {
    int from, key, expected;
  };
  // From -1, no choice, both arrows go to the first topic and PageDown moves as if from 0. Moves
  // past either end stop there: PageDown from 18 gives 19. PageUp from page + 2 gives 2, and Right
  // changes nothing.
  const Case cases[] = {
      {-1, Key::Down, 0},       {-1, Key::Up, 0},          {5, Key::Up, 4},         {5, Key::Down, 6},
      {0, Key::Up, 0},          {19, Key::Down, 19},       {7, Key::Home, 0},       {3, Key::End, 19},
      {0, Key::PageDown, page}, {-1, Key::PageDown, page}, {18, Key::PageDown, 19}, {page + 2, Key::PageUp, 2},
      {1, Key::PageUp, 0},      {5, Key::Right, 5},
  };
  for (const auto& c : cases) {
    list->listIndex = c.from;
    // The view starts at the top even when the choice lies below it, so the key itself has to
    // bring the new choice into view.
    list->scrollTop = 0;
    const int clicksBefore = clicks;
    Key(c.key);
    EXPECT_EQ(list->listIndex, c.expected) << c.from << " key " << c.key;
    EXPECT_EQ(clicks - clicksBefore, c.expected != c.from ? 1 : 0) << c.from << " key " << c.key;
    if (c.expected != c.from) {
      EXPECT_LE(list->scrollTop, c.expected);
      // The rows in view run from scrollTop up to, but not including, scrollTop + shown.
      EXPECT_LT(c.expected, list->scrollTop + shown);
    }
  }
}

// A dialog with two menus and a text box. The log collects three kinds of entry: the name of an
// item that ran, "open" with the name of a menu, and "key" for a key that the menus let through to
// the box.
class MenuTest : public ToolkitTest {
 protected:
  MenuTest() {
    MnuGame = dialog.AddMenu("MnuGame", "&Game");
    MnuNew1 = MnuGame->Add("MnuNew1", "&New Game...", Key::F2);
    MnuClose = MnuGame->Add("MnuClose", "&Close Game", Key::F12);
    MnuClose->enabled = false;
    MnuGame->Add("Sep1", "-");
    MnuExit1 = MnuGame->Add("MnuExit1", "E&xit", 'X', ShiftState::Ctrl);
    MnuSetting1 = dialog.AddMenu("MnuSetting1", "&Settings");
    MnuSound1 = MnuSetting1->Add("MnuSound1", "&Sound", Key::F4);
    MnuSound1->checked = true;
    for (MenuItem* m : {MnuNew1, MnuClose, MnuExit1, MnuSound1}) {
      // A copy of the name, captured by value, since the handler runs long after this loop.
      const std::string n = m->name;
      m->onClick = [this, n] { log.push_back(n); };
    }
    ws.onMenuOpen = [this](MenuItem& m) { log.push_back("open " + m.name); };
    box = Add(dialog, ControlKind::TextBox, "TxtBox", 10, 150, 100, 20);  // clear of the drop-downs
    // Sees just what no shortcut or menu has taken, so an entry here shows that a key went on to
    // the focus.
    box->onKeyDown = [this](int& key, int shift) {
      log.push_back("key " + std::to_string(key) + "/" + std::to_string(shift));
    };
    ws.Show(dialog);
  }
  // Asks the layout anew on each call, so the rectangle fits the menus as they are at that moment.
  ScreenRect Title(int index) { return MenuTitleRects(text_(), dialog)[static_cast<std::size_t>(index)]; }
  ScreenRect Item(int menu, int item) {
    return LayoutDropDown(text_(), dialog, menu).items[static_cast<std::size_t>(item)];
  }
  // Made on first use and then kept for the rest of the test, since both layout functions need
  // one.
  TextCache& text_() {
    if (!cache_) cache_ = std::make_unique<TextCache>(ws.GetMedia());
    return *cache_;
  }
  void ClickCentre(const ScreenRect& r) { ClickAt(r.x + r.w / 2, r.y + r.h / 2); }

  MenuItem *MnuGame, *MnuNew1, *MnuClose, *MnuExit1, *MnuSetting1, *MnuSound1;
  Control* box;
  std::unique_ptr<TextCache> cache_;
};

TEST_F(MenuTest, ShortcutsRunOnlyEnabledItemsOfEnabledMenus) {
  struct Case {
    int key, shift;
    Events events;
  };
  // The modifiers must match exactly: Shift with F2 is not F2, and X without Ctrl is an ordinary
  // key. In both cases the key reaches the text box.
  const Case cases[] = {
      {Key::F2, 0, {"MnuNew1"}},
      {Key::F12, 0, {"key 123/0"}},  // disabled item: the key goes on to the focus
      {'X', ShiftState::Ctrl, {"MnuExit1"}},
      {'X', 0, {"key 88/0"}},
      {Key::F2, ShiftState::Shift, {"key 113/1"}},
  };
  for (const auto& c : cases) {
    log.clear();
    Key(c.key, c.shift);
    EXPECT_EQ(log, c.events) << c.key << "/" << c.shift;
  }
  // Disabling a menu's title switches off the shortcuts of its items as well, although MnuNew1
  // itself is still enabled.
  MnuGame->enabled = false;
  log.clear();
  Key(Key::F2);
  EXPECT_EQ(log, (Events{"key 113/0"}));
  MnuGame->enabled = true;
  // With the whole window disabled the key reaches neither the menu nor the text box.
  ws.SetEnabled(dialog, false);
  log.clear();
  Key(Key::F2);
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, ClicksOpenMenusAndRunItems) {
  ClickCentre(Title(0));
  EXPECT_EQ(ws.CurrentMenu().index, 0);
  ClickCentre(Item(0, 1));  // disabled: nothing, the menu stays open
  EXPECT_EQ(ws.CurrentMenu().index, 0);
  ClickCentre(Item(0, 0));
  // A null form means that no menu is open; index tells which one is open otherwise.
  EXPECT_EQ(ws.CurrentMenu().form, nullptr);
  EXPECT_EQ(log, (Events{"open MnuGame", "MnuNew1"}));

  // Moving over another title while one is open switches; a click elsewhere only closes.
  log.clear();
  ClickCentre(Title(0));
  const ScreenRect s = Title(1);
  // A mere move does it, with no button pressed, because a menu is already open.
  Mouse(InputEvent::Type::MouseMove, s.x + 3, s.y + 3);
  EXPECT_EQ(ws.CurrentMenu().index, 1);
  Click(*box);
  EXPECT_EQ(ws.CurrentMenu().form, nullptr);
  // The click that closed the menu ran no item.
  EXPECT_EQ(log, (Events{"open MnuGame", "open MnuSetting1"}));
}

// Alt with a letter types no character where a device's keyboard types without keys: what it
// types next reaches the box whole.
TEST_F(MenuTest, AKeyThatTypedNothingSwallowsNothingAfterIt) {
  ws.SetFocus(*box);
  // Down and up are sent by hand with no character between them, while the menu opens. If the menu
  // went on waiting for a character to swallow, the T of "Tap" would be lost.
  Send({.type = InputEvent::Type::KeyDown, .key = 'G', .shift = ShiftState::Alt});
  Send({.type = InputEvent::Type::KeyUp, .key = 'G', .shift = ShiftState::Alt});
  // Closed first, so that the letters go to the box and not to the menu.
  ws.CloseMenu();
  Type("Tap");
  EXPECT_EQ(box->caption, "Tap");
}

TEST_F(MenuTest, KeyboardOpensAndWalksMenus) {
  Key('G', ShiftState::Alt);
  EXPECT_EQ(ws.CurrentMenu().index, 0);
  EXPECT_EQ(ws.CurrentMenu().highlight, 0);
  Key(Key::Down);  // the disabled item is visited, the separator is skipped
  Key(Key::Down);
  // From 0 the first Down goes to 1, the disabled item, and the second passes the separator at 2
  // and lands on 3.
  EXPECT_EQ(ws.CurrentMenu().highlight, 3);
  Key(Key::Right);
  EXPECT_EQ(ws.CurrentMenu().index, 1);
  // Switching menus highlighted the first item of the new one, so Return runs MnuSound1.
  Key(Key::Return);
  EXPECT_EQ(ws.CurrentMenu().form, nullptr);
  Key('G', ShiftState::Alt);
  // Escape closes the menu without running anything, so the last entry in the log is the opening.
  Key(Key::Escape);
  EXPECT_EQ(ws.CurrentMenu().form, nullptr);
  EXPECT_EQ(log, (Events{"open MnuGame", "open MnuSetting1", "MnuSound1", "open MnuGame"}));
  EXPECT_EQ(box->caption, "") << "no character typed while a menu was open";
}

// A picture box that reports positions in pixels and a label that keeps to twips, both writing
// button, shift state and position to the log.
class MouseTest : public ToolkitTest {
 protected:
  MouseTest() {
    field = Add(dialog, ControlKind::PictureBox, "PicField", 20, 30, 200, 100);
    // Applies to the positions handed to this control's handlers; the label leaves it unset.
    field->scaleInPixels = true;
    Control* label = Add(dialog, ControlKind::Label, "LblTwips", 240, 30, 100, 40, "twips");
    field->onMouseDown = [this](int b, int s, int x, int y) { Record("field down", b, s, x, y); };
    field->onMouseUp = [this](int b, int s, int x, int y) { Record("field up", b, s, x, y); };
    label->onMouseDown = [this](int b, int s, int x, int y) { Record("label down", b, s, x, y); };
    Watch(field);
    Watch(label);
    ws.Show(dialog);
  }
  // Writes an entry such as "field down 2 2 5,7": button, shift state, then x and y. The touch
  // test passes the finger's number in place of the button.
  void Record(const std::string& what, int b, int s, int x, int y) {
    log.push_back(what + " " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) + "," +
                  std::to_string(y));
  }
  Control* field;
};

TEST_F(MouseTest, PositionsComeInTheControlsOwnUnits) {
  const ScreenRect l = ControlRect(*dialog.Find("LblTwips"));
  ClickAt(l.x + 2, l.y + 3);
  // Two and three pixels into the label, at 15 twips each, give 30 and 45.
  EXPECT_EQ(log, (Events{"label down 1 0 30,45", "LblTwips.Click"}));
}

TEST_F(MouseTest, ClicksAndDoubleClicks) {
  const ScreenRect f = ControlRect(*field);
  Send({.type = InputEvent::Type::MouseDown,
        .shift = ShiftState::Ctrl,
        .button = MouseButton::Right,
        .x = f.x + 5,
        .y = f.y + 7});
  Send({.type = InputEvent::Type::MouseUp, .button = MouseButton::Right, .x = f.x + 9, .y = f.y + 7});
  // The release carries no shift state of its own, so Ctrl shows in the first entry and not in the
  // second.
  EXPECT_EQ(log, (Events{"field down 2 2 5,7", "field up 2 0 9,7"})) << "a right button gives no click";
  log.clear();
  // The second click comes 300 ms after the first and one pixel away, so DblClick follows its
  // Click. The third is just as close in time but may not pair with a click already used, and the
  // fourth comes 600 ms later, which is too late.
  ClickAt(f.x + 50, f.y + 50);
  backend.AdvanceClock(300);
  ClickAt(f.x + 51, f.y + 50);
  backend.AdvanceClock(300);
  ClickAt(f.x + 51, f.y + 50);  // a third click starts over
  backend.AdvanceClock(600);
  ClickAt(f.x + 51, f.y + 50);  // too late for a double click
  EXPECT_EQ(log, (Events{"field down 1 0 50,50", "field up 1 0 50,50", "PicField.Click", "field down 1 0 51,50",
                         "field up 1 0 51,50", "PicField.Click", "PicField.DblClick", "field down 1 0 51,50",
                         "field up 1 0 51,50", "PicField.Click", "field down 1 0 51,50", "field up 1 0 51,50",
                         "PicField.Click"}));
  // Released outside the control: no click.
  log.clear();
  Mouse(InputEvent::Type::MouseDown, f.x + 5, f.y + 5);
  // The control that took the press also gets the release, wherever it happens: 30 pixels beyond a
  // field 200 wide gives x 230.
  Mouse(InputEvent::Type::MouseUp, f.Right() + 30, f.y + 5);
  EXPECT_EQ(log, (Events{"field down 1 0 5,5", "field up 1 0 230,5"}));
}

// A finger works a control without a touch handler as the left button; a control with one
// hears every finger that lands on it, and the fingers that land meanwhile elsewhere wait.
TEST_F(MouseTest, FingersTapLikeTheLeftButtonOrReachTheControlsTouchHandler) {
  const ScreenRect f = ControlRect(*field);
  const ScreenRect l = ControlRect(*dialog.Find("LblTwips"));
  auto finger = [&](InputEvent::Type type, int id, int x, int y) {
    Send({.type = type, .x = x, .y = y, .finger = id});
  };
  finger(InputEvent::Type::TouchDown, 4, f.x + 5, f.y + 7);
  // While finger 4 is down, finger 5 is not heard at all; its later tap, once finger 4 is up,
  // gives the label's entries.
  finger(InputEvent::Type::TouchDown, 5, l.x + 2, l.y + 3);  // the first finger still works the pointer
  finger(InputEvent::Type::TouchUp, 5, l.x + 2, l.y + 3);
  finger(InputEvent::Type::TouchUp, 4, f.x + 9, f.y + 7);
  finger(InputEvent::Type::TouchDown, 5, l.x + 2, l.y + 3);
  finger(InputEvent::Type::TouchUp, 5, l.x + 2, l.y + 3);
  EXPECT_EQ(log, (Events{"field down 1 0 5,7", "field up 1 0 9,7", "PicField.Click", "label down 1 0 30,45",
                         "LblTwips.Click"}));

  log.clear();
  // From here on the field has a touch handler, so both fingers reach it under their own numbers
  // although the first is still down.
  field->onTouchDown = [this](int id, int x, int y) { Record("field touch", id, 0, x, y); };
  finger(InputEvent::Type::TouchDown, 4, f.x + 5, f.y + 7);
  finger(InputEvent::Type::TouchDown, 6, f.x + 50, f.y + 60);
  finger(InputEvent::Type::TouchUp, 4, f.x + 5, f.y + 7);
  finger(InputEvent::Type::TouchUp, 6, f.x + 50, f.y + 60);
  EXPECT_EQ(log, (Events{"field touch 4 0 5,7", "field touch 6 0 50,60"})) << "no mouse events, no click";
  // The log must stay at its two entries from before.
  dialog.enabled = false;
  finger(InputEvent::Type::TouchDown, 4, f.x + 5, f.y + 7);
  finger(InputEvent::Type::TouchUp, 4, f.x + 5, f.y + 7);
  EXPECT_EQ(log.size(), 2u) << "a disabled window takes no finger";
}

// A handler's question, its answer kept in `answer`.
Sequence<> AskInto(WindowSystem& ws, int& answer) { answer = co_await ws.Ask("Fire?", MsgBoxStyle::YesNo); }

TEST_F(MouseTest, ABoxOpenedByAPressTakesTheNextClicks) {
  int answer = 0;
  // The box is opened from within a mouse handler, while the press that caused it has not yet been
  // released.
  field->onMouseDown = [&](int, int, int, int) { ws.Start(AskInto(ws, answer)); };
  Timer timer(ws, "TimerAnswer");
  timer.SetInterval(100);
  timer.SetEnabled(true);
  timer.onTimer = [&] {
    // Switched off at once so that the answering click is scheduled a single time.
    timer.SetEnabled(false);
    const ScreenRect no = ControlRect(*ws.ActiveForm()->Find("No"));
    backend.ScheduleClick(backend.TickCount() + 50, no.x + 5, no.y + 5);
  };
  const ScreenRect f = ControlRect(*field);
  Mouse(InputEvent::Type::MouseDown, f.x + 5, f.y + 5);
  // By the time the call above returns, the box has been shown and answered by the scheduled
  // click.
  EXPECT_EQ(answer, MsgBoxResult::No);
  // The release that belongs to the first press comes after the box has gone, and the dialog must
  // be active again.
  Mouse(InputEvent::Type::MouseUp, f.x + 5, f.y + 5);
  EXPECT_EQ(ws.ActiveForm(), &dialog);
}

TEST_F(MouseTest, TheTopChildTakesTheClick) {
  Control* over = Add(*field, ControlKind::Image, "ImOver", 10, 10, 30, 30);
  Watch(over);
  const ScreenRect r = ControlRect(*over);
  ClickAt(r.x + 5, r.y + 5);
  EXPECT_EQ(log.back(), "ImOver.Click");
  over->ZOrderFront();
  // Added after the other was brought to the front, the newer child still lies above it and takes
  // the click.
  Control* top = Add(*field, ControlKind::Image, "ImTop", 10, 10, 30, 30);
  Watch(top);
  ClickAt(r.x + 5, r.y + 5);
  EXPECT_EQ(log.back(), "ImTop.Click");
  // An invisible control does not catch clicks, so the one below is reached again.
  top->visible = false;
  ClickAt(r.x + 5, r.y + 5);
  EXPECT_EQ(log.back(), "ImOver.Click");
}

TEST_F(ToolkitTest, OnlyTheModalWindowTakesInput) {
  Form other{"FrmOther"};
  other.Move(0, 0, PixelsToTwips(1024), PixelsToTwips(768));
  Control* behind = Add(other, ControlKind::Button, "CmdBehind", 10, 10, 80, 24, "Behind");
  Watch(behind);
  ws.Show(other);
  Control* ok = Add(dialog, ControlKind::Button, "CmdOK", 10, 10, 80, 24, "OK");
  ok->onClick = [this] {
    log.push_back("CmdOK.Click");
    // Hiding the window ends the modal wait; RunToEnd below returns after this.
    ws.Hide(dialog);
  };
  int ticks = 0;
  Timer timer(ws, "TimerTick");
  timer.SetInterval(100);
  timer.SetEnabled(true);
  timer.onTimer = [&] { ++ticks; };
  const ScreenRect b = ControlRect(*behind);
  // This click falls while the modal window waits and must leave no trace. The click on OK follows
  // at 1000 ms and ends the wait.
  backend.ScheduleClick(backend.TickCount() + 250, b.x + 5, b.y + 5);
  const ScreenRect o = ControlRect(*ok);
  backend.ScheduleClick(backend.TickCount() + 1000, o.x + 5, o.y + 5);
  ws.RunToEnd(ws.ShowModally(dialog));
  EXPECT_EQ(log, (Events{"CmdOK.Click"}));
  // At one tick per 100 ms about ten fit in the second; nine allows for one at the edge.
  EXPECT_GE(ticks, 9) << "timers run while a modal window waits";
  // The same button works again once the modal window is gone, so it was held back and not broken.
  Click(*behind);
  EXPECT_EQ(log.back(), "CmdBehind.Click");
  // Ends before the fixture's window system, so it is unloaded here.
  ws.Unload(other);
}

// The back end hears what the player works with: a window over the first one, an open menu, or
// what the game names; and whether a text box has the keyboard.
TEST_F(ToolkitTest, TheBackEndHearsTheAreaInUseAndWhenTextIsTyped) {
  Form first{"FrmFirst"};
  first.Move(0, 0, PixelsToTwips(1024), PixelsToTwips(768));
  MenuItem* game = first.AddMenu("MnuGame", "&Game");
  game->Add("MnuNew", "&New");
  Control* box = Add(dialog, ControlKind::TextBox, "TxtBox", 10, 10, 200, 20);
  Control* ok = Add(dialog, ControlKind::Button, "CmdOK", 10, 40, 80, 24, "OK");
  ws.Show(first);
  std::optional<Rect> named;
  // Read anew at each refresh through the reference, so changing the variable is enough to name
  // another area.
  ws.attentionArea = [&] { return named; };
  ws.Refresh();
  // A single window with no menu open and nothing named gives no area.
  EXPECT_EQ(backend.shownArea, std::nullopt);
  // Left, top, right and bottom, not a width and height.
  named = Rect{24, 125, 993, 630};
  ws.Refresh();
  EXPECT_EQ(backend.shownArea, named);

  ws.Show(dialog);
  ws.SetFocus(*box);
  ws.Refresh();
  const ScreenRect d = FormRect(dialog);
  // A window over the first one comes before the area the game has named, which is still set.
  EXPECT_EQ(backend.shownArea, (Rect{d.x, d.y, d.Right(), d.Bottom()}));
  EXPECT_TRUE(backend.textInput);
  ws.SetFocus(*ok);
  ws.Refresh();
  EXPECT_FALSE(backend.textInput);
  ws.SetFocus(*box);
  // The box keeps the focus here, so the answer has to depend on its being enabled as well.
  box->enabled = false;
  ws.Refresh();
  EXPECT_FALSE(backend.textInput) << "a disabled box takes no typing";

  ws.Hide(dialog);
  Key('G', ShiftState::Alt);
  ws.Refresh();
  ASSERT_TRUE(backend.shownArea);
  // The first 37 rows hold caption and menu bar, so an area that starts above that line includes
  // the menu's title.
  EXPECT_LT(backend.shownArea->top, 37) << "the menu's title and its items";
  EXPECT_GT(backend.shownArea->bottom, backend.shownArea->top + 20);
  ws.CloseMenu();
  ws.Refresh();
  // With dialog and menu gone the area falls back to the one the game named.
  EXPECT_EQ(backend.shownArea, named);
  ws.Unload(first);
}

}  // namespace
}  // namespace bastiron::platform::testing
