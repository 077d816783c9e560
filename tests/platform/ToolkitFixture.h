#pragma once
// A window system on the headless back end with one dialog shown, and helpers that
// feed it keys, characters and clicks the way a back end does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Media.h"
#include "platform/Toolkit.h"
#include "platform/WindowSystem.h"
#include "platform/headless/HeadlessBackend.h"

namespace bastiron::platform::testing {

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() : ws(backend, CreateMedia(), "/tmp") {
    dialog.caption = "Dialog";
    dialog.Move(PixelsToTwips(100), PixelsToTwips(100), PixelsToTwips(420), PixelsToTwips(300));
    // Whatever a test does, the screen shown after each pass of the pump matches the controls.
    ws.onStaleScreen = [](const std::string& report) { ADD_FAILURE() << "stale screen: " << report; };
  }

  // Adds a control at a place in pixels within its parent.
  Control* Add(Control& parent, ControlKind kind, const std::string& name, int x, int y, int w, int h,
               const std::string& caption = "") {
    Control* c = parent.Add(kind, name);
    c->Move(PixelsToTwips(x), PixelsToTwips(y), PixelsToTwips(w), PixelsToTwips(h));
    c->caption = caption;
    return c;
  }
  // Records each named event in `log`.
  void Watch(Control* c) {
    const std::string n = c->Name();
    c->onClick = [this, n] { log.push_back(n + ".Click"); };
    c->onGotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
    c->onLostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
    c->onDblClick = [this, n] { log.push_back(n + ".DblClick"); };
  }

  void Send(InputEvent e) { ws.HandleInput(e); }
  // A key as a back end reports it: down, its character if it types one, up.
  void Key(int key, int shift = 0, int character = -1) {
    Send({.type = InputEvent::Type::KeyDown, .key = key, .shift = shift});
    if (character < 0 && shift == 0) {
      if (key >= 'A' && key <= 'Z') character = key + 32;
      if (key == Key::Return || key == Key::Escape || key == Key::Back || key == Key::Space ||
          (key >= '0' && key <= '9'))
        character = key;
    }
    if (character > 0) Send({.type = InputEvent::Type::Char, .character = character});
    Send({.type = InputEvent::Type::KeyUp, .key = key, .shift = shift});
  }
  void Type(const std::string& cp1252) {
    for (const char ch : cp1252) Send({.type = InputEvent::Type::Char, .character = static_cast<unsigned char>(ch)});
  }
  void Mouse(InputEvent::Type type, int x, int y, int button = MouseButton::Left) {
    Send({.type = type, .button = button, .x = x, .y = y});
  }
  void ClickAt(int x, int y, int button = MouseButton::Left) {
    Mouse(InputEvent::Type::MouseMove, x, y);
    Mouse(InputEvent::Type::MouseDown, x, y, button);
    Mouse(InputEvent::Type::MouseUp, x, y, button);
  }
  void Click(const Control& c) {
    const ScreenRect r = ControlRect(c);
    ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  }

  HeadlessBackend backend;
  WindowSystem ws;
  Form dialog{"FrmTest"};
  std::vector<std::string> log;
};

}  // namespace bastiron::platform::testing
