// The keyboard: a key goes to the open menu, a menu shortcut, the window's key preview and the
// focused control's own handler, in that order; what they leave is a key every dialog knows (Tab
// order, the default and cancel buttons, Space) or a key of the focused control's kind (the
// caret in a text box, the choice in a list box or a group of options). The characters the keys
// type edit the focused text box.
#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/ToolkitState.h"
#include "platform/WindowSystem.h"

namespace bastiron::platform {

namespace {

Control* FindFlagged(Control& root, bool Control::*flag) {
  if (root.*flag && Live(root)) return &root;
  for (auto& child : root.Children())
    if (Control* hit = FindFlagged(*child, flag)) return hit;
  return nullptr;
}

void CollectTabStops(Control& c, std::vector<Control*>& out) {
  for (auto& child : c.Children()) {
    if (child->CanTakeFocus() && child->tabStop) out.push_back(child.get());
    CollectTabStops(*child, out);
  }
}

std::vector<Control*> OptionGroup(Control& option) {
  std::vector<Control*> group;
  if (!option.Parent()) return group;
  for (auto& sibling : option.Parent()->Children())
    if (sibling->Kind() == ControlKind::OptionButton && Live(*sibling)) group.push_back(sibling.get());
  return group;
}

void NotifyChange(Control& c) {
  if (c.onChange) c.onChange();
}

void SelectAll(Control& box) {
  box.selStart = static_cast<int>(box.caption.size());
  box.selLength = -box.selStart;
}

// Takes the selected text out of an editable box; the caret stands where it was.
bool EraseSelection(Control& box) {
  const TextRange sel = Selection(box);
  if (sel.Empty()) return false;
  box.caption.erase(sel.from, sel.to - sel.from);
  box.selStart = static_cast<int>(sel.from);
  box.selLength = 0;
  return true;
}

// A list box's keys move the chosen item: the arrows by one, Home and End to the ends, Page Up
// and Page Down by a box's height; the list scrolls to show it and hears a click.
void HandleListBoxKey(TextCache& text, Control& list, int key) {
  const int count = static_cast<int>(list.items.size());
  if (count == 0) return;
  const ListBoxLayout l = LayoutListBox(text, list);
  int index = list.listIndex;
  switch (key) {
    case Key::Up: index = std::max(0, index - 1); break;
    case Key::Down: index = std::min(count - 1, index + 1); break;
    case Key::Home: index = 0; break;
    case Key::End: index = count - 1; break;
    case Key::PageUp: index = std::max(0, index - l.visibleItems + 1); break;
    case Key::PageDown: index = std::min(count - 1, std::max(index, 0) + l.visibleItems - 1); break;
    default: return;
  }
  if (index == list.listIndex) return;
  list.listIndex = index;
  if (index < list.scrollTop) list.scrollTop = index;
  if (index >= list.scrollTop + l.visibleItems) list.scrollTop = index - l.visibleItems + 1;
  if (list.onClick) list.onClick();
}

// A text box's keys move the caret (Shift drags the selection along), Ctrl+A selects all and
// Delete takes away the selection or the character after the caret.
void HandleTextBoxKey(TextCache& text, Control& box, int key, int shift) {
  TextBoxLayout l = LayoutTextBox(text, box);
  const std::string& s = box.caption;
  std::size_t pos = std::min<std::size_t>(static_cast<std::size_t>(std::max(box.selStart, 0)), s.size());
  const int lineIndex = CaretLine(l, pos);
  const TextLine& line = l.lines[static_cast<std::size_t>(lineIndex)];
  const bool ctrl = (shift & ShiftState::Ctrl) != 0;
  // Shift moves the caret and keeps the selection's other end; without it, Left and Right
  // first go to the start or the end of a selection.
  const bool extend = (shift & ShiftState::Shift) != 0;
  const TextRange sel = Selection(box);
  if (ctrl && !extend && key == 'A') {
    SelectAll(box);
    return;
  }
  auto moveLines = [&](int delta) {
    int x = 0, y = 0;
    CaretPoint(text, box, l, x, y);
    const int target = std::clamp(lineIndex + delta, 0, static_cast<int>(l.lines.size()) - 1);
    const int saved = box.scrollTop;
    box.scrollTop = target;  // measure the target line as if it were the first shown
    pos = CaretFromPoint(text, box, l, x, l.text.y);
    box.scrollTop = saved;
  };
  switch (key) {
    case Key::Left: pos = (sel.Empty() || extend) ? PrevChar(s, pos) : sel.from; break;
    case Key::Right: pos = (sel.Empty() || extend) ? NextChar(s, pos) : sel.to; break;
    case Key::Home: pos = (ctrl || !box.multiLine) ? 0 : line.start; break;
    case Key::End: pos = (ctrl || !box.multiLine) ? s.size() : line.start + line.length; break;
    case Key::Up:
      if (box.multiLine) moveLines(-1);
      break;
    case Key::Down:
      if (box.multiLine) moveLines(1);
      break;
    case Key::PageUp:
      if (box.multiLine) moveLines(-l.visibleLines);
      break;
    case Key::PageDown:
      if (box.multiLine) moveLines(l.visibleLines);
      break;
    case Key::Delete:
      if (box.readOnly) return;
      if (EraseSelection(box)) {
        // the selection went instead of the next character
      } else if (pos < s.size()) {
        box.caption.erase(pos, NextChar(s, pos) - pos);
        box.selStart = static_cast<int>(pos);
      } else {
        return;
      }
      NotifyChange(box);
      return;
    default: return;
  }
  PlaceCaret(box, pos, extend);
  l = LayoutTextBox(text, box);
  ScrollCaretIntoView(l, box);
}

}  // namespace

// ---------------------------------------------------------------- keys

void WindowSystem::HandleKeyDown(int key, int shift) {
  ToolkitState& kit = Kit();
  kit.tipSuppressed = true;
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

  int k = key;
  if (form->keyPreview && form->onKeyDown) {
    form->onKeyDown(k, shift);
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
  c = form->focus;
  if (c && !Live(*c)) c = nullptr;

  if (HandleDialogKey(*form, c, k, shift) || !c) return;
  switch (c->Kind()) {
    case ControlKind::TextBox: return HandleTextBoxKey(kit.text, *c, k, shift);
    case ControlKind::ListBox: return HandleListBoxKey(kit.text, *c, k);
    case ControlKind::OptionButton: return HandleOptionKey(*form, *c, k);
    default: return;
  }
}

// The default keys of a dialog. Back ends also send the characters of Return, Escape, Back
// and Space; when the key pressed a button here, its character goes no further (the button
// may have closed the window, and the character must not reach the one below).
bool WindowSystem::HandleDialogKey(Form& form, Control* focus, int key, int shift) {
  ToolkitState& kit = Kit();
  const bool plain = (shift & (ShiftState::Ctrl | ShiftState::Alt)) == 0;
  const ControlKind kind = focus ? focus->Kind() : ControlKind::Form;
  auto press = [&](Control& button) {
    kit.swallowNextChar = true;
    ClickControl(button);
  };
  switch (key) {
    case Key::Tab:
      if (plain) MoveFocus(form, (shift & ShiftState::Shift) != 0);
      return true;
    case Key::Return:
      // A multi-line text box takes Return as a line break (through its character).
      if (!plain || (kind == ControlKind::TextBox && focus->multiLine)) return true;
      if (kind == ControlKind::Button) {
        press(*focus);
      } else if (Control* d = FindFlagged(form, &Control::isDefault)) {
        press(*d);
      }
      return true;
    case Key::Escape:
      if (!plain) return true;
      if (Control* d = FindFlagged(form, &Control::isCancel)) {
        press(*d);
      } else if (!CloseBoxRect(form).Empty()) {
        // A window without a Cancel button closes as its close box closes it.
        kit.swallowNextChar = true;
        Unload(form);
      }
      return true;
    case Key::Space:
      if (plain && (kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::OptionButton))
        press(*focus);
      return true;
    default: return false;
  }
}

// Arrows move the choice within the group of options that share a parent.
void WindowSystem::HandleOptionKey(Form& form, Control& option, int key) {
  int step = 0;
  if (key == Key::Up || key == Key::Left) step = -1;
  if (key == Key::Down || key == Key::Right) step = 1;
  if (step == 0) return;
  auto group = OptionGroup(option);
  std::stable_sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  const auto it = std::find(group.begin(), group.end(), &option);
  if (group.size() < 2 || it == group.end()) return;
  const auto n = static_cast<int>(group.size());
  Control* next = group[static_cast<std::size_t>(((it - group.begin()) + step + n) % n)];
  const std::size_t mark = started_.size();
  SetFocus(*next);
  ThenRest(mark, [this, &form, next] {
    if (form.focus == next) ClickControl(*next);
  });
}

void WindowSystem::HandleChar(int character) {
  ToolkitState& kit = Kit();
  if (kit.swallowNextChar) {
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
  std::size_t pos = std::min<std::size_t>(static_cast<std::size_t>(std::max(c->selStart, 0)), s.size());
  while (pos > 0 && pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
  const TextRange sel = Selection(*c);
  std::string insert;
  if (ch == 8) {
    // Back takes the selection away, or else the character before the caret.
    if (!sel.Empty()) {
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
  TextBoxLayout l = LayoutTextBox(kit.text, *c);
  ScrollCaretIntoView(l, *c);
  NotifyChange(*c);
}

void WindowSystem::MoveFocus(Form& form, bool backwards) {
  std::vector<Control*> order;
  CollectTabStops(form, order);
  // Of a group of options only the chosen one (or the first, if none is chosen) is a stop.
  std::erase_if(order, [&](Control* c) {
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
  if (it == order.end()) {
    next = backwards ? n - 1 : 0;
  } else {
    next = (static_cast<int>(it - order.begin()) + (backwards ? n - 1 : 1)) % n;
  }
  Control& target = *order[static_cast<std::size_t>(next)];
  const std::size_t mark = started_.size();
  SetFocus(target);
  // Tabbing into a text box selects its text, so that typing replaces it.
  ThenRest(mark, [&form, &target] {
    if (form.focus == &target && target.Kind() == ControlKind::TextBox) SelectAll(target);
  });
}

}  // namespace bastiron::platform
