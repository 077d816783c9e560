#pragma once
// Windows and their controls, in the game's terms: positions and sizes in twips
// (15 to the pixel) within the parent, captions, fonts, colours, pictures and the
// events the game's handlers answer. One screen compositor draws them for every
// back end, so what a test captures is what the player sees.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Surface.h"

namespace bastiron::platform {

constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

enum class ControlKind {
  Form,        // a window
  Label,       // text
  PictureBox,  // a panel that shows a picture and can be drawn on; may hold children
  Image,       // a picture
  Box,         // a plain filled rectangle (shapes, bars)
  TextBox,
  ListBox,
  OptionButton,
  CheckBox,
  Button,
  Frame,  // a group box with a caption
};

enum class Align { Left, Right, Center };

struct Font {
  std::string face = "Tahoma";  // family name as the window designs give it
  double size = 8.25;           // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font&) const = default;
};

class Form;

class Control {
 public:
  // Text boxes come with their sunken border, as on the desktop; anything else without one.
  Control(ControlKind kind, std::string name)
      : border(kind == ControlKind::TextBox), kind_(kind), name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }
  Form* OwnerForm();
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }

  // Adds a child control; the control keeps it for its whole life.
  template <class T = Control, class... Args>
  T* Add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    return raw;
  }
  Control* Find(const std::string& name);

  // --- geometry, in twips within the parent ---
  int left = 0, top = 0, width = 0, height = 0;
  void Move(int l, int t) {
    left = l;
    top = t;
  }
  void Move(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
  // Position of the control's top-left corner on the screen, in pixels.
  int ScreenX() const;
  int ScreenY() const;
  int PixelWidth() const { return TwipsToPixels(width); }
  int PixelHeight() const { return TwipsToPixels(height); }

  // --- look ---
  bool visible = true;
  bool enabled = true;
  std::string caption;  // caption or text (UTF-8)
  Font font;
  Color foreColor = Rgb(0, 0, 0);
  Color backColor = Rgb(224, 224, 224);
  bool transparent = false;  // draws only its text or picture
  bool border = false;       // a thin sunken border
  Align alignment = Align::Left;
  bool autoSize = false;  // labels: size to the text
  // Labels: a one-pixel edge round every letter, black round light text and white round dark,
  // so that the text reads on any background.
  bool edged = false;
  bool wordWrap = false;
  Picture picture;       // shown at the top-left (pictures, images, buttons)
  bool stretch = false;  // images: stretch the picture to the control
  std::string toolTip;

  // Picture boxes that the game draws on keep their drawing in this surface;
  // when it is not empty it is shown instead of `picture`.
  Surface canvas;

  // Text boxes
  int maxLength = 0;  // 0: no limit
  bool readOnly = false;
  bool multiLine = false;
  bool scrollBars = false;
  int scrollTop = 0;  // first visible line of a multi-line box
  int selStart = 0;   // caret position
  int selLength = 0;  // the selection: bytes from the caret to its other end (negative: before the caret)
  // List boxes
  std::vector<std::string> items;
  int listIndex = -1;
  // Option buttons and check boxes: -1/true chosen; check boxes 0 or 1
  int value = 0;
  // Buttons
  bool isDefault = false;  // answers Enter in its form
  bool isCancel = false;   // answers Escape in its form
  int tabIndex = 0;
  bool tabStop = true;

  // Brings the control to the front of its siblings.
  void ZOrderFront();

  // --- events (set by the game) ---
  std::function<void(int& keyCode, int shift)> onKeyDown;  // set keyCode to 0 to swallow it
  std::function<void(int keyCode, int shift)> onKeyUp;
  std::function<void(int& character)> onKeyPress;                        // set to 0 to swallow the character
  std::function<void(int button, int shift, int x, int y)> onMouseDown;  // x, y in the control's units
  std::function<void(int button, int shift, int x, int y)> onMouseUp;
  std::function<void(int button, int shift, int x, int y)> onMouseMove;
  // A finger landed on the control (x, y in the control's units). A control without this
  // handler takes a finger as the mouse's left button (WindowSystem::HandleTouch).
  std::function<void(int finger, int x, int y)> onTouchDown;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;
  std::function<void()> onChange;

  // Pixel-measured controls report mouse positions in pixels, others in twips.
  bool scaleInPixels = false;

  // Bumped on every change the compositor must notice (set by the window system).
  bool CanTakeFocus() const;

 private:
  friend class Form;
  ControlKind kind_;
  std::string name_;
  Control* parent_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
};

// A menu item: a caption with an access letter ("&Game"), an optional shortcut key,
// enabled and checked states, sub-items and the command it runs.
struct MenuItem {
  std::string name;
  std::string caption;    // "-" makes a separator
  int shortcutKey = 0;    // virtual key, 0 for none
  int shortcutShift = 0;  // ShiftState bits of the shortcut
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  std::vector<std::unique_ptr<MenuItem>> items;
  std::function<void()> onClick;

  MenuItem* Add(std::string itemName, std::string itemCaption, int key = 0, int keyShift = 0);
  MenuItem* Find(const std::string& itemName);
};

enum class BorderStyle { None, Fixed, Sizable };

class Form : public Control {
 public:
  explicit Form(std::string name) : Control(ControlKind::Form, std::move(name)) {}

  BorderStyle borderStyle = BorderStyle::Fixed;  // Fixed and Sizable draw a caption bar
  bool showCaptionBar = true;                    // the caption bar above the client area
  bool controlBox = true;
  bool keyPreview = false;                       // the form sees keys before its controls
  std::vector<std::unique_ptr<MenuItem>> menus;  // the menu bar
  MenuItem* AddMenu(std::string menuName, std::string menuCaption);
  MenuItem* FindMenu(const std::string& menuName);

  // Heights of what stands above the client area, in pixels.
  static constexpr int kCaptionBarHeight = 18;
  static constexpr int kMenuBarHeight = 19;
  int NonClientTop() const;   // caption bar + menu bar
  int NonClientSide() const;  // border on each side

  Control* focus = nullptr;  // the control with the keyboard focus inside this form

  std::function<void()> onLoad;
  std::function<void(bool& cancel)> onUnload;
  std::function<void()> onActivate;
  std::function<void()> onDeactivate;
};

}  // namespace bastiron::platform
