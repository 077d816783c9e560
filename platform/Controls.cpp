/*
 * Finds controls and menu items by name, places controls on the screen and decides which may take
 * the keyboard focus. Controls form a tree in which a parent owns its children and each child
 * points back to its parent, so name searches run downwards while positions and focus checks
 * climb. Forms add their border and bars to the position of their direct children.
 */
#include "platform/Controls.h"

#include <algorithm>

namespace bastiron::platform {

// The walk starts at the control itself, so a form returns itself and a control outside a form
// gives null. The cast relies on ControlKind::Form being used for Form objects alone.
Form* Control::OwnerForm() {
  Control* c = this;
  while (c && c->kind_ != ControlKind::Form) c = c->parent_;
  return static_cast<Form*>(c);
}

Control* Control::Find(const std::string& name) {
  if (name_ == name) return this;
  for (auto& child : children_)
    if (Control* hit = child->Find(name)) return hit;
  return nullptr;
}

// Each level is cut to whole pixels before it is added. A child at 300 twips in a bordered form at
// 150 gives 10 + 3 + 20 = 33.
int Control::ScreenX() const {
  if (kind_ == ControlKind::Form) return TwipsToPixels(left);
  const Control* p = parent_;
  int origin = 0;
  if (p) {
    origin = p->ScreenX();
    if (p->kind_ == ControlKind::Form) origin += static_cast<const Form*>(p)->NonClientSide();
  }
  return origin + TwipsToPixels(left);
}

int Control::ScreenY() const {
  if (kind_ == ControlKind::Form) return TwipsToPixels(top);
  const Control* p = parent_;
  int origin = 0;
  if (p) {
    origin = p->ScreenY();
    if (p->kind_ == ControlKind::Form) origin += static_cast<const Form*>(p)->NonClientTop();
  }
  return origin + TwipsToPixels(top);
}

void Control::ZOrderFront() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return;
  // The last sibling counts as the front: moving B in A B C D gives A C D B. Only the owning
  // pointers move, so Control pointers stay valid.
  std::rotate(it, it + 1, siblings.end());
}

bool Control::CanTakeFocus() const {
  switch (kind_) {
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
    case ControlKind::Button:
    case ControlKind::PictureBox: break;
    default: return false;
  }
  // A hidden or disabled ancestor, the form included, bars the control as well.
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible || !c->enabled) return false;
  return true;
}

MenuItem* MenuItem::Add(std::string itemName, std::string itemCaption, int key, int keyShift) {
  auto item = std::make_unique<MenuItem>();
  item->name = std::move(itemName);
  item->caption = std::move(itemCaption);
  item->shortcutKey = key;
  item->shortcutShift = keyShift;
  items.push_back(std::move(item));
  // Items live on the heap, so this pointer survives later growth of the list.
  return items.back().get();
}

MenuItem* MenuItem::Find(const std::string& itemName) {
  if (name == itemName) return this;
  for (auto& item : items)
    if (MenuItem* hit = item->Find(itemName)) return hit;
  return nullptr;
}

MenuItem* Form::AddMenu(std::string menuName, std::string menuCaption) {
  auto item = std::make_unique<MenuItem>();
  item->name = std::move(menuName);
  item->caption = std::move(menuCaption);
  menus.push_back(std::move(item));
  return menus.back().get();
}

MenuItem* Form::FindMenu(const std::string& menuName) {
  for (auto& m : menus)
    if (MenuItem* hit = m->Find(menuName)) return hit;
  return nullptr;
}

int Form::NonClientTop() const {
  int h = borderStyle == BorderStyle::None ? 0 : 3;
  if (showCaptionBar) h += kCaptionBarHeight;
  if (!menus.empty()) h += kMenuBarHeight;
  return h;
}

int Form::NonClientSide() const { return borderStyle == BorderStyle::None ? 0 : 3; }

}  // namespace bastiron::platform
