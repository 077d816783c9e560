// The SDL back end on a display of its own (a private Xvfb server driven with xdotool, so the
// tests never touch the user's desktop): the window's title, input in the game's key codes
// and screen pixels, the cursor and its clip, waiting and the display. Skipped when
// Xvfb or xdotool is missing or no window can be opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>  // a virtual game controller for the controller test

#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlText.h"

namespace bastiron::platform {
namespace {

using Type = InputEvent::Type;

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    ::pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// An Xvfb server of 1280 x 1024 pixels started for the suite; DISPLAY points at it meanwhile.
class PrivateDisplay {
 public:
  bool Start() {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) return false;
    int fds[2];
    if (::pipe(fds) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd ready{.fd = fds[0], .events = POLLIN, .revents = 0};
    char c = 0;
    while (pid_ > 0 && ::poll(&ready, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
      Stop();
      return false;
    }
    if (const char* old = std::getenv("DISPLAY")) saved_ = old;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (saved_) {
      ::setenv("DISPLAY", saved_->c_str(), 1);
    } else {
      ::unsetenv("DISPLAY");
    }
  }

 private:
  pid_t pid_ = -1;
  std::optional<std::string> saved_;
};

class SdlBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!display_.Start()) return;
    std::string error;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the desktop's D-Bus and GL libraries keep memory of their own for good
#endif
    struct EnableLeakChecks {
      ~EnableLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
      }
    } enableAtReturn;
    backend_ = CreateSdlBackend(SdlOptions{.fullScreen = false}, error).release();
    if (!backend_) return;
    title_ = "Bastiron test " + std::to_string(::getpid());
    backend_->SetTitle(title_);
    backend_->Present(screen_, {{0, 0, kScreenWidth, kScreenHeight}});
    for (int i = 0; i < 40 && window_.empty(); ++i) {
      backend_->Wait(25);
      while (backend_->PollInput()) {
      }
      window_ = Capture("xdotool search --name '^" + title_ + "$' 2>/dev/null | head -n 1");
    }
  }
  static void TearDownTestSuite() {
    delete backend_;
    backend_ = nullptr;
    display_.Stop();
  }
  void SetUp() override {
    if (!backend_ || window_.empty()) GTEST_SKIP() << "no Xvfb or xdotool, or the window did not appear";
    Shell("xdotool windowfocus --sync " + window_ + " mousemove --window " + window_ + " 500 400");
    Collect(100);
  }
  void TearDown() override {
    if (!backend_) return;
    backend_->ClipCursor(std::nullopt);
    backend_->SetCursor(nullptr);
  }

  // Every event that arrives until `quietMs` pass without one.
  static std::vector<InputEvent> Collect(int quietMs = 150) {
    std::vector<InputEvent> events;
    auto last = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - last < std::chrono::milliseconds(quietMs)) {
      backend_->Wait(20);
      while (auto e = backend_->PollInput()) {
        events.push_back(*e);
        last = std::chrono::steady_clock::now();
      }
    }
    return events;
  }
  static std::vector<InputEvent> Only(const std::vector<InputEvent>& events, std::initializer_list<Type> types) {
    std::vector<InputEvent> out;
    for (const InputEvent& e : events)
      if (std::find(types.begin(), types.end(), e.type) != types.end()) out.push_back(e);
    return out;
  }
  // Resizes the window behind the back end's back, as a user dragging its border would.
  static void ResizeWindow(int w, int h) {
    Shell("xdotool windowmove --sync " + window_ + " 0 0 windowsize --sync " + window_ + " " + std::to_string(w) + " " +
          std::to_string(h));
    Collect(100);
  }

  static inline PrivateDisplay display_;
  static inline Backend* backend_ = nullptr;
  static inline const Surface screen_{kScreenWidth, kScreenHeight, Rgb(0, 0, 128)};  // kept: the window shows it
  static inline std::string title_, window_;
};

std::string Describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events) {
    char line[96];
    std::snprintf(line, sizeof line, "{type %d key %d shift %d char %d button %d at %d,%d} ", static_cast<int>(e.type),
                  e.key, e.shift, e.character, e.button, e.x, e.y);
    out += line;
  }
  return out;
}

// ------------------------------------------------------------------ window

TEST(SdlBackendWithoutDisplay, ReportsWhyNoWindowOpens) {
  std::optional<std::string> saved[2];
  const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
  for (int i = 0; i < 2; ++i) {
    if (const char* value = std::getenv(names[i])) saved[i] = value;
    ::unsetenv(names[i]);
  }
  std::string error;
  const auto backend = CreateSdlBackend({}, error);
  for (int i = 0; i < 2; ++i)
    if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
  EXPECT_EQ(backend, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

TEST_F(SdlBackendTest, TitleShowsInTheTaskBar) {
  backend_->SetTitle("Bastiron By Korvath --GAME PAUSED");
  Collect(50);
  EXPECT_EQ(Capture("xdotool getwindowname " + window_), "Bastiron By Korvath --GAME PAUSED");
  backend_->SetTitle(title_);
  Collect(50);
  EXPECT_EQ(Capture("xdotool getwindowname " + window_), title_);
}

TEST_F(SdlBackendTest, DisplayIsNeverChanged) {
  const DisplayMode desktop = backend_->CurrentDisplayMode();
  const std::string geometry = Capture("xdotool getdisplaygeometry");
  EXPECT_EQ(geometry, std::to_string(desktop.width) + " " + std::to_string(desktop.height));
  EXPECT_GE(desktop.bitsPerPixel, 16);
  EXPECT_TRUE(backend_->TestDisplayMode({1024, 768, 16}));
  EXPECT_TRUE(backend_->SetDisplayMode({1024, 768, 16}));
  EXPECT_FALSE(backend_->TestDisplayMode({800, 600, 16}));
  backend_->RestoreDisplayMode();
  EXPECT_EQ(Capture("xdotool getdisplaygeometry"), geometry);
  EXPECT_EQ(backend_->UserArrowCursor(), "");
}

// ------------------------------------------------------------------ keyboard

TEST_F(SdlBackendTest, KeysArriveInTheGamesCodes) {
  const InputEvent kd{.type = Type::KeyDown}, ku{.type = Type::KeyUp}, ch{.type = Type::Char};
  auto down = [&](int key, int shift = 0) {
    InputEvent e = kd;
    e.key = key, e.shift = shift;
    return e;
  };
  auto up = [&](int key, int shift = 0) {
    InputEvent e = ku;
    e.key = key, e.shift = shift;
    return e;
  };
  auto typed = [&](int c) {
    InputEvent e = ch;
    e.character = c;
    return e;
  };
  const struct {
    const char* keys;
    std::vector<InputEvent> want;
  } cases[] = {
      {"a", {down('A'), typed('a'), up('A')}},
      // (xdotool lets go of the modifier first.)
      {"shift+a", {down(Key::Shift, 1), down('A', 1), typed('A'), up(Key::Shift), up('A')}},
      {"7", {down('7'), typed('7'), up('7')}},
      {"space", {down(Key::Space), typed(' '), up(Key::Space)}},
      // Alt alone is shift state 4; with Ctrl or Alt a key is a command and types nothing.
      {"alt", {down(Key::Menu, 4), up(Key::Menu)}},
      {"ctrl+x", {down(Key::Control, 2), down('X', 2), up(Key::Control), up('X')}},
      {"alt+s", {down(Key::Menu, 4), down('S', 4), up(Key::Menu), up('S')}},
      // Enter, Back and Escape type their control characters, as key-press handlers expect.
      {"Return", {down(Key::Return), typed(13), up(Key::Return)}},
      {"BackSpace", {down(Key::Back), typed(8), up(Key::Back)}},
      {"Escape", {down(Key::Escape), typed(27), up(Key::Escape)}},
      {"Tab", {down(Key::Tab), up(Key::Tab)}},
      {"F1 F12", {down(Key::F1), up(Key::F1), down(Key::F12), up(Key::F12)}},
      {"Left Up Right Down", {down(37), up(37), down(38), up(38), down(39), up(39), down(40), up(40)}},
      {"Home End Prior Next Insert Delete",
       {down(36), up(36), down(35), up(35), down(33), up(33), down(34), up(34), down(45), up(45), down(46), up(46)}},
      {"minus period", {down(189), typed('-'), up(189), down(190), typed('.'), up(190)}},
  };
  for (const auto& c : cases) {
    Shell(std::string("xdotool key --delay 15 ") + c.keys);
    const auto got = Only(Collect(), {Type::KeyDown, Type::KeyUp, Type::Char});
    bool same = got.size() == c.want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
      same = got[i].type == c.want[i].type && got[i].key == c.want[i].key && got[i].shift == c.want[i].shift &&
             got[i].character == c.want[i].character;
    EXPECT_TRUE(same) << c.keys << "\n got:  " << Describe(got) << "\n want: " << Describe(c.want);
  }
}

TEST_F(SdlBackendTest, TypedTextArrivesAsCharacters) {
  Shell("xdotool type --delay 30 'Az 9!'");
  std::vector<int> got;
  for (const InputEvent& e : Only(Collect(), {Type::Char})) got.push_back(e.character);
  EXPECT_EQ(got, (std::vector<int>{'A', 'z', ' ', '9', '!'}));
}

TEST(SdlTextTest, DesktopTextBecomesWindows1252AndBack) {
  const struct {
    const char* utf8;
    std::vector<int> codes;
  } cases[] = {
      {"Az 9!", {'A', 'z', ' ', '9', '!'}},
      {"\xc3\xa9\xc3\x9f\xc3\xbf", {0xE9, 0xDF, 0xFF}},          // the same in both
      {"\xe2\x82\xac\xe2\x80\x94\xc5\xb8", {0x80, 0x97, 0x9F}},  // moved by the code page
      {"\xc4\x85"
       "b\xf0\x9f\x98\x80",
       {'b'}},                             // no place in the code page
      {"\xc3(\xe2\x82", {'('}},            // malformed bytes
      {"\xc2\x81\xc2\x9d", {0x81, 0x9D}},  // the codes the code page leaves undefined, as in its files
  };
  for (const auto& c : cases) EXPECT_EQ(sdl::Utf8ToCp1252(c.utf8), c.codes) << c.utf8;
  EXPECT_EQ(sdl::ToUtf8("Bastiron By Korvath --GAME PAUSED"), "Bastiron By Korvath --GAME PAUSED");
  EXPECT_EQ(sdl::ToUtf8("Caf\xc3\xa9"), "Caf\xc3\xa9");                // already UTF-8
  EXPECT_EQ(sdl::ToUtf8("Caf\xe9 \x80"), "Caf\xc3\xa9 \xe2\x82\xac");  // Windows-1252
  EXPECT_EQ(sdl::ToUtf8("\x81\x9d"), "\xc2\x81\xc2\x9d");              // undefined codes as in the files
}

TEST_F(SdlBackendTest, AltEnterSwitchesFullScreenWithoutReachingTheGame) {
  auto size = [&] {
    const std::string g = Capture("xdotool getwindowgeometry " + window_ + " | grep Geometry");
    return g.substr(g.find(':') + 2);
  };
  EXPECT_EQ(size(), "1024x768");
  Shell("xdotool key alt+Return");
  auto got = Collect(400);
  // Full screen on the 1280 x 1024 display: scaled by 1.25, with bands of 32 pixels above and below.
  EXPECT_EQ(size(), "1280x1024");
  Shell("xdotool mousemove --window " + window_ + " 640 512");
  Collect(100);
  int x = -1, y = -1;
  backend_->GetCursorPos(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(512, 384));
  Shell("xdotool key alt+Return");
  const auto back = Collect(400);
  EXPECT_EQ(size(), "1024x768");
  got.insert(got.end(), back.begin(), back.end());
  for (const InputEvent& e : got) {
    EXPECT_FALSE((e.type == Type::KeyDown || e.type == Type::KeyUp) && e.key == Key::Return) << Describe(got);
    EXPECT_FALSE(e.type == Type::Char) << Describe(got);
  }
  ResizeWindow(kScreenWidth, kScreenHeight);
}

// ------------------------------------------------------------------ mouse and cursor

// In a 1280 x 840 window the screen is drawn 1.09375 times larger with a black band of 80
// pixels at each side; every position is given back in pixels of the 1024 x 768 screen, and
// presses on the bands are not presses in the game. (The caption's rows and the window's
// outer pixels move and resize the frameless window, so the cases keep clear of them.)
TEST_F(SdlBackendTest, MousePositionsAreScreenPixelsThroughTheScaling) {
  ResizeWindow(1280, 840);
  const struct {
    int wx, wy;  // in the window
    int x, y;    // on the screen
    bool inPicture;
  } cases[] = {{80, 100, 0, 91, true},       {81, 101, 1, 92, true},   {700, 400, 567, 366, true},
               {1199, 835, 1023, 763, true}, {10, 500, 0, 457, false}, {1279, 30, 1023, 27, false}};
  for (const auto& c : cases) {
    Shell("xdotool mousemove --window " + window_ + " " + std::to_string(c.wx) + " " + std::to_string(c.wy) +
          " click 1 click 3 click 2");
    const auto got = Only(Collect(), {Type::MouseDown, Type::MouseUp});
    // Presses on the bands beside the picture are not the game's; the cursor is still read there.
    ASSERT_EQ(got.size(), c.inPicture ? 6u : 0u) << c.wx << "," << c.wy << ": " << Describe(got);
    const int buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, i % 2 ? Type::MouseUp : Type::MouseDown);
      EXPECT_EQ(got[i].button, buttons[i / 2]);
      EXPECT_EQ(got[i].x, c.x) << c.wx << "," << c.wy;
      EXPECT_EQ(got[i].y, c.y) << c.wx << "," << c.wy;
    }
    int x = -1, y = -1;
    backend_->GetCursorPos(x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  Shell("xdotool mousemove --window " + window_ + " 700 400 keydown shift click 1 keyup shift");
  const auto shifted = Only(Collect(), {Type::MouseDown});
  ASSERT_EQ(shifted.size(), 1u);
  EXPECT_EQ(shifted[0].shift, ShiftState::Shift);
  ResizeWindow(kScreenWidth, kScreenHeight);
}

// A touch screen's fingers arrive as fingers at screen pixels (the bands beside the picture
// take none); the mouse events SDL makes up from them are not passed on a second time.
TEST_F(SdlBackendTest, FingersArriveAsTouchesAtScreenPixels) {
  ResizeWindow(1280, 840);
  const struct {
    float fx, fy;  // fraction of the window
    int x, y;      // on the screen
    bool inPicture;
  } cases[] = {{700.f / 1280, 400.f / 840, 567, 366, true}, {10.f / 1280, 500.f / 840, 0, 0, false}};
  for (const auto& c : cases) {
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event finger{};
      finger.type = type;
      finger.tfinger.touchId = 1;
      finger.tfinger.fingerId = 42;
      finger.tfinger.x = c.fx;
      finger.tfinger.y = c.fy;
      SDL_PushEvent(&finger);
      SDL_Event mouse{};
      mouse.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      mouse.button.which = SDL_TOUCH_MOUSEID;
      mouse.button.button = SDL_BUTTON_LEFT;
      mouse.button.x = 700;
      mouse.button.y = 400;
      SDL_PushEvent(&mouse);
    }
    const auto got = Only(Collect(), {Type::TouchDown, Type::TouchUp, Type::MouseDown, Type::MouseUp});
    if (!c.inPicture) {
      EXPECT_TRUE(Only(got, {Type::TouchDown, Type::MouseDown}).empty()) << Describe(got);
      continue;
    }
    ASSERT_EQ(got.size(), 2u) << Describe(got);
    for (const InputEvent& e : got) {
      EXPECT_EQ(e.finger, 42);
      EXPECT_EQ(std::pair(e.x, e.y), std::pair(c.x, c.y));
    }
    EXPECT_EQ(got[0].type, Type::TouchDown);
    EXPECT_EQ(got[1].type, Type::TouchUp);
  }
  ResizeWindow(kScreenWidth, kScreenHeight);
}

TEST_F(SdlBackendTest, CursorIsPlacedAndClippedInScreenPixels) {
  for (const auto& [w, h] : {std::pair{kScreenWidth, kScreenHeight}, std::pair{1280, 840}}) {
    ResizeWindow(w, h);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{24, 125}, std::pair{512, 447}, std::pair{1023, 767}}) {
      backend_->SetCursorPos(x, y);
      int gx = -1, gy = -1;
      backend_->GetCursorPos(gx, gy);
      EXPECT_EQ(std::pair(gx, gy), std::pair(x, y)) << "window " << w << "x" << h;
    }
    // Pinned on one pixel: the cursor goes there at once and stays whatever the mouse does.
    backend_->ClipCursor(Rect{512, 447, 513, 448});
    const auto pinnedAt = [&] {
      int x = -1, y = -1;
      backend_->GetCursorPos(x, y);
      return std::pair(x, y);
    };
    EXPECT_EQ(pinnedAt(), std::pair(512, 447));
    Shell("xdotool mousemove --window " + window_ + " 5 5");
    Collect(100);
    EXPECT_EQ(pinnedAt(), std::pair(512, 447));
    backend_->SetCursorPos(100, 100);
    EXPECT_EQ(pinnedAt(), std::pair(512, 447));
    // The firing range: right and bottom edges are outside it.
    backend_->ClipCursor(Rect{24, 126, 993, 545});
    EXPECT_EQ(pinnedAt(), std::pair(512, 447));
    Shell("xdotool mousemove --window " + window_ + " 0 0");
    Collect(100);
    EXPECT_EQ(pinnedAt(), std::pair(24, 126));
    Shell("xdotool mousemove --window " + window_ + " " + std::to_string(w - 1) + " " + std::to_string(h - 1));
    const auto moves = Only(Collect(100), {Type::MouseMove});
    EXPECT_EQ(pinnedAt(), std::pair(992, 544));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(std::pair(moves.back().x, moves.back().y), std::pair(992, 544));
    // The whole screen frees it.
    backend_->ClipCursor(Rect{0, 0, kScreenWidth, kScreenHeight});
    backend_->SetCursorPos(3, 700);
    EXPECT_EQ(pinnedAt(), std::pair(3, 700));
    backend_->ClipCursor(std::nullopt);
  }
  ResizeWindow(kScreenWidth, kScreenHeight);
}

TEST_F(SdlBackendTest, CursorsFromFilesAndBrokenOnesAreTaken) {
  CursorFrame red{.width = 4, .height = 4, .hotX = 1, .hotY = 1, .argb = std::vector<std::uint32_t>(16, 0xFFFF0000)};
  CursorFrame blue = red;
  blue.argb.assign(16, 0xFF0000FF);
  const CursorAnimation animated{.frames = {red, blue}, .sequence = {0, 1, 0}, .delaysMs = {0, 5, 30}};
  const CursorAnimation broken{
      .frames = {CursorFrame{.width = 8, .height = 8, .argb = {}}, red}, .sequence = {5, 0, 1}, .delaysMs = {}};
  for (const CursorAnimation* cursor : {&animated, &broken, static_cast<const CursorAnimation*>(nullptr)}) {
    backend_->SetCursor(cursor);
    // An animated cursor does not make waiting end early or spin.
    const auto start = std::chrono::steady_clock::now();
    backend_->Wait(120);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(115));
    EXPECT_LT(waited, std::chrono::milliseconds(400));
  }
}

// ------------------------------------------------------------------ clock

TEST_F(SdlBackendTest, WaitBlocksUntilInputOrTimeOut) {
  const std::uint32_t before = backend_->TickCount();
  auto start = std::chrono::steady_clock::now();
  backend_->Wait(150);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(145));
  EXPECT_LT(waited, std::chrono::milliseconds(400));
  EXPECT_GE(backend_->TickCount() - before, 145u);
  EXPECT_FALSE(backend_->PollInput().has_value());

  Shell("(sleep 0.2; xdotool key q) >/dev/null 2>&1 &");
  start = std::chrono::steady_clock::now();
  backend_->Wait(3000);
  waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
  const auto event = backend_->PollInput();
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->type, Type::KeyDown);
  EXPECT_EQ(event->key, 'Q');
  Collect();

  // Delay waits whatever arrives, and leaves the input for later.
  Shell("(sleep 0.05; xdotool key w) >/dev/null 2>&1 &");
  start = std::chrono::steady_clock::now();
  backend_->Delay(400);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(395));
  const auto later = Only(Collect(), {Type::KeyDown});
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].key, 'W');
}

TEST_F(SdlBackendTest, ControllerMovesTheCursorAndPressesItsButtons) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.name = "Bastiron test controller";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);  // the test's own hold on it, to move its stick
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  Collect(100);

  const auto cursor = [] {
    int x = -1, y = -1;
    backend_->GetCursorPos(x, y);
    return std::pair(x, y);
  };
  // Holds an axis or a button for `ms`, serving the back end as the game does, and gives the events.
  const auto hold = [&](int axis, int button, int ms) {
    if (axis >= 0) SDL_JoystickSetVirtualAxis(stick, axis, 32767);
    if (button >= 0) SDL_JoystickSetVirtualButton(stick, button, 1);
    std::vector<InputEvent> events;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      backend_->Wait(10);
      while (auto e = backend_->PollInput()) events.push_back(*e);
    }
    if (axis >= 0) SDL_JoystickSetVirtualAxis(stick, axis, 0);
    if (button >= 0) SDL_JoystickSetVirtualButton(stick, button, 0);
    for (auto& e : Collect(100)) events.push_back(e);
    return events;
  };

  backend_->SetCursorPos(300, 400);
  hold(SDL_CONTROLLER_AXIS_LEFTX, -1, 300);
  const auto [shortX, shortY] = cursor();
  EXPECT_GT(shortX, 300 + 40);  // a quarter of a second at the starting speed at least
  EXPECT_EQ(shortY, 400);
  const auto moves = Only(hold(SDL_CONTROLLER_AXIS_LEFTX, -1, 600), {Type::MouseMove});
  const auto [longX, longY] = cursor();
  EXPECT_GT(longX - shortX, 2 * (shortX - 300)) << "held longer, the cursor goes faster";
  ASSERT_FALSE(moves.empty()) << "the game sees the cursor move as a mouse move";
  EXPECT_EQ(moves.back().x, longX);
  const auto rest = cursor();
  Collect(200);
  EXPECT_EQ(cursor(), rest) << "a stick let go stops the cursor";
  hold(-1, SDL_CONTROLLER_BUTTON_DPAD_UP, 300);
  EXPECT_EQ(cursor().first, rest.first);
  EXPECT_LT(cursor().second, rest.second - 40);

  // Inside the firing range's clip, as the mouse is.
  backend_->ClipCursor(Rect{24, 126, 993, 545});
  hold(SDL_CONTROLLER_AXIS_LEFTX, -1, 1500);
  EXPECT_EQ(cursor().first, 992);
  backend_->ClipCursor(std::nullopt);

  struct Press {
    SDL_GameControllerButton button;
    int key;
  };
  for (const Press& p :
       {Press{SDL_CONTROLLER_BUTTON_X, Key::PadLeft}, Press{SDL_CONTROLLER_BUTTON_A, Key::PadMiddle},
        Press{SDL_CONTROLLER_BUTTON_B, Key::PadRight}, Press{SDL_CONTROLLER_BUTTON_START, Key::PadStart}}) {
    const auto keys = Only(hold(-1, p.button, 100), {Type::KeyDown, Type::KeyUp});
    ASSERT_EQ(keys.size(), 2u) << Describe(keys);
    EXPECT_EQ(keys[0].type, Type::KeyDown);
    EXPECT_EQ(keys[0].key, p.key);
    EXPECT_EQ(keys[1].type, Type::KeyUp);
    EXPECT_EQ(keys[1].key, p.key);
  }

  // Unplugged: nothing more comes from it.
  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  Collect(100);
  EXPECT_TRUE(Only(Collect(100), {Type::KeyDown}).empty());
}

}  // namespace
}  // namespace bastiron::platform
