#pragma once
// Small helpers for laying out the shell's dialogs: controls placed in pixels (stored in
// twips, as every control is), with the classic dialog look.
#include <string>

#include "platform/ControlKit.h"
#include "platform/Controls.h"
#include "platform/Toolkit.h"

namespace bastiron::dialogkit {

using platform::Control;
using platform::ControlKind;

constexpr int Px(int pixels) { return platform::PixelsToTwips(pixels); }

inline platform::Font DialogFont(double size = 8.25, bool bold = false, const char* face = "Tahoma") {
  return platform::Face(face, size, bold);
}

// A fixed-size dialog of the given outer size in pixels, centred on the 1024 by 768 screen.
inline void SetUpDialog(platform::Form& form, const std::string& caption, int width, int height,
                        platform::Color back = platform::Classic::Face) {
  form.caption = caption;
  form.borderStyle = platform::BorderStyle::Fixed;
  form.showCaptionBar = true;
  form.controlBox = false;
  form.backColor = back;
  form.visible = false;
  form.Move(Px((1024 - width) / 2), Px((768 - height) / 2), Px(width), Px(height));
}

inline Control* Place(Control& parent, ControlKind kind, const std::string& name, int x, int y, int w, int h,
                      const std::string& caption = "", platform::Color back = platform::Classic::Face) {
  Control* c = parent.Add<Control>(kind, name);
  c->Move(Px(x), Px(y), Px(w), Px(h));
  c->caption = caption;
  c->font = DialogFont();
  // Text and list boxes keep the default colour, which draws as the theme's field.
  const bool field = kind == ControlKind::TextBox || kind == ControlKind::ListBox;
  if (!field) c->backColor = back;
  c->foreColor = field ? platform::Classic::WindowText : platform::Classic::Text;
  if (kind == ControlKind::Label || kind == ControlKind::Frame) c->tabStop = false;
  return c;
}

}  // namespace bastiron::dialogkit
