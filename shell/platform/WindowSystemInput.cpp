// Input routing: keys, characters, the pointer and focus changes from the back end go to
// the window that takes input now, its menus and its controls, with the default keys of
// a classic dialog (Tab order, the default and cancel buttons, text editing).
#include <algorithm>
#include <cstdlib>

#include "shell/platform/TextFile.h"
#include "shell/platform/Toolkit.h"
#include "shell/platform/WindowSystem.h"

namespace bastiron::platform {

namespace {

// A control takes input only while it and every parent up to its window are visible and enabled.
bool Live(const Control& c) {
  for (const Control* p = &c; p; p = p->Parent())
    if (!p->visible || !p->enabled) return false;
  return true;
}

// The pointer's position in the control's own units: pixels or twips from its top-left corner.
void LocalPoint(const Control& c, int x, int y, int& lx, int& ly) {
  // A form is measured from its client area, so its coordinates leave out the title and menu;
  // other controls are measured from their own rectangle.
  ScreenRect r = ControlRect(c);
  if (c.Kind() == ControlKind::Form) r = ClientRect(static_cast<const Form&>(c));
  lx = x - r.x;
  ly = y - r.y;
  if (!c.scaleInPixels) {
    lx = PixelsToTwips(lx);
    ly = PixelsToTwips(ly);
  }
}

// Searches depth first and returns the first flagged control that is live. A flagged but hidden or
// disabled one does not end the search, so a later one can serve instead. The member pointer lets
// the default and cancel lookups share this code.
Control* FindFlagged(Control& root, bool Control::*flag) {
  if (root.*flag && Live(root)) return &root;
  for (auto& child : root.Children())
    if (Control* hit = FindFlagged(*child, flag)) return hit;
  return nullptr;
}

// Tests each child before its own children, so the first live match in that order wins when two
// captions share a letter. The root itself is not tested.
Control* FindAccessLetter(Control& root, int key) {
  for (auto& child : root.Children()) {
    Control& c = *child;
    const bool clickable = c.Kind() == ControlKind::Button || c.Kind() == ControlKind::OptionButton ||
                           c.Kind() == ControlKind::CheckBox;
    if (clickable && Live(c) && ParseMnemonic(c.caption).letter == key) return &c;
    if (Control* hit = FindAccessLetter(c, key)) return hit;
  }
  return nullptr;
}

// Lists a control before its children. MoveFocus sorts this list stably, so the order found here
// decides between equal tabIndex values.
void CollectTabStops(Control& c, std::vector<Control*>& out) {
  for (auto& child : c.Children()) {
    if (child->CanTakeFocus() && child->tabStop) out.push_back(child.get());
    CollectTabStops(*child, out);
  }
}

// The group is the live option buttons under one parent, the given one included; without a parent
// it is empty.
std::vector<Control*> OptionGroup(Control& option) {
  std::vector<Control*> group;
  if (!option.Parent()) return group;
  for (auto& sibling : option.Parent()->Children())
    if (sibling->Kind() == ControlKind::OptionButton && Live(*sibling)) group.push_back(sibling.get());
  return group;
}

// The editing paths call this last, when text and caret already agree, because the handler is free
// to look at or change the box.
void NotifyChange(Control& c) {
  if (c.onChange) c.onChange();
}

// Moves a text box's caret; with `extend` the selection's other end stays where it was, else
// the selection is dropped.
void PlaceCaret(Control& box, std::size_t pos, bool extend) {
  // The caret is selStart and the other end is selStart + selLength, so the length may be
  // negative. With the caret at 5 and a length of -2 the anchor is 3; extending to 8 gives a
  // length of -5.
  const int anchor = box.selStart + box.selLength;
  box.selStart = static_cast<int>(pos);
  box.selLength = extend ? anchor - box.selStart : 0;
}

// Puts the caret at the end and the anchor at 0: four bytes of text give a start of 4 and a length
// of -4.
void SelectAll(Control& box) {
  box.selStart = static_cast<int>(box.caption.size());
  box.selLength = -box.selStart;
}

// Takes the selected text out of an editable box; the caret stands where it was.
bool EraseSelection(Control& box) {
  // Returns false when nothing is selected, so that callers can fall back to deleting one
  // character. It does not report the change; the callers do that.
  const TextRange sel = Selection(box);
  if (sel.Empty()) return false;
  box.caption.erase(sel.from, sel.to - sel.from);
  box.selStart = static_cast<int>(sel.from);
  box.selLength = 0;
  return true;
}

// The word under a double click: the run of characters around the caret up to blanks or line breaks.
void SelectWord(Control& box) {
  const std::string& s = box.caption;
  auto blank = [&](std::size_t i) { return s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'; };
  // The caret is brought into the text first, as selStart may be negative or past the end. In "ab
  // cd" with the caret at 4 the word runs from 3 to 5, giving a start of 5 and a length of -2.
  std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(std::max(box.selStart, 0)), s.size());
  std::size_t to = from;
  while (from > 0 && !blank(from - 1)) --from;
  while (to < s.size() && !blank(to)) ++to;
  box.selStart = static_cast<int>(to);
  box.selLength = static_cast<int>(from) - box.selStart;
}

}  // namespace

// ---------------------------------------------------------------- dispatch

void WindowSystem::HandleInput(const InputEvent& event) {
  if ((event.type == InputEvent::Type::KeyDown || event.type == InputEvent::Type::KeyUp) && Key::IsPad(event.key))
    return HandlePadButton(event);
  switch (event.type) {
    case InputEvent::Type::KeyDown:
      HandleKeyDown(event.key, event.shift);
      break;
    case InputEvent::Type::KeyUp: {
      Form* form = InputForm();
      // While a menu is open, key releases reach neither the window nor its controls.
      if (!form || !form->enabled || openMenu_.form) break;
      if (form->keyPreview && form->onKeyUp) form->onKeyUp(event.key, event.shift);
      Control* c = form->focus;
      if (c && Live(*c) && c->onKeyUp) c->onKeyUp(event.key, event.shift);
      break;
    }
    case InputEvent::Type::Char:
      HandleChar(event.character);
      break;
    case InputEvent::Type::MouseDown:
    case InputEvent::Type::MouseUp:
    case InputEvent::Type::MouseMove:
      HandleMouse(event);
      break;
    case InputEvent::Type::FocusLost: {
      // The game's window lost the keyboard: menus close, a held button is let go.
      if (openMenu_.form) CloseMenu();
      // The press is forgotten before any handler runs, so a release that arrives later finds no
      // captured control and makes no click.
      mouseCapture_ = pressed_ = nullptr;
      Kit().dragging = nullptr;
      Form* form = InputForm();
      if (!form) break;
      // The control hears of the loss before its window; the gain below runs the other way round.
      // form->focus is not cleared here, so the same control can be told when the keyboard
      // returns.
      if (Control* c = form->focus; c && c->onLostFocus) c->onLostFocus();
      if (form->onLostFocus) form->onLostFocus();
      break;
    }
    case InputEvent::Type::FocusGained: {
      Form* form = InputForm();
      if (!form) break;
      if (form->onGotFocus) form->onGotFocus();
      if (Control* c = form->focus; c && c->onGotFocus) c->onGotFocus();
      break;
    }
    case InputEvent::Type::Quit:
      quitRequested_ = true;
      if (onQuit) onQuit();
      break;
  }
}

// ---------------------------------------------------------------- keys

void WindowSystem::HandleKeyDown(int key, int shift) {
  ToolkitState& kit = Kit();
  kit.tipSuppressed = true;
  // Cleared on every key, since the previous one may have produced no character; a flag left over
  // would swallow the next typed letter.
  kit.swallowNextChar = false;
  if (openMenu_.form) {
    // An open menu takes every key, and the character it types.
    HandleMenuKey(key, shift);
    kit.swallowNextChar = true;
    return;
  }
  Form* form = InputForm();
  if (!form || !form->enabled || !form->visible) return;
  if (RunShortcut(key, shift) || ((shift & ShiftState::Alt) && key != Key::Menu && HandleMenuKey(key, shift))) {
    kit.swallowNextChar = true;
    return;
  }

  // Handlers get this copy and may change it: 0 ends the key, and another value is what the later
  // stages act on.
  int k = key;
  if (form->keyPreview && form->onKeyDown) {
    form->onKeyDown(k, shift);
    // The handler may have closed the window, opened another over it or disabled it; the key must
    // not carry on into a window that no longer takes input.
    if (k == 0 || InputForm() != form || !form->enabled) return;
  }
  Control* c = form->focus;
  if (c && !Live(*c)) c = nullptr;
  if (c) {
    if (c->onKeyDown) c->onKeyDown(k, shift);
  } else if (!form->keyPreview && form->onKeyDown) {
    form->onKeyDown(k, shift);  // a window without focusable controls takes its keys itself
  }
  if (k == 0 || InputForm() != form || !form->enabled) return;
  // Read again because a handler may have moved the focus.
  c = form->focus;
  if (c && !Live(*c)) c = nullptr;

  // The default keys of a dialog. Back ends also send the characters of Return, Escape, Back
  // and Space; when the key pressed a button here, its character goes no further (the button
  // may have closed the window, and the character must not reach the one below).
  const bool plain = (shift & (ShiftState::Ctrl | ShiftState::Alt)) == 0;
  // Without a focused control the kind is Form, so the tests on `kind` below fail before `c` is
  // dereferenced.
  const ControlKind kind = c ? c->Kind() : ControlKind::Form;
  auto press = [&](Control& button) {
    kit.swallowNextChar = true;
    ClickControl(button);
  };
  switch (k) {
    case Key::Tab:
      if (plain) MoveFocus(*form, (shift & ShiftState::Shift) != 0);
      return;
    case Key::Return:
      // A multi-line text box takes Return as a line break (through its character).
      if (!plain || (kind == ControlKind::TextBox && c->multiLine)) return;
      // A focused button takes Return itself, ahead of the window's default button.
      if (kind == ControlKind::Button) {
        press(*c);
      } else if (Control* d = FindFlagged(*form, &Control::isDefault)) {
        press(*d);
      }
      return;
    case Key::Escape:
      if (!plain) return;
      if (Control* d = FindFlagged(*form, &Control::isCancel)) {
        press(*d);
      } else if (!CloseBoxRect(*form).Empty()) {
        // A window without a Cancel button closes as its close box closes it.
        kit.swallowNextChar = true;
        Unload(*form);
      }
      return;
    case Key::Space:
      // A text box gets its space through HandleChar, so nothing is done for it here.
      if (plain && (kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::OptionButton))
        press(*c);
      return;
    default:
      break;
  }
  if (!c) return;

  if (kind == ControlKind::ListBox) {
    const int count = static_cast<int>(c->items.size());
    if (count == 0) return;
    const ListBoxLayout l = LayoutListBox(kit.text, *c);
    int index = c->listIndex;
    // Paging keeps one row in common: with 10 rows visible, PageDown goes from 0 to 9 and PageUp
    // from 25 to 16. From an index of -1, Up and Down both land on row 0.
    switch (k) {
      case Key::Up: index = std::max(0, index - 1); break;
      case Key::Down: index = std::min(count - 1, index + 1); break;
      case Key::Home: index = 0; break;
      case Key::End: index = count - 1; break;
      case Key::PageUp: index = std::max(0, index - l.visibleItems + 1); break;
      case Key::PageDown: index = std::min(count - 1, std::max(index, 0) + l.visibleItems - 1); break;
      default: return;
    }
    // A key that does not change the row, such as Up on the first one, raises no click.
    if (index == c->listIndex) return;
    c->listIndex = index;
    // Scrolls just far enough to show the row: with 5 rows visible from 0, choosing row 7 makes
    // row 3 the first shown.
    if (index < c->scrollTop) c->scrollTop = index;
    if (index >= c->scrollTop + l.visibleItems) c->scrollTop = index - l.visibleItems + 1;
    if (c->onClick) c->onClick();
    return;
  }

  if (kind == ControlKind::OptionButton) {
    // Arrows move the choice within the group of options that share a parent.
    int step = 0;
    if (k == Key::Up || k == Key::Left) step = -1;
    if (k == Key::Down || k == Key::Right) step = 1;
    if (step == 0) return;
    auto group = OptionGroup(*c);
    // Arrows follow tabIndex instead of the order of the children; equal indexes keep the
    // children's order.
    std::stable_sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    const auto it = std::find(group.begin(), group.end(), c);
    if (group.size() < 2 || it == group.end()) return;
    const auto n = static_cast<int>(group.size());
    // Adding n keeps the remainder from going negative: from the first of three options, a step of
    // -1 gives (0 - 1 + 3) % 3 = 2, the last.
    Control* next = group[static_cast<std::size_t>(((it - group.begin()) + step + n) % n)];
    SetFocus(*next);
    // The option is chosen only if it really got the focus, since a focus handler may have sent it
    // elsewhere.
    if (form->focus == next) ClickControl(*next);
    return;
  }

  if (kind == ControlKind::TextBox) {
    TextBoxLayout l = LayoutTextBox(kit.text, *c);
    const std::string& s = c->caption;
    // selStart is a byte offset and may lie outside the caption, so it is limited before the
    // layout is asked for its line.
    std::size_t pos = std::min<std::size_t>(static_cast<std::size_t>(std::max(c->selStart, 0)), s.size());
    const int lineIndex = CaretLine(l, pos);
    const TextLine& line = l.lines[static_cast<std::size_t>(lineIndex)];
    const bool ctrl = (shift & ShiftState::Ctrl) != 0;
    // Shift moves the caret and keeps the selection's other end; without it, Left and Right
    // first go to the start or the end of a selection.
    const bool extend = (shift & ShiftState::Shift) != 0;
    const TextRange sel = Selection(*c);
    if (ctrl && !extend && k == 'A') {
      SelectAll(*c);
      return;
    }
    // Moves by lines while keeping the caret's horizontal position. That position is measured
    // before scrollTop is changed for a moment, and the old scrollTop is put back so that the view
    // itself does not jump. The clamp keeps Up on the first line and Down on the last on the same
    // line.
    auto moveLines = [&](int delta) {
      int x = 0, y = 0;
      CaretPoint(kit.text, *c, l, x, y);
      const int target = std::clamp(lineIndex + delta, 0, static_cast<int>(l.lines.size()) - 1);
      const int saved = c->scrollTop;
      c->scrollTop = target;  // measure the target line as if it were the first shown
      pos = CaretFromPoint(kit.text, *c, l, x, l.text.y);
      c->scrollTop = saved;
    };
    switch (k) {
      case Key::Left: pos = (sel.Empty() || extend) ? PrevChar(s, pos) : sel.from; break;
      case Key::Right: pos = (sel.Empty() || extend) ? NextChar(s, pos) : sel.to; break;
      case Key::Home: pos = (ctrl || !c->multiLine) ? 0 : line.start; break;
      case Key::End: pos = (ctrl || !c->multiLine) ? s.size() : line.start + line.length; break;
      // In a single-line box the vertical keys leave `pos` alone, but PlaceCaret below still drops
      // the selection unless Shift is held.
      case Key::Up: if (c->multiLine) moveLines(-1); break;
      case Key::Down: if (c->multiLine) moveLines(1); break;
      case Key::PageUp: if (c->multiLine) moveLines(-l.visibleLines); break;
      case Key::PageDown: if (c->multiLine) moveLines(l.visibleLines); break;
      case Key::Delete:
        if (c->readOnly) return;
        if (EraseSelection(*c)) {
          // the selection went instead of the next character
        } else if (pos < s.size()) {
          // Removes the whole span up to NextChar, since one character may take several bytes in
          // UTF-8.
          c->caption.erase(pos, NextChar(s, pos) - pos);
          c->selStart = static_cast<int>(pos);
        } else {
          return;
        }
        NotifyChange(*c);
        return;
      default:
        return;
    }
    // Reached by the caret keys alone; edits and unknown keys have already returned.
    PlaceCaret(*c, pos, extend);
    l = LayoutTextBox(kit.text, *c);
    ScrollCaretIntoView(l, *c);
  }
}

// Takes a typed character through the same order of handlers as a key, window preview first and
// then the focused control, before the text box edits itself. A handler that sets the character to
// 0 stops it.
void WindowSystem::HandleChar(int character) {
  ToolkitState& kit = Kit();
  if (kit.swallowNextChar) {
    // The flag covers a single character, so it is taken back as soon as it has been used.
    kit.swallowNextChar = false;
    return;
  }
  if (openMenu_.form) return;
  Form* form = InputForm();
  if (!form || !form->enabled || !form->visible) return;
  int ch = character;
  if (form->keyPreview && form->onKeyPress) {
    form->onKeyPress(ch);
    if (ch == 0 || InputForm() != form || !form->enabled) return;
  }
  Control* c = form->focus;
  if (c && !Live(*c)) c = nullptr;
  if (c) {
    if (c->onKeyPress) c->onKeyPress(ch);
  } else if (!form->keyPreview && form->onKeyPress) {
    form->onKeyPress(ch);
  }
  if (ch == 0 || !c || c->Kind() != ControlKind::TextBox || c->readOnly || !Live(*c)) return;

  // The text box's own editing.
  std::string& s = c->caption;
  // The caret is limited to the text, and the next line steps back over UTF-8 continuation bytes,
  // so that an insertion does not land inside a character.
  std::size_t pos = std::min<std::size_t>(static_cast<std::size_t>(std::max(c->selStart, 0)), s.size());
  while (pos > 0 && pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
  const TextRange sel = Selection(*c);
  std::string insert;
  if (ch == 8) {
    // Back takes the selection away, or else the character before the caret.
    if (!sel.Empty()) {
      // `sel` was taken before the erase, so sel.from still gives the place where the caret
      // belongs.
      EraseSelection(*c);
      pos = sel.from;
    } else {
      if (pos == 0) return;
      const std::size_t prev = PrevChar(s, pos);
      s.erase(prev, pos - prev);
      pos = prev;
    }
  } else {
    if (ch == 13) {
      if (!c->multiLine) return;
      insert = "\r\n";
    } else if (ch < 32 || ch == 127 || ch > 255) {
      return;
    } else {
      // Character codes are Windows-1252 bytes here, while the caption is UTF-8: code 0x80 is
      // inserted as the three bytes E2 82 AC.
      insert = Cp1252ToUtf8(std::string(1, static_cast<char>(ch)));
    }
    // What is typed replaces the selection.
    const std::size_t kept = CharCount(s) - CharCount(std::string_view(s).substr(sel.from, sel.to - sel.from));
    if (c->maxLength > 0 && kept + CharCount(insert) > static_cast<std::size_t>(c->maxLength)) return;
    if (EraseSelection(*c)) pos = sel.from;
    s.insert(pos, insert);
    pos += insert.size();
  }
  c->selStart = static_cast<int>(pos);
  c->selLength = 0;
  // The layout is computed after the edit, because the new text may break into different lines.
  TextBoxLayout l = LayoutTextBox(kit.text, *c);
  ScrollCaretIntoView(l, *c);
  NotifyChange(*c);
}

void WindowSystem::MoveFocus(Form& form, bool backwards) {
  std::vector<Control*> order;
  CollectTabStops(form, order);
  // Of a group of options only the chosen one (or the first, if none is chosen) is a stop.
  std::erase_if(order, [&](Control* c) {
    // The focused option stays in the list even if it is not the chosen one; otherwise its place
    // could not be found below and Tab would start over from an end.
    if (c->Kind() != ControlKind::OptionButton || c == form.focus || c->value != 0) return false;
    for (Control* o : OptionGroup(*c))
      if (o->value != 0 || o == form.focus) return true;
    for (Control* o : order)
      if (o->Kind() == ControlKind::OptionButton && o->Parent() == c->Parent()) return o != c;
    return false;
  });
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  if (order.empty()) return;
  const auto it = std::find(order.begin(), order.end(), form.focus);
  const auto n = static_cast<int>(order.size());
  int next;
  // When the focus is not among the stops, Tab begins at the first and Shift+Tab at the last.
  if (it == order.end()) {
    next = backwards ? n - 1 : 0;
  } else {
    // Adding n - 1 is one step back around the ring: with four stops, going back from stop 0 gives
    // (0 + 3) % 4 = 3.
    next = (static_cast<int>(it - order.begin()) + (backwards ? n - 1 : 1)) % n;
  }
  Control& target = *order[static_cast<std::size_t>(next)];
  SetFocus(target);
  // Tabbing into a text box selects its text, so that typing replaces it.
  if (form.focus == &target && target.Kind() == ControlKind::TextBox) SelectAll(target);
}

// The common end of a mouse click, a default key and an access letter. The value changes before
// onClick runs, so the handler already sees the new state.
void WindowSystem::ClickControl(Control& control) {
  if (!Live(control)) return;
  if (control.Kind() == ControlKind::CheckBox) {
    // Any value other than 1 turns into 1, so a check box holding 2 becomes checked first and is
    // cleared by the next click.
    control.value = control.value == 1 ? 0 : 1;
  } else if (control.Kind() == ControlKind::OptionButton) {
    // A chosen option holds -1 and the others under the same parent 0, which keeps at most one
    // chosen after a click.
    control.value = -1;
    if (control.Parent())
      for (auto& sibling : control.Parent()->Children())
        if (sibling.get() != &control && sibling->Kind() == ControlKind::OptionButton) sibling->value = 0;
  }
  if (control.onClick) control.onClick();
}

// ---------------------------------------------------------------- menus

bool WindowSystem::RunShortcut(int key, int shift) {
  // Key 0 would match the menu items whose shortcutKey is 0.
  if (key == 0) return false;
  Form* form = InputForm();
  if (!form || !form->enabled || !form->visible) return false;
  MenuItem* found = nullptr;
  bool runnable = false;
  // A std::function, because the lambda has to call itself for nested items.
  std::function<void(MenuItem&, bool)> search = [&](MenuItem& item, bool parentsLive) {
    if (found) return;
    // An item counts as live only if the menus above it are visible and enabled too.
    const bool live = parentsLive && item.visible && item.enabled;
    if (item.shortcutKey == key && item.shortcutShift == shift && !IsSeparator(item)) {
      // The first item with the combination ends the search even when it cannot run; the function
      // then returns false and the key goes on to the window.
      found = &item;
      runnable = live && item.items.empty();
      return;
    }
    for (auto& child : item.items) search(*child, live);
  };
  for (auto& menu : form->menus) search(*menu, true);
  if (!found || !runnable) return false;
  if (openMenu_.form) CloseMenu();
  if (found->onClick) found->onClick();
  return true;
}

// Has two uses: with a menu open it takes every key and returns true; otherwise it looks at Alt
// with a letter and returns false if nothing carries that letter.
bool WindowSystem::HandleMenuKey(int key, int shift) {
  auto openMenu = [&](Form& form, int index, bool highlightFirst) {
    // A highlight of -1 means that no item is marked.
    openMenu_ = {&form, index, -1};
    if (highlightFirst) {
      const auto& items = form.menus[static_cast<std::size_t>(index)]->items;
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->visible && !IsSeparator(*items[i])) {
          openMenu_.highlight = static_cast<int>(i);
          break;
        }
    }
    if (onMenuOpen) onMenuOpen(*form.menus[static_cast<std::size_t>(index)]);
  };
  auto runItem = [&](MenuItem& item) {
    // Items that cannot run, or that hold items of their own, do nothing and leave the menu open.
    if (!CanRun(item) || !item.items.empty()) return;
    // Closed before the handler runs, so that a window opened by the handler does not find this
    // menu still taking its keys.
    CloseMenu();
    if (item.onClick) item.onClick();
  };

  if (openMenu_.form) {
    Form& form = *openMenu_.form;
    // The stored index may no longer fit the window's menus, so it is checked before use.
    if (openMenu_.index < 0 || openMenu_.index >= static_cast<int>(form.menus.size())) {
      CloseMenu();
      return true;
    }
    MenuItem& menu = *form.menus[static_cast<std::size_t>(openMenu_.index)];
    const int count = static_cast<int>(menu.items.size());
    switch (key) {
      case Key::Escape:
      case Key::Menu:
        CloseMenu();
        return true;
      case Key::Left:
      case Key::Right: {
        const int n = static_cast<int>(form.menus.size());
        // Left is written as n - 1 steps to the right, which avoids a negative remainder. The loop
        // tries the other n - 1 titles and passes over hidden or disabled ones; if none is left,
        // the current menu stays open.
        const int step = key == Key::Left ? n - 1 : 1;
        for (int i = 1, j = (openMenu_.index + step) % n; i < n; ++i, j = (j + step) % n) {
          const MenuItem& m = *form.menus[static_cast<std::size_t>(j)];
          if (m.visible && m.enabled) {
            openMenu(form, j, true);
            break;
          }
        }
        return true;
      }
      case Key::Up:
      case Key::Down: {
        if (count == 0) return true;
        const int step = key == Key::Up ? count - 1 : 1;
        // With nothing highlighted the start is chosen so that the first step lands on an end: of
        // five items, Down goes from 4 to 0 and Up from 0 to 4.
        int h = openMenu_.highlight < 0 ? (key == Key::Up ? 0 : count - 1) : openMenu_.highlight;
        // At most one full round, so a menu made up of separators or hidden items does not loop
        // forever.
        for (int i = 0; i < count; ++i) {
          h = (h + step) % count;
          const MenuItem& item = *menu.items[static_cast<std::size_t>(h)];
          if (item.visible && !IsSeparator(item)) {
            openMenu_.highlight = h;
            break;
          }
        }
        return true;
      }
      case Key::Return:
        if (openMenu_.highlight >= 0 && openMenu_.highlight < count)
          runItem(*menu.items[static_cast<std::size_t>(openMenu_.highlight)]);
        return true;
      default:
        // The first visible item with the letter decides, even if it is disabled and runItem does
        // nothing; the key counts as used in any case.
        for (auto& item : menu.items)
          if (item->visible && !IsSeparator(*item) && ParseMnemonic(item->caption).letter == key) {
            runItem(*item);
            break;
          }
        return true;
    }
  }

  // Alt with an access letter: open that menu, or press the control that carries the letter.
  if (!(shift & ShiftState::Alt) || (shift & ShiftState::Ctrl)) return false;
  Form* form = InputForm();
  if (!form || !form->enabled) return false;
  for (std::size_t i = 0; i < form->menus.size(); ++i) {
    const MenuItem& m = *form->menus[i];
    if (m.visible && m.enabled && ParseMnemonic(m.caption).letter == key) {
      openMenu(*form, static_cast<int>(i), true);
      return true;
    }
  }
  // Menu titles were tried first, so a title wins over a control with the same letter.
  if (Control* c = FindAccessLetter(*form, key)) {
    if (c->CanTakeFocus()) SetFocus(*c);
    // A control that cannot take the focus is clicked anyway; one that can is clicked only if it
    // received it.
    if (form->focus == c || !c->CanTakeFocus()) ClickControl(*c);
    return true;
  }
  return false;
}

// Returns true when the menus have used the event and the window below must not see it. With a
// menu open that holds for every pointer event, even outside the drop-down.
bool WindowSystem::HandleMenuMouse(const InputEvent& event) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  auto open = [&](Form& form, int index) {
    openMenu_ = {&form, index, -1};
    if (onMenuOpen) onMenuOpen(*form.menus[static_cast<std::size_t>(index)]);
  };
  auto titleAt = [&](Form& form) {
    const auto titles = MenuTitleRects(kit.text, form);
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i].Contains(x, y)) return static_cast<int>(i);
    return -1;
  };

  if (openMenu_.form) {
    Form& form = *openMenu_.form;
    const int title = titleAt(form);
    const DropDownLayout dd = LayoutDropDown(kit.text, form, openMenu_.index);
    int item = -1;
    // The rectangles are used with the same index as the menu's items.
    for (std::size_t i = 0; i < dd.items.size(); ++i)
      if (dd.items[i].Contains(x, y)) item = static_cast<int>(i);
    MenuItem& menu = *form.menus[static_cast<std::size_t>(openMenu_.index)];
    switch (event.type) {
      case InputEvent::Type::MouseMove:
        // Once a menu is open, moving over another enabled title is enough to switch to it.
        if (title >= 0 && title != openMenu_.index && form.menus[static_cast<std::size_t>(title)]->enabled) {
          open(form, title);
        } else if (item >= 0 && item != openMenu_.highlight) {
          // A separator clears the highlight, while leaving the drop-down keeps the last one.
          openMenu_.highlight = IsSeparator(*menu.items[static_cast<std::size_t>(item)]) ? -1 : item;
        }
        return true;
      case InputEvent::Type::MouseDown:
        if (title == openMenu_.index) {
          CloseMenu();
        } else if (title >= 0) {
          if (form.menus[static_cast<std::size_t>(title)]->enabled) open(form, title);
        } else if (!dd.box.Contains(x, y)) {
          CloseMenu();  // a click elsewhere only closes the menu
        }
        return true;
      case InputEvent::Type::MouseUp:
        // Items run on release, so both click-then-click and press-drag-release work. A release
        // over a title or outside leaves the menu open.
        if (item >= 0) {
          MenuItem& chosen = *menu.items[static_cast<std::size_t>(item)];
          if (CanRun(chosen) && chosen.items.empty()) {
            CloseMenu();
            if (chosen.onClick) chosen.onClick();
          }
        }
        return true;
      default:
        return true;
    }
  }

  if (event.type != InputEvent::Type::MouseDown) return false;
  Form* form = InputForm();
  if (!form || !form->enabled || form->menus.empty() || !MenuBarRect(*form).Contains(x, y)) return false;
  const int title = titleAt(*form);
  if (title >= 0 && form->menus[static_cast<std::size_t>(title)]->enabled) open(*form, title);
  // The press is used up even on a disabled title or the empty part of the bar, so it does not
  // reach the window's controls.
  return true;
}

// ---------------------------------------------------------------- the pointer

Control* WindowSystem::HitTest(Control& root, int x, int y) {
  // Hiding a control hides its children from the pointer as well. `enabled` is not asked here: a
  // disabled control still catches the pointer, and the callers turn it away with Live.
  if (!root.visible) return nullptr;
  const ScreenRect r =
      root.Kind() == ControlKind::Form ? ClientRect(static_cast<const Form&>(root)) : ControlRect(root);
  // A child is reachable only inside its parent's rectangle, even where its own extends further.
  if (!r.Contains(x, y)) return nullptr;
  const auto& children = root.Children();
  // Goes from the last child to the first, so the later of two overlapping siblings is hit.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Control* hit = HitTest(**it, x, y)) return hit;
  return &root;
}

namespace {

// A control's scroll bar with the counts behind it, in lines for a text box and rows for a list
// box. Both counts stay 0 for a control that has no bar.
struct ScrollTarget {
  ScrollBarLayout bar;
  int total = 0, visible = 0;
};

// The layout is computed afresh on each call, so the counts match the present text or items.
ScrollTarget ScrollOf(TextCache& text, Control& c) {
  ScrollTarget t;
  if (c.Kind() == ControlKind::TextBox) {
    const TextBoxLayout l = LayoutTextBox(text, c);
    if (!l.hasScrollBar) return t;
    t = {l.scroll, static_cast<int>(l.lines.size()), l.visibleLines};
  } else if (c.Kind() == ControlKind::ListBox) {
    const ListBoxLayout l = LayoutListBox(text, c);
    if (!l.hasScrollBar) return t;
    t = {l.scroll, static_cast<int>(c.items.size()), l.visibleItems};
  }
  return t;
}

// The last row may not rise above the bottom: 20 rows with 8 visible allow 0 to 12. The inner max
// keeps the upper bound from falling below 0 when everything fits, as std::clamp requires.
void ClampScroll(Control& c, const ScrollTarget& t) {
  c.scrollTop = std::clamp(c.scrollTop, 0, std::max(0, t.total - t.visible));
}

}  // namespace

// A pointer event first updates the tooltip state, then goes to the menus, and only then to the
// window. A press picks the control that receives the following moves and the release, wherever
// the pointer goes meanwhile.
void WindowSystem::HandleMouse(const InputEvent& event) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  const std::uint32_t now = GetTickCount();

  if (event.type == InputEvent::Type::MouseMove) {
    // A repeated event at the same place is no movement, so it neither restarts the rest time nor
    // brings back a suppressed tooltip.
    if (x != kit.moveX || y != kit.moveY) {
      kit.moveX = x;
      kit.moveY = y;
      kit.moveTick = now;
      kit.tipSuppressed = false;
      // Wake the compositor when the pointer has rested long enough for a tooltip.
      Form* top = InputForm();
      Control* under = top ? HitTest(*top, x, y) : nullptr;
      if (under && !under->toolTip.empty()) {
        if (!kit.tipTimer) {
          kit.tipTimer = std::make_unique<Timer>(*this, "ToolTip");
          // The timer switches itself off, so it fires once for each time it is enabled.
          kit.tipTimer->onTimer = [this] {
            Kit().tipTimer->SetEnabled(false);
          };
          kit.tipTimer->SetInterval(static_cast<int>(kTooltipDelayMs));
        }
        kit.tipTimer->SetEnabled(true);
      }
    }
  } else {
    kit.tipSuppressed = true;
  }

  if (HandleMenuMouse(event)) return;
  Form* form = InputForm();
  if (!form || !form->enabled || !form->visible) {
    // With no window taking input, a held press is dropped so that it cannot finish later in
    // another one.
    mouseCapture_ = pressed_ = nullptr;
    kit.dragging = nullptr;
    return;
  }

  switch (event.type) {
    case InputEvent::Type::MouseDown: {
      // A second button while one is held belongs to the same press; a press left over from
      // a window that a modal one now covers is forgotten.
      if (mouseCapture_ && mouseCapture_->OwnerForm() == form) return;
      mouseCapture_ = pressed_ = nullptr;
      kit.dragging = nullptr;
      if (!CloseBoxRect(*form).Empty() && CloseBoxRect(*form).Contains(x, y)) {
        // Nothing of the form is touched after Unload, because it may be gone.
        Unload(*form);
        return;
      }
      Control* hit = FormRect(*form).Contains(x, y) ? HitTest(*form, x, y) : nullptr;
      if (!hit || !Live(*hit)) return;
      if (hit != form && hit->CanTakeFocus() && form->focus != hit) {
        SetFocus(*hit);
        // A focus handler that kept the focus elsewhere (or opened a box) ends this press.
        if (form->focus != hit || InputForm() != form) return;
      }
      // Scroll bars of text and list boxes.
      if (event.button == MouseButton::Left) {
        // The scroll bar is handled before the text or rows. Its presses return without setting
        // mouseCapture_, so releasing on the bar makes no click.
        const ScrollTarget st = ScrollOf(kit.text, *hit);
        if (st.bar.bar.Contains(x, y)) {
          const auto& b = st.bar;
          if (b.up.Contains(x, y)) {
            --hit->scrollTop;
          } else if (b.down.Contains(x, y)) {
            ++hit->scrollTop;
          } else if (b.active && b.thumb.Contains(x, y)) {
            kit.dragging = hit;
            // Remembers how far below the thumb's top it was gripped, so the thumb does not jump
            // to the pointer at the first move.
            kit.dragGrab = y - b.thumb.y;
          } else if (b.active) {
            // A press beside the thumb pages by one less than the visible count, which keeps one
            // line in common: with 8 visible it moves by 7.
            hit->scrollTop += (y < b.thumb.y ? -1 : 1) * std::max(1, st.visible - 1);
          }
          // The steps above may pass either end; this one clamp covers them all.
          ClampScroll(*hit, st);
          return;
        }
        if (hit->Kind() == ControlKind::ListBox) {
          const ListBoxLayout l = LayoutListBox(kit.text, *hit);
          // With scrollTop 3, rows 20 pixels high and a press 45 pixels down, this gives 3 + 2 =
          // 5. Blank space below the last row gives an index past the items, which the next test
          // turns away.
          const int index = hit->scrollTop + (y - l.inner.y) / l.itemHeight;
          if (l.inner.Contains(x, y) && index >= 0 && index < static_cast<int>(hit->items.size())) {
            hit->listIndex = index;
          }
        } else if (hit->Kind() == ControlKind::TextBox) {
          // A click places the caret (Shift+click extends the selection to it); dragging selects.
          const TextBoxLayout l = LayoutTextBox(kit.text, *hit);
          PlaceCaret(*hit, CaretFromPoint(kit.text, *hit, l, x, y), (event.shift & ShiftState::Shift) != 0);
        }
      }
      mouseCapture_ = hit;
      kit.heldButton = event.button;
      if (hit->Kind() == ControlKind::Button && event.button == MouseButton::Left) {
        pressed_ = hit;
      }
      // Decided on the press but delivered on the release. It needs the left button, the same
      // control, the time limit and at most 4 pixels of movement each way since the last click.
      kit.pendingDblClick = event.button == MouseButton::Left && lastClickControl_ == hit &&
                            now - lastClickTick_ <= kDoubleClickMs && std::abs(x - kit.lastClickX) <= 4 &&
                            std::abs(y - kit.lastClickY) <= 4;
      // The second press of a double click selects the word under the pointer.
      if (kit.pendingDblClick && hit->Kind() == ControlKind::TextBox) {
        // The press has already placed the caret under the pointer, and SelectWord grows the
        // selection from there.
        SelectWord(*hit);
      }
      if (hit->onMouseDown) {
        int lx = 0, ly = 0;
        LocalPoint(*hit, x, y, lx, ly);
        hit->onMouseDown(event.button, event.shift, lx, ly);
      }
      return;
    }

    case InputEvent::Type::MouseMove: {
      if (kit.dragging) {
        Control& c = *kit.dragging;
        const ScrollTarget st = ScrollOf(kit.text, c);
        const auto& b = st.bar;
        const int travel = b.track.h - b.thumb.h;
        if (b.active && travel > 0) {
          const int range = st.total - st.visible;
          const int offset = y - kit.dragGrab - b.track.y;
          // Turns the thumb's offset into a row, rounded by half the travel. With a travel of 80,
          // a range of 40 and an offset of 30 it is (1200 + 40) / 80 = 15. Offsets beyond the
          // track are caught by ClampScroll.
          c.scrollTop = (offset * range + travel / 2) / travel;
          ClampScroll(c, st);
        }
        return;
      }
      Control* target = mouseCapture_;
      if (target && target->Kind() == ControlKind::TextBox && kit.heldButton == MouseButton::Left &&
          !kit.pendingDblClick) {  // a double click's press keeps its word
        const TextBoxLayout l = LayoutTextBox(kit.text, *target);
        const std::size_t pos = CaretFromPoint(kit.text, *target, l, x, y);
        if (static_cast<int>(pos) != target->selStart) {
          PlaceCaret(*target, pos, true);
        }
      }
      if (target) {
        Control* over = HitTest(*form, x, y);
        // A held button looks pressed while the pointer is over it and comes up when the pointer
        // leaves; the capture stays, so returning presses it again.
        Control* look = (target->Kind() == ControlKind::Button && over == target) ? target : nullptr;
        if (target->Kind() == ControlKind::Button && look != pressed_) {
          pressed_ = look;
        }
      } else {
        target = FormRect(*form).Contains(x, y) ? HitTest(*form, x, y) : nullptr;
      }
      if (target && Live(*target) && target->onMouseMove) {
        int lx = 0, ly = 0;
        LocalPoint(*target, x, y, lx, ly);
        // Without a held press the handler gets 0 as the button.
        target->onMouseMove(mouseCapture_ ? kit.heldButton : 0, event.shift, lx, ly);
      }
      return;
    }

    case InputEvent::Type::MouseUp: {
      kit.dragging = nullptr;
      Control* captured = mouseCapture_;
      // Released before any handler runs, so a window opened by one does not inherit this press.
      mouseCapture_ = nullptr;
      if (pressed_) {
        pressed_ = nullptr;
      }
      if (!captured || captured->OwnerForm() != form || !Live(*captured)) return;
      int lx = 0, ly = 0;
      LocalPoint(*captured, x, y, lx, ly);
      if (captured->onMouseUp) captured->onMouseUp(event.button, event.shift, lx, ly);
      // The mouse-up handler may have changed windows, so the state is tested again. A release
      // away from the control is no click, which lets the player back out by moving off a button.
      if (InputForm() != form || !form->enabled || HitTest(*form, x, y) != captured) return;
      if (event.button != MouseButton::Left) return;
      // A click; a second one soon after on the same spot is also a double click.
      const bool dbl = kit.pendingDblClick;
      kit.pendingDblClick = false;
      // Forgotten after a double click, so a quick third press starts a new click instead of a
      // second double click.
      lastClickControl_ = dbl ? nullptr : captured;
      lastClickTick_ = now;
      kit.lastClickX = x;
      kit.lastClickY = y;
      ClickControl(*captured);
      // A double click delivers the ordinary click first; the control may have been disabled by
      // that handler, hence the new test.
      if (dbl && captured->onDblClick && Live(*captured)) captured->onDblClick();
      return;
    }

    default:
      return;
  }
}

}  // namespace bastiron::platform
