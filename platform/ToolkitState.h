#pragma once
// The widget toolkit's state that the window system keeps between passes of the event pump:
// the text cache, the tooltip, a scroll bar being dragged, the last click, and how every
// control looked when the screen was last composed. The window system's own files (the
// compositor, the input routing, the keys, message boxes, the screen's changes) share it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Toolkit.h"

namespace bastiron::platform {

class Timer;

// What the toolkit keeps beside the window system: the text cache, the pointer's last
// rest for tooltips, and a scroll bar being dragged.
class ToolkitState {
 public:
  explicit ToolkitState(Media& media);
  ~ToolkitState();
  TextCache text;
  // Tooltips: where and when the pointer last moved; a timer wakes the compositor when it rests.
  int moveX = -10000, moveY = -10000;
  std::uint32_t moveTick = 0;
  bool tipShown = false;
  bool tipSuppressed = false;  // a click or key hides the tip until the pointer moves again
  std::unique_ptr<Timer> tipTimer;
  // A scroll bar thumb being dragged: the control, and the grab offset within the thumb.
  Control* dragging = nullptr;
  int dragGrab = 0;
  // Whether a picture has no transparent pixel (so it hides what lies below and copies fast),
  // remembered per picture while it lives.
  struct Opacity {
    std::weak_ptr<const Surface> picture;
    bool opaque = false;
  };
  std::unordered_map<const Surface*, Opacity> opacity;
  // The second button of a double click: the pointer's position of the first click.
  int lastClickX = 0, lastClickY = 0;
  int heldButton = 0;  // the button of the press in progress
  // The character that follows a key down which already did its work (a button pressed by
  // Return, Escape or Space, a menu key) is not delivered.
  bool swallowNextChar = false;
  bool pendingDblClick = false;
  // How each control, the open drop-down menu and the tooltip looked when the screen was last
  // composed, and the part of the screen each covered (ScreenChanges.cpp).
  struct Look {
    std::string key;
    ScreenRect area;
    std::uint64_t canvas = 0;  // the generation of the drawn-on panel's picture last composed
    std::uint64_t pass = 0;
  };
  std::unordered_map<const void*, Look> looks;
  std::uint64_t lookPass = 0;
};

}  // namespace bastiron::platform
