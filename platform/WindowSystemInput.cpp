// Input routing: keys, characters, the pointer and focus changes from the back end go to
// the window that takes input now, its menus and its controls. The keys and the characters
// they type are handled in WindowSystemKeys.cpp.
#include <algorithm>
#include <cstdlib>

#include "platform/ToolkitState.h"
#include "platform/WindowSystem.h"

namespace bastiron::platform {

namespace {

// The pointer's position in the control's own units: pixels or twips from its top-left corner.
void LocalPoint(const Control& c, int x, int y, int& lx, int& ly) {
  ScreenRect r = ControlRect(c);
  if (c.Kind() == ControlKind::Form) r = ClientRect(static_cast<const Form&>(c));
  lx = x - r.x;
  ly = y - r.y;
  if (!c.scaleInPixels) {
    lx = PixelsToTwips(lx);
    ly = PixelsToTwips(ly);
  }
}

Control* FindAccessLetter(Control& root, int key) {
  for (auto& child : root.Children()) {
    Control& c = *child;
    const bool clickable =
        c.Kind() == ControlKind::Button || c.Kind() == ControlKind::OptionButton || c.Kind() == ControlKind::CheckBox;
    if (clickable && Live(c) && ParseMnemonic(c.caption).letter == key) return &c;
    if (Control* hit = FindAccessLetter(c, key)) return hit;
  }
  return nullptr;
}

// The word under a double click: the run of characters around the caret up to blanks or line breaks.
void SelectWord(Control& box) {
  const std::string& s = box.caption;
  auto blank = [&](std::size_t i) { return s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n'; };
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
  if (IsTouch(event.type)) return HandleTouch(event);
  switch (event.type) {
    case InputEvent::Type::KeyDown: HandleKeyDown(event.key, event.shift); break;
    case InputEvent::Type::KeyUp: {
      // A key's character comes between its press and its release: a key that typed none (Alt
      // with a letter) leaves nothing to swallow for the characters typed after it.
      Kit().swallowNextChar = false;
      Form* form = InputForm();
      if (!form || !form->enabled || openMenu_.form) break;
      if (form->keyPreview && form->onKeyUp) form->onKeyUp(event.key, event.shift);
      Control* c = form->focus;
      if (c && Live(*c) && c->onKeyUp) c->onKeyUp(event.key, event.shift);
      break;
    }
    case InputEvent::Type::Char: HandleChar(event.character); break;
    case InputEvent::Type::MouseDown:
    case InputEvent::Type::MouseUp:
    case InputEvent::Type::MouseMove: HandleMouse(event); break;
    case InputEvent::Type::FocusLost: {
      // The game's window lost the keyboard: menus close, a held button is let go.
      if (openMenu_.form) CloseMenu();
      mouseCapture_ = pressed_ = nullptr;
      pointerFinger_.reset();
      Kit().dragging = nullptr;
      Form* form = InputForm();
      if (!form) break;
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
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchUp: break;  // handled above
  }
}

void WindowSystem::ClickControl(Control& control) {
  if (!Live(control)) return;
  if (control.Kind() == ControlKind::CheckBox) {
    control.value = control.value == 1 ? 0 : 1;
  } else if (control.Kind() == ControlKind::OptionButton) {
    control.value = -1;
    if (control.Parent())
      for (auto& sibling : control.Parent()->Children())
        if (sibling.get() != &control && sibling->Kind() == ControlKind::OptionButton) sibling->value = 0;
  }
  if (control.onClick) control.onClick();
}

// ---------------------------------------------------------------- menus

bool WindowSystem::RunShortcut(int key, int shift) {
  if (key == 0) return false;
  Form* form = InputForm();
  if (!form || !form->enabled || !form->visible) return false;
  MenuItem* found = nullptr;
  bool runnable = false;
  std::function<void(MenuItem&, bool)> search = [&](MenuItem& item, bool parentsLive) {
    if (found) return;
    const bool live = parentsLive && item.visible && item.enabled;
    if (item.shortcutKey == key && item.shortcutShift == shift && !IsSeparator(item)) {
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

bool WindowSystem::HandleMenuKey(int key, int shift) {
  auto openMenu = [&](Form& form, int index, bool highlightFirst) {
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
    if (!CanRun(item) || !item.items.empty()) return;
    CloseMenu();
    if (item.onClick) item.onClick();
  };

  if (openMenu_.form) {
    Form& form = *openMenu_.form;
    if (openMenu_.index < 0 || openMenu_.index >= static_cast<int>(form.menus.size())) {
      CloseMenu();
      return true;
    }
    MenuItem& menu = *form.menus[static_cast<std::size_t>(openMenu_.index)];
    const int count = static_cast<int>(menu.items.size());
    switch (key) {
      case Key::Escape:
      case Key::Menu: CloseMenu(); return true;
      case Key::Left:
      case Key::Right: {
        const int n = static_cast<int>(form.menus.size());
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
        int h = openMenu_.highlight < 0 ? (key == Key::Up ? 0 : count - 1) : openMenu_.highlight;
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
  if (Control* c = FindAccessLetter(*form, key)) {
    if (c->CanTakeFocus()) SetFocus(*c);
    if (form->focus == c || !c->CanTakeFocus()) ClickControl(*c);
    return true;
  }
  return false;
}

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
    for (std::size_t i = 0; i < dd.items.size(); ++i)
      if (dd.items[i].Contains(x, y)) item = static_cast<int>(i);
    MenuItem& menu = *form.menus[static_cast<std::size_t>(openMenu_.index)];
    switch (event.type) {
      case InputEvent::Type::MouseMove:
        if (title >= 0 && title != openMenu_.index && form.menus[static_cast<std::size_t>(title)]->enabled) {
          open(form, title);
        } else if (item >= 0 && item != openMenu_.highlight) {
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
        if (item >= 0) {
          MenuItem& chosen = *menu.items[static_cast<std::size_t>(item)];
          if (CanRun(chosen) && chosen.items.empty()) {
            CloseMenu();
            if (chosen.onClick) chosen.onClick();
          }
        }
        return true;
      default: return true;
    }
  }

  if (event.type != InputEvent::Type::MouseDown) return false;
  Form* form = InputForm();
  if (!form || !form->enabled || form->menus.empty() || !MenuBarRect(*form).Contains(x, y)) return false;
  const int title = titleAt(*form);
  if (title >= 0 && form->menus[static_cast<std::size_t>(title)]->enabled) open(*form, title);
  return true;
}

// ---------------------------------------------------------------- the pointer

Control* WindowSystem::HitTest(Control& root, int x, int y) {
  if (!root.visible) return nullptr;
  const ScreenRect r =
      root.Kind() == ControlKind::Form ? ClientRect(static_cast<const Form&>(root)) : ControlRect(root);
  if (!r.Contains(x, y)) return nullptr;
  const auto& children = root.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Control* hit = HitTest(**it, x, y)) return hit;
  return &root;
}

namespace {

struct ScrollTarget {
  ScrollBarLayout bar;
  int total = 0, visible = 0;
};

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

void ClampScroll(Control& c, const ScrollTarget& t) {
  c.scrollTop = std::clamp(c.scrollTop, 0, std::max(0, t.total - t.visible));
}

}  // namespace

// Every mouse event: the pointer's rest for tooltips, then the menus, then the control under
// the pointer or the one that holds the mouse, in the window that takes input.
void WindowSystem::HandleMouse(const InputEvent& event) {
  const std::uint32_t now = GetTickCount();
  NotePointerRest(event, now);
  if (HandleMenuMouse(event)) return;
  Form* form = InputForm();
  if (!form || !form->enabled || !form->visible) {
    mouseCapture_ = pressed_ = nullptr;
    Kit().dragging = nullptr;
    return;
  }
  switch (event.type) {
    case InputEvent::Type::MouseDown: PressMouse(*form, event, now); break;
    case InputEvent::Type::MouseMove: MoveMouse(*form, event); break;
    case InputEvent::Type::MouseUp: ReleaseMouse(*form, event, now); break;
    default: break;
  }
}

// A pointer that moved starts the wait for a tooltip afresh (and wakes the compositor once it
// has rested long enough over a control with a tip); any press or release hides the tip.
void WindowSystem::NotePointerRest(const InputEvent& event, std::uint32_t now) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  if (event.type != InputEvent::Type::MouseMove) {
    kit.tipSuppressed = true;
    return;
  }
  if (x == kit.moveX && y == kit.moveY) return;
  kit.moveX = x;
  kit.moveY = y;
  kit.moveTick = now;
  kit.tipSuppressed = false;
  Form* top = InputForm();
  Control* under = top ? HitTest(*top, x, y) : nullptr;
  if (under && !under->toolTip.empty()) {
    if (!kit.tipTimer) {
      kit.tipTimer = std::make_unique<Timer>(*this, "ToolTip");
      kit.tipTimer->onTimer = [this] { Kit().tipTimer->SetEnabled(false); };
      kit.tipTimer->SetInterval(static_cast<int>(kTooltipDelayMs));
    }
    kit.tipTimer->SetEnabled(true);
  }
}

// A press: the window's close box, the focus, a scroll bar, the caret or the list's item under
// the pointer; then the control holds the mouse until the release.
void WindowSystem::PressMouse(Form& form, const InputEvent& event, std::uint32_t now) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  // A second button while one is held belongs to the same press; a press left over from
  // a window that a modal one now covers is forgotten.
  if (mouseCapture_ && mouseCapture_->OwnerForm() == &form) return;
  mouseCapture_ = pressed_ = nullptr;
  kit.dragging = nullptr;
  if (!CloseBoxRect(form).Empty() && CloseBoxRect(form).Contains(x, y)) {
    Unload(form);
    return;
  }
  Control* hit = FormRect(form).Contains(x, y) ? HitTest(form, x, y) : nullptr;
  if (!hit || !Live(*hit)) return;
  if (hit != &form && hit->CanTakeFocus() && form.focus != hit) {
    const std::size_t mark = started_.size();
    SetFocus(*hit);
    // A focus handler that kept the focus elsewhere (or opened a box) ends this press; one that
    // waits (a message box) goes first, and the press goes on after it.
    ThenRest(mark, [this, &form, hit, event, now] {
      if (form.focus == hit && InputForm() == &form) PressOn(*hit, event, now);
    });
    return;
  }
  PressOn(*hit, event, now);
}

void WindowSystem::PressOn(Control& control, const InputEvent& event, std::uint32_t now) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  Control* hit = &control;
  if (event.button == MouseButton::Left) {
    if (PressScrollBar(*hit, x, y)) return;
    PointIntoBox(*hit, event);
  }
  mouseCapture_ = hit;
  kit.heldButton = event.button;
  if (hit->Kind() == ControlKind::Button && event.button == MouseButton::Left) {
    pressed_ = hit;
  }
  kit.pendingDblClick = event.button == MouseButton::Left && lastClickControl_ == hit &&
                        now - lastClickTick_ <= kDoubleClickMs && std::abs(x - kit.lastClickX) <= 4 &&
                        std::abs(y - kit.lastClickY) <= 4;
  // The second press of a double click selects the word under the pointer.
  if (kit.pendingDblClick && hit->Kind() == ControlKind::TextBox) {
    SelectWord(*hit);
  }
  if (hit->onMouseDown) {
    int lx = 0, ly = 0;
    LocalPoint(*hit, x, y, lx, ly);
    hit->onMouseDown(event.button, event.shift, lx, ly);
  }
}

// A left press on the scroll bar of a text or list box: a line up or down, the thumb taken
// for dragging, or a page toward the press. False when the press is not on a scroll bar.
bool WindowSystem::PressScrollBar(Control& hit, int x, int y) {
  ToolkitState& kit = Kit();
  const ScrollTarget st = ScrollOf(kit.text, hit);
  if (!st.bar.bar.Contains(x, y)) return false;
  const auto& b = st.bar;
  if (b.up.Contains(x, y)) {
    --hit.scrollTop;
  } else if (b.down.Contains(x, y)) {
    ++hit.scrollTop;
  } else if (b.active && b.thumb.Contains(x, y)) {
    kit.dragging = &hit;
    kit.dragGrab = y - b.thumb.y;
  } else if (b.active) {
    hit.scrollTop += (y < b.thumb.y ? -1 : 1) * std::max(1, st.visible - 1);
  }
  ClampScroll(hit, st);
  return true;
}

// A left press inside a list box chooses the item under it; inside a text box it places the
// caret (Shift+click extends the selection to it; dragging then selects).
void WindowSystem::PointIntoBox(Control& hit, const InputEvent& event) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  if (hit.Kind() == ControlKind::ListBox) {
    const ListBoxLayout l = LayoutListBox(kit.text, hit);
    const int index = hit.scrollTop + (y - l.inner.y) / l.itemHeight;
    if (l.inner.Contains(x, y) && index >= 0 && index < static_cast<int>(hit.items.size())) {
      hit.listIndex = index;
    }
  } else if (hit.Kind() == ControlKind::TextBox) {
    const TextBoxLayout l = LayoutTextBox(kit.text, hit);
    PlaceCaret(hit, CaretFromPoint(kit.text, hit, l, x, y), (event.shift & ShiftState::Shift) != 0);
  }
}

// A move: a dragged scroll thumb, a selection drawn in the text box that holds the mouse, a
// held button shown pressed only while the pointer is over it, and the control's own handler.
void WindowSystem::MoveMouse(Form& form, const InputEvent& event) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  if (kit.dragging) {
    Control& c = *kit.dragging;
    const ScrollTarget st = ScrollOf(kit.text, c);
    const auto& b = st.bar;
    const int travel = b.track.h - b.thumb.h;
    if (b.active && travel > 0) {
      const int range = st.total - st.visible;
      const int offset = y - kit.dragGrab - b.track.y;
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
    Control* over = HitTest(form, x, y);
    Control* look = (target->Kind() == ControlKind::Button && over == target) ? target : nullptr;
    if (target->Kind() == ControlKind::Button && look != pressed_) {
      pressed_ = look;
    }
  } else {
    target = FormRect(form).Contains(x, y) ? HitTest(form, x, y) : nullptr;
  }
  if (target && Live(*target) && target->onMouseMove) {
    int lx = 0, ly = 0;
    LocalPoint(*target, x, y, lx, ly);
    target->onMouseMove(mouseCapture_ ? kit.heldButton : 0, event.shift, lx, ly);
  }
}

// A release: the control that held the mouse hears it, and a left release over that control
// clicks it (a second click soon after on the same spot is also a double click).
void WindowSystem::ReleaseMouse(Form& form, const InputEvent& event, std::uint32_t now) {
  ToolkitState& kit = Kit();
  const int x = event.x, y = event.y;
  kit.dragging = nullptr;
  Control* captured = mouseCapture_;
  mouseCapture_ = nullptr;
  if (pressed_) {
    pressed_ = nullptr;
  }
  if (!captured || captured->OwnerForm() != &form || !Live(*captured)) return;
  int lx = 0, ly = 0;
  LocalPoint(*captured, x, y, lx, ly);
  if (captured->onMouseUp) captured->onMouseUp(event.button, event.shift, lx, ly);
  if (InputForm() != &form || !form.enabled || HitTest(form, x, y) != captured) return;
  if (event.button != MouseButton::Left) return;
  const bool dbl = kit.pendingDblClick;
  kit.pendingDblClick = false;
  lastClickControl_ = dbl ? nullptr : captured;
  lastClickTick_ = now;
  kit.lastClickX = x;
  kit.lastClickY = y;
  ClickControl(*captured);
  if (dbl && captured->onDblClick && Live(*captured)) captured->onDblClick();
}

// ---------------------------------------------------------------- fingers

// A finger that lands on a control with a touch handler is that control's (the play field
// fires where it lands, one shot per finger). Any other finger stands for the mouse's left
// button, one finger at a time: it moves the pointer to where it lands and presses there, and
// lifting it releases, so menus, buttons, boxes and lists answer a tap as they answer a click.
void WindowSystem::HandleTouch(const InputEvent& event) {
  auto asMouse = [&](InputEvent::Type type) {
    HandleMouse({.type = type,
                 .button = type == InputEvent::Type::MouseMove ? 0 : MouseButton::Left,
                 .x = event.x,
                 .y = event.y});
  };
  if (event.type == InputEvent::Type::TouchUp) {
    if (pointerFinger_ != event.finger) return;
    pointerFinger_.reset();
    asMouse(InputEvent::Type::MouseUp);
    return;
  }
  Form* form = InputForm();
  if (!openMenu_.form && form && form->enabled && form->visible && FormRect(*form).Contains(event.x, event.y)) {
    Control* hit = HitTest(*form, event.x, event.y);
    if (hit && Live(*hit) && hit->onTouchDown) {
      Kit().tipSuppressed = true;
      int lx = 0, ly = 0;
      LocalPoint(*hit, event.x, event.y, lx, ly);
      hit->onTouchDown(event.finger, lx, ly);
      return;
    }
  }
  if (pointerFinger_) return;  // a second finger while one works the pointer
  pointerFinger_ = event.finger;
  asMouse(InputEvent::Type::MouseMove);
  asMouse(InputEvent::Type::MouseDown);
}

}  // namespace bastiron::platform
