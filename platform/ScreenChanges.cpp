// Finding what changed on the screen. Every pass of the event pump describes how each shown
// control looks now (position, text, colours, picture, what was drawn on it, focus, z-order)
// and compares that with how it looked when it was last drawn; where the two differ, the old
// and the new place of the control are composed again. Because the compositor itself looks,
// no procedure of the game can change what is drawn and leave the screen showing the old
// picture, and a frame of play composes only the play field and the labels that changed.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/ToolkitState.h"
#include "platform/WindowSystem.h"

namespace bastiron::platform {

namespace {

// A look is kept as bytes: values are appended in a fixed order, strings with their length.
class LookWriter {
 public:
  explicit LookWriter(std::string& out) : out_(out) { out_.clear(); }
  template <class T>
  LookWriter& operator<<(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
  LookWriter& operator<<(const std::string& s) {
    *this << s.size();
    out_ += s;
    return *this;
  }
  LookWriter& operator<<(const ScreenRect& r) { return *this << r.x << r.y << r.w << r.h; }
  LookWriter& operator<<(const Font& f) { return *this << f.face << f.size << f.bold << f.italic << f.underline; }
  LookWriter& operator<<(const Picture& p) {
    return *this << static_cast<const void*>(p.get()) << (p ? p->Generation() : 0);
  }

 private:
  std::string& out_;
};

void WriteMenu(LookWriter& w, const MenuItem& item) {
  w << item.caption << item.shortcutKey << item.shortcutShift << item.enabled << item.checked << item.visible
    << item.items.size();
  for (const auto& sub : item.items) WriteMenu(w, *sub);
}

// Grows the list of changed rectangles, merging those that touch or lie close together so that
// a frame composes a few larger areas rather than many slivers.
void AddChange(std::vector<ScreenRect>& changes, ScreenRect r) {
  r = r.Intersect({0, 0, kScreenWidth, kScreenHeight});
  if (r.Empty()) return;
  for (;;) {
    bool merged = false;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
      const int l = std::min(it->x, r.x), t = std::min(it->y, r.y);
      const ScreenRect u{l, t, std::max(it->Right(), r.Right()) - l, std::max(it->Bottom(), r.Bottom()) - t};
      const long long waste =
          static_cast<long long>(u.w) * u.h - static_cast<long long>(it->w) * it->h - static_cast<long long>(r.w) * r.h;
      if (waste <= 4096) {  // about a label's worth of pixels composed for nothing
        r = u;
        changes.erase(it);
        merged = true;
        break;
      }
    }
    if (!merged) break;
  }
  changes.push_back(r);
}

// What makes a control look other than its own fields say: the focus, the button held down, the
// window that takes input and the open drop-down menu.
struct Surroundings {
  const Control* focus = nullptr;
  const Control* pressed = nullptr;
  const Form* input = nullptr;
  const WindowSystem::OpenMenu& menu;
};

// Writes how a shown control looks: every field that shows, in a fixed order, then what only
// its kind shows.
void WriteLook(LookWriter& w, const Control& c, std::size_t z, const ScreenRect& r, const Surroundings& around) {
  w << c.Kind() << z << r << c.caption << c.font << c.foreColor << c.backColor << c.transparent << c.border
    << c.alignment << c.autoSize << c.wordWrap << c.enabled << c.picture << c.stretch << c.canvas.Empty()
    << (around.focus == &c) << (around.pressed == &c) << c.edged;
  switch (c.Kind()) {
    case ControlKind::TextBox:
      w << c.multiLine << c.scrollBars << c.scrollTop << c.selStart << c.selLength << c.readOnly;
      break;
    case ControlKind::ListBox:
      w << c.scrollTop << c.listIndex << c.items.size();
      for (const auto& item : c.items) w << item;
      break;
    case ControlKind::OptionButton:
    case ControlKind::CheckBox: w << c.value; break;
    case ControlKind::Button: w << ShowsDefaultFrame(c, around.focus); break;
    case ControlKind::Form: {
      const Form& f = static_cast<const Form&>(c);
      w << f.borderStyle << f.showCaptionBar << f.controlBox << (&f == around.input)
        << (around.menu.form == &f ? around.menu.index : -1) << f.menus.size();
      for (const auto& menu : f.menus) WriteMenu(w, *menu);
      break;
    }
    default: break;
  }
}

// One pass of comparing looks: each thing noted is held against its look of the last pass,
// and the parts of the screen to compose again are gathered.
class ChangeList {
 public:
  explicit ChangeList(ToolkitState& kit) : kit_(kit), pass_(++kit.lookPass) {}

  void AddWhole() { changes_.push_back({0, 0, kScreenWidth, kScreenHeight}); }

  // Notes how `id` looks now (`key`, which it may take) and where it stands. `canvas`: the
  // picture drawn on it, shown with its top left corner at (ox, oy).
  void Note(const void* id, std::string& key, const ScreenRect& area, const Surface* canvas = nullptr, int ox = 0,
            int oy = 0) {
    auto [it, added] = kit_.looks.try_emplace(id);
    ToolkitState::Look& look = it->second;
    const std::uint64_t drawn = canvas ? canvas->Generation() : 0;
    if (added) {
      AddChange(changes_, area);
    } else if (look.key != key || look.area.x != area.x || look.area.y != area.y || look.area.w != area.w ||
               look.area.h != area.h) {
      AddChange(changes_, look.area);
      AddChange(changes_, area);
    } else if (look.canvas != drawn) {
      // Only what the new picture changed, when the picture says so (a frame of play).
      if (const std::vector<Rect>* parts = canvas ? canvas->ChangesSince(look.canvas) : nullptr) {
        for (const Rect& part : *parts)
          AddChange(changes_, ScreenRect{ox + part.left, oy + part.top, part.Width(), part.Height()}.Intersect(area));
      } else {
        AddChange(changes_, area);
      }
    }
    if (look.key != key) look.key.swap(key);
    look.area = area;
    look.canvas = drawn;
    look.pass = pass_;
  }

  // Things not noted in this pass (destroyed, or their window hidden) leave their place to
  // redraw; then the gathered parts, as rectangles.
  void Finish(std::vector<Rect>& changed) {
    for (auto it = kit_.looks.begin(); it != kit_.looks.end();) {
      if (it->second.pass != pass_) {
        AddChange(changes_, it->second.area);
        it = kit_.looks.erase(it);
      } else {
        ++it;
      }
    }
    changed.clear();
    for (const ScreenRect& r : changes_) changed.push_back(ToRect(r));
  }

 private:
  ToolkitState& kit_;
  const std::uint64_t pass_;
  std::vector<ScreenRect> changes_;
};

}  // namespace

void WindowSystem::CollectChanges(std::vector<Rect>& changed) {
  ToolkitState& kit = Kit();
  ChangeList changes(kit);
  if (recomposeAll_) {
    recomposeAll_ = false;
    changes.AddWhole();
  }
  std::string key;
  const Form* input = InputForm();
  const Surroundings around{input ? input->focus : nullptr, pressed_, input, openMenu_};
  // Walks a control and its children: what is shown of it lies inside its parent's `clip`.
  auto visit = [&](auto& self, Control& c, const ScreenRect& clip, bool parentShown, std::size_t z) -> void {
    const bool shown = parentShown && c.visible;
    if (shown && c.Kind() == ControlKind::Label && c.autoSize) ApplyAutoSize(kit.text, c);
    const ScreenRect r = ControlRect(c);
    const ScreenRect area = shown ? r.Intersect(clip) : ScreenRect{};
    LookWriter w(key);
    if (shown) WriteLook(w, c, z, r, around);
    const ScreenRect origin = c.Kind() == ControlKind::Form ? ClientRect(static_cast<Form&>(c)) : r;
    changes.Note(&c, key, area, shown ? &c.canvas : nullptr, origin.x, origin.y);
    ScreenRect inner = r.Intersect(clip);
    if (c.Kind() == ControlKind::Form) inner = ClientRect(static_cast<Form&>(c)).Intersect(inner);
    const auto& children = c.Children();
    for (std::size_t i = 0; i < children.size(); ++i) self(self, *children[i], inner, shown, i);
  };

  // Forms below one that covers the whole screen are not drawn, as the compose does.
  const ScreenRect whole{0, 0, kScreenWidth, kScreenHeight};
  std::size_t first = 0;
  for (std::size_t i = 0; i < forms_.size(); ++i)
    if (forms_[i]->visible && FormRect(*forms_[i]).Intersect(whole).w == kScreenWidth &&
        FormRect(*forms_[i]).Intersect(whole).h == kScreenHeight)
      first = i;
  for (std::size_t i = 0; i < forms_.size(); ++i) visit(visit, *forms_[i], whole, i >= first, i);

  // The drop-down menu and the tooltip stand over everything.
  {
    LookWriter w(key);
    ScreenRect area;
    if (openMenu_.form && openMenu_.form->visible) {
      area = LayoutDropDown(kit.text, *openMenu_.form, openMenu_.index).box;
      w << openMenu_.index << openMenu_.highlight;
      WriteMenu(w, *openMenu_.form->menus[static_cast<std::size_t>(openMenu_.index)]);
    }
    changes.Note(&openMenu_, key, area);
  }
  {
    LookWriter w(key);
    ScreenRect area;
    if (const auto tip = TipNow()) {
      area = ToScreenRect(tip->box);
      w << tip->control->toolTip;
    }
    changes.Note(&kit.tipShown, key, area);
  }

  changes.Finish(changed);
}

std::string WindowSystem::StaleScreenReport() {
  const Surface* shown = backend_.PresentedScreen();
  if (!shown) return "";
  Surface& fresh = checkScreen_;
  Compose(fresh);
  if (shown->Width() != fresh.Width() || shown->Height() != fresh.Height())
    return "the screen shown is " + std::to_string(shown->Width()) + " x " + std::to_string(shown->Height()) +
           " pixels: nothing was presented";
  if (std::memcmp(shown->Row(0), std::as_const(fresh).Row(0), sizeof(std::uint32_t) * kScreenWidth * kScreenHeight) ==
      0)
    return "";
  std::vector<bool> differs(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  int count = 0;
  ScreenRect box{kScreenWidth, kScreenHeight, 0, 0};
  int right = 0, bottom = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint32_t* a = shown->Row(y);
    const std::uint32_t* b = std::as_const(fresh).Row(y);
    if (std::memcmp(a, b, sizeof(std::uint32_t) * kScreenWidth) == 0) continue;
    for (int x = 0; x < kScreenWidth; ++x) {
      if (((a[x] ^ b[x]) & 0xFFFFFFu) == 0) continue;
      differs[static_cast<std::size_t>(y) * kScreenWidth + x] = true;
      ++count;
      box.x = std::min(box.x, x);
      box.y = std::min(box.y, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (count == 0) return "";
  box.w = right - box.x;
  box.h = bottom - box.y;

  // Name the innermost shown controls whose area holds a pixel that differs.
  std::vector<std::string> names;
  auto holdsDifference = [&](const ScreenRect& r) {
    const ScreenRect a = r.Intersect(box);
    for (int y = a.y; y < a.Bottom(); ++y)
      for (int x = a.x; x < a.Right(); ++x)
        if (differs[static_cast<std::size_t>(y) * kScreenWidth + x]) return true;
    return false;
  };
  auto visit = [&](auto& self, Control& c, const ScreenRect& clip) -> bool {
    if (!c.visible) return false;
    const ScreenRect area = ControlRect(c).Intersect(clip);
    if (area.Empty() || !holdsDifference(area)) return false;
    bool inner = false;
    for (auto& child : c.Children()) inner = self(self, *child, area) || inner;
    if (!inner && names.size() < 8) {
      Form* form = c.OwnerForm();
      names.push_back(form && form != &c ? form->Name() + "." + c.Name() : c.Name());
    }
    return true;
  };
  for (Form* form : forms_) visit(visit, *form, {0, 0, kScreenWidth, kScreenHeight});

  std::string report = "the screen shown differs from the game's state in " + std::to_string(count) +
                       " pixels within x " + std::to_string(box.x) + ".." + std::to_string(box.Right() - 1) + ", y " +
                       std::to_string(box.y) + ".." + std::to_string(box.Bottom() - 1) + "; controls there:";
  if (names.empty()) report += " none (the screen's background, a menu or a tooltip)";
  for (const auto& name : names) report += " " + name;
  return report;
}

}  // namespace bastiron::platform
