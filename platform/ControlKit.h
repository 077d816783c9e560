#pragma once
// Building a window's face in code: a font by its face and size, and a label placed in twips
// with its text, font and colour (transparent, so the picture behind it shows).
#include <string>

#include "platform/Controls.h"

namespace bastiron::platform {

inline Font Face(const char* face, double size, bool bold = false) {
  Font f;
  f.face = face;
  f.size = size;
  f.bold = bold;
  return f;
}

inline Control* AddLabel(Control& parent, const std::string& name, int left, int top, int width, int height,
                         const std::string& caption, const Font& font, Color color, Align align = Align::Left,
                         bool autoSize = false) {
  Control* c = parent.Add<Control>(ControlKind::Label, name);
  c->Move(left, top, width, height);
  c->caption = caption;
  c->font = font;
  c->foreColor = color;
  c->transparent = true;
  c->alignment = align;
  c->autoSize = autoSize;
  return c;
}

}  // namespace bastiron::platform
