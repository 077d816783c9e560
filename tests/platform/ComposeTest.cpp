// The screen compositor: what a dialog, a menu, a tooltip and a message box look like.
// Each test also saves its screen under screenshots/ in the build folder for a look.
#include <cstdlib>
#include <filesystem>

#include "core/MainWindow.h"
#include "platform/PngWriter.h"
#include "tests/platform/ToolkitFixture.h"

namespace bastiron::platform::testing {
namespace {

// Puts toolkit windows on a test back end and compares pixels of the frame it received with the
// classic colours. The fixture's constructor lays out one dialog without showing it; a test shows
// it, composes a frame and takes most of its probe points from layout functions such as
// ControlRect and LayoutDropDown, so they move with the layout. Flat areas are read as single
// exact pixels through At, which drops the top byte of the colour, while text is searched for with
// AnyPixel. A frame is held by reference, so read it before composing the next one.
Color At(const Surface& s, int x, int y) { return s.Pixel(x, y) & 0xFFFFFF; }

// Whether some pixel of the rectangle is about the colour (text edges are blended).
bool AnyPixel(const Surface& s, const ScreenRect& r, Color c, int tolerance = 40) {
  // Compares the three colour bytes one by one, and a single byte too far off rejects the pixel.
  // With tolerance 40 against full green, a green of 215 still passes (40 off) and 214 does not.
  auto near = [c, tolerance](Color p) {
    for (int shift = 0; shift <= 16; shift += 8)
      if (std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((c >> shift) & 255)) > tolerance)
        return false;
    return true;
  };
  // The right and bottom edges are exclusive, and an empty rectangle has no pixel to find, so the
  // answer is then false.
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x)
      if (near(At(s, x, y))) return true;
  return false;
}

void Save(const Surface& s, const std::string& name) {
  const std::string folder = std::string(BASTIRON_DATA_DIR) + "/screenshots";
  // Does nothing when the folder exists already, so tests can save in any order.
  std::filesystem::create_directories(folder);
  SavePng(s, folder + "/" + name + ".png");
}

// A dialog with one or more of each common control, built but not shown, so that a test can still
// add menus or controls before the first frame.
class ComposeTest : public ToolkitTest {
 protected:
  ComposeTest() {
    dialog.caption = "Control Config";
    // Forms are placed in twips, 15 to a pixel, so 200 becomes 3000; the positions handed to Add
    // below are in pixels.
    dialog.Move(PixelsToTwips(200), PixelsToTwips(120), PixelsToTwips(520), PixelsToTwips(400));
    dialog.backColor = Classic::Face;
    Control* modes = Add(dialog, ControlKind::Frame, "FraMode", 12, 10, 220, 100, "Control &Mode");
    modes->backColor = Classic::Face;
    const char* captions[] = {"&Keyboard and Mouse", "Keyboard &Only", "Mo&use Only"};
    // The tops fall at 22, 46 and 70, so the last button, 20 high, ends at 90 within the frame's
    // 100.
    for (int i = 0; i < 3; ++i) {
      Control* o =
          Add(*modes, ControlKind::OptionButton, "Opt" + std::to_string(i), 12, 22 + 24 * i, 200, 20, captions[i]);
      o->backColor = Classic::Face;
      // A chosen option button holds -1, unlike the check box further down, which holds 1 when
      // ticked.
      o->value = i == 0 ? -1 : 0;
    }
    keys = Add(dialog, ControlKind::Frame, "FrameKey", 250, 10, 250, 100, "Keyboard Settings");
    keys->backColor = Classic::Face;
    Control* l = Add(*keys, ControlKind::Label, "LblL", 12, 24, 160, 18, "Fire Left Side Missile");
    l->backColor = Classic::Face;
    key = Add(*keys, ControlKind::TextBox, "TxtLSM", 180, 22, 40, 20, "A");
    key->alignment = Align::Center;
    key->maxLength = 1;
    // The tooltip test rests the pointer on this box, so the text must not be empty.
    key->toolTip = "Enter a letter for firing the left side missile launcher";
    disabledLabel = Add(*keys, ControlKind::Label, "LblM", 12, 54, 160, 18, "Fire Middle Missile");
    disabledLabel->backColor = Classic::Face;
    disabledLabel->enabled = false;
    skip = Add(dialog, ControlKind::CheckBox, "ChSkip", 12, 120, 220, 20, "Skip &Training Missions");
    skip->backColor = Classic::Face;
    skip->value = 1;
    list = Add(dialog, ControlKind::ListBox, "ListTopic", 12, 150, 220, 120);
    // The probe for the selected row takes rows as 13 high; twelve of them need 156 pixels, more
    // than the list's 120.
    for (int i = 0; i < 12; ++i) list->items.push_back("Topic " + std::to_string(i + 1));
    // Counted from zero, so this selects "Topic 3", the row the dialog test looks at.
    list->listIndex = 2;
    help = Add(dialog, ControlKind::TextBox, "TxtAns", 250, 120, 250, 150,
               "Click a topic on the left to get some Help\r\nThe text wraps within the box and a scroll "
               "bar appears beside it. Long answers scroll line by line.");
    help->multiLine = true;
    help->scrollBars = true;
    help->readOnly = true;
    help->backColor = Rgb(0, 0, 0);
    help->foreColor = Rgb(0, 255, 0);
    clip = Add(dialog, ControlKind::PictureBox, "PicClip", 12, 290, 100, 60);
    clip->backColor = Rgb(0, 0, 128);
    // Starting at 50,30 in a parent of 100 by 60, it covers the lower right quarter and leaves the
    // dark blue visible at the upper left. The clipping checks rely on both.
    Control* big = Add(*clip, ControlKind::Box, "BoxBig", 50, 30, 200, 200);  // reaches past its parent
    big->backColor = Rgb(255, 0, 0);
    // The 10 by 10 given here cannot hold the text, so the size checks pass only once autoSize has
    // replaced it.
    autoLabel = Add(dialog, ControlKind::Label, "LblAuto", 130, 290, 10, 10, "Sized to fit");
    autoLabel->autoSize = true;
    autoLabel->transparent = true;
    autoLabel->font = {"Impact", 14.25, false};
    autoLabel->foreColor = Rgb(192, 0, 0);
    reset = Add(dialog, ControlKind::Button, "CmdReset", 250, 290, 110, 26, "&Reset Controls");
    ok = Add(dialog, ControlKind::Button, "CmdOK", 250, 324, 250, 40, "OK, All Set! Pay Attention to Backward!");
    // This button draws the dark outer frame as long as no other button has the focus, which the
    // dialog test checks in both directions.
    ok->isDefault = true;
    Control* cancel = Add(dialog, ControlKind::Button, "CmdCancel", 370, 290, 130, 26, "Cancel");
    cancel->isCancel = true;
    for (Control* c : {reset, ok, cancel}) c->backColor = Classic::Face;
  }
  // Refresh draws and presents; the result is then read back from the back end, so what is tested
  // is what was presented.
  const Surface& Compose() {
    ws.Refresh();
    return backend.LastFrame();
  }
  // Plain pointers to controls placed in the dialog; nothing here deletes them.
  Control *keys, *key, *disabledLabel, *skip, *list, *help, *clip, *autoLabel, *reset, *ok;
};

TEST_F(ComposeTest, DrawsADialogInTheClassicLook) {
  ws.Show(dialog);
  // With the focus in a text box there is a caret to draw, and the default button keeps its dark
  // frame.
  ws.SetFocus(*key);
  const Surface& s = Compose();
  Save(s, "toolkit-dialog");
  const ScreenRect caption = CaptionBarRect(dialog);
  EXPECT_EQ(At(s, caption.x, caption.y + 8), Classic::CaptionLeft);
  EXPECT_NE(At(s, caption.Right() - 30, caption.y + 8), Classic::CaptionLeft) << "a gradient";
  EXPECT_TRUE(AnyPixel(s, {caption.x, caption.y, 120, caption.h}, Rgb(255, 255, 255))) << "the caption";
  EXPECT_FALSE(CloseBoxRect(dialog).Empty());

  // The key box: a white field with a sunken edge, its letter, and the caret beside it.
  const ScreenRect k = ControlRect(*key);
  // Dark at the upper left and light at the lower right make the edge look sunken; a raised button
  // has the light side on top.
  EXPECT_EQ(At(s, k.x, k.y), Classic::Shadow);
  EXPECT_EQ(At(s, k.Right() - 1, k.Bottom() - 1), Classic::Hilight);
  EXPECT_EQ(At(s, k.x + 3, k.y + 3), Classic::Window);
  // The rectangle is drawn in from the edge so that a dark border line cannot pass for the letter.
  EXPECT_TRUE(AnyPixel(s, {k.x + 4, k.y + 3, k.w - 8, k.h - 6}, Rgb(0, 0, 0)));
  // The default button shows a dark outer frame while the focus is not on a button.
  const ScreenRect b = ControlRect(*ok);
  // Read in the middle of the top edge, away from the corners where edge colours meet.
  EXPECT_EQ(At(s, b.x + b.w / 2, b.y), Rgb(0, 0, 0));
  const ScreenRect r = ControlRect(*reset);
  EXPECT_EQ(At(s, r.x + r.w / 2, r.y), Classic::Hilight);
  // A disabled label is embossed grey.
  EXPECT_TRUE(AnyPixel(s, ControlRect(*disabledLabel), Classic::GrayText));
  // Finding grey alone would not do: text drawn in plain black with blended edges could also
  // contain grey pixels.
  EXPECT_FALSE(AnyPixel(s, ControlRect(*disabledLabel), Rgb(0, 0, 0)));
  // The selected list item in the highlight colour; the black help box with green text.
  const ScreenRect lr = ControlRect(*list);
  // Two rows of 13 put the selected row 26 below the top; the probe starts 3 further down and,
  // being 10 high, stays within that row.
  EXPECT_TRUE(AnyPixel(s, {lr.x + 3, lr.y + 2 * 13 + 3, 20, 10}, Classic::Highlight));
  const ScreenRect h = ControlRect(*help);
  EXPECT_EQ(At(s, h.x + 3, h.Bottom() - 4), Rgb(0, 0, 0));
  // Leaving 20 pixels off the width keeps the search clear of the scroll bar on the right.
  EXPECT_TRUE(AnyPixel(s, {h.x + 2, h.y + 2, h.w - 20, 20}, Rgb(0, 255, 0)));
  // Children are clipped to their parent.
  const ScreenRect c = ControlRect(*clip);
  // The last pixel inside the parent is red from the oversized child, and just past the corner the
  // dialog's own grey must be untouched.
  EXPECT_EQ(At(s, c.Right() - 1, c.Bottom() - 1), Rgb(255, 0, 0));
  EXPECT_EQ(At(s, c.Right() + 1, c.Bottom() + 1), Classic::Face);
  EXPECT_EQ(At(s, c.x + 1, c.y + 1), Rgb(0, 0, 128));
  // A label that sizes itself to its text.
  EXPECT_EQ(autoLabel->PixelWidth(), ws.GetMedia().TextWidth(autoLabel->font, "Sized to fit"));
  // Width and height are compared with the media's own measurements, so the check does not depend
  // on which font is found.
  EXPECT_EQ(autoLabel->PixelHeight(), ws.GetMedia().LineHeight(autoLabel->font));

  // The focus on a button moves the dark frame to it.
  ws.SetFocus(*reset);
  const Surface& s2 = Compose();
  // The two buttons have swapped looks: the focused one is framed, and the default one is back to
  // a plain light edge.
  EXPECT_EQ(At(s2, r.x + r.w / 2, r.y), Rgb(0, 0, 0));
  EXPECT_EQ(At(s2, b.x + b.w / 2, b.y), Classic::Hilight);
}

// An image lies exactly over a red box. The box may be left out of the drawing only when the image
// is visible, has no transparent pixel and fills its whole area; each case but the first breaks
// one of these.
TEST_F(ComposeTest, OnlyOpaqueControlsHideWhatLiesBelow) {
  Control* below = Add(dialog, ControlKind::Box, "BoxBelow", 300, 300, 40, 40);
  below->backColor = Rgb(255, 0, 0);
  Control* above = Add(dialog, ControlKind::Image, "ImAbove", 300, 300, 40, 40);
  auto solid = std::make_shared<Surface>(40, 40, Rgb(0, 255, 0));
  auto holed = std::make_shared<Surface>(40, 40, Rgb(0, 255, 0));
  // This is the very pixel that the centre check reads, so red must show there while the corner
  // stays green.
  holed->Row(20)[20] = 0;  // one transparent pixel
  ws.Show(dialog);
  const ScreenRect r = ControlRect(*above);
  struct Case {
    Picture picture;
    bool visible;
    Color centre, corner;
  };
  // In the last case the picture covers columns and rows 0 to 19, so the centre probe at 20,20 is
  // just outside it and sees red, while the corner at 1,1 is blue.
  const Case cases[] = {
      {solid, true, Rgb(0, 255, 0), Rgb(0, 255, 0)},
      {holed, true, Rgb(255, 0, 0), Rgb(0, 255, 0)},
      {solid, false, Rgb(255, 0, 0), Rgb(255, 0, 0)},
      {std::make_shared<Surface>(20, 20, Rgb(0, 0, 255)), true, Rgb(255, 0, 0), Rgb(0, 0, 255)},  // smaller
  };
  for (const auto& c : cases) {
    // The controls stay on screen between cases, so each frame must also notice the change from
    // the previous picture.
    above->picture = c.picture;
    above->visible = c.visible;
    const Surface& s = Compose();
    EXPECT_EQ(At(s, r.x + 20, r.y + 20), c.centre);
    EXPECT_EQ(At(s, r.x + 1, r.y + 1), c.corner);
  }
}

TEST_F(ComposeTest, DisabledWindowsAndInactiveCaptions) {
  Form main{"Main"};
  main.caption = "Bastiron By Korvath";
  // Without border or control box the window still has its caption and menu bar, and the caption
  // starts at the very top of the screen.
  main.borderStyle = BorderStyle::None;
  main.controlBox = false;
  main.Move(0, 0, PixelsToTwips(1024), PixelsToTwips(768));
  MenuItem* game = main.AddMenu("MnuGame", "&Game");
  game->Add("MnuNew1", "&New Game...", Key::F2);
  main.AddMenu("MnuSetting1", "&Settings")->enabled = false;
  ws.Show(main);
  ws.Show(dialog);
  // Disables the lower window as a whole, apart from the Settings menu, which was disabled by
  // itself above.
  ws.SetEnabled(main, false);
  const Surface& s = Compose();
  Save(s, "toolkit-two-windows");
  // Caption and menu bar together take the first 37 rows.
  EXPECT_EQ(ClientRect(main).y, 37);
  EXPECT_EQ(At(s, 0, 5), Classic::InactiveLeft) << "the window below the dialog is not active";
  EXPECT_EQ(At(s, CaptionBarRect(dialog).x, CaptionBarRect(dialog).y + 5), Classic::CaptionLeft);
  // The text cache is needed just for measuring, so a temporary that ends with this statement is
  // enough.
  const auto titles = MenuTitleRects(*std::make_unique<TextCache>(ws.GetMedia()), main);
  EXPECT_TRUE(AnyPixel(s, titles[1], Classic::GrayText)) << "a disabled menu title is grey";
  EXPECT_TRUE(AnyPixel(s, titles[0], Classic::Text)) << "an enabled menu title has the text colour";
  ws.Unload(dialog);
  // A local window ends before the fixture's window system does, so it has to be unloaded first.
  ws.Unload(main);
}

TEST_F(ComposeTest, AnOpenMenuShowsItsItemsOnTop) {
  MenuItem* game = dialog.AddMenu("MnuGame", "&Game");
  game->Add("MnuNew1", "&New Game...", Key::F2);
  game->Add("MnuClose", "&Close Game", Key::F12)->enabled = false;
  // A caption of "-" makes a separator line instead of an item.
  game->Add("Sep", "-");
  game->Add("MnuExit1", "E&xit", 'X', ShiftState::Ctrl);
  MenuItem* settings = dialog.AddMenu("MnuSetting1", "&Settings");
  settings->Add("MnuSound1", "&Sound", Key::F4)->checked = true;
  ws.Show(dialog);
  // Opens the menu by its access letter, which also highlights the first item.
  Key('G', ShiftState::Alt);
  const Surface& s = Compose();
  Save(s, "toolkit-menu");
  TextCache text(ws.GetMedia());
  const DropDownLayout dd = LayoutDropDown(text, dialog, 0);
  // Two pixels in from the corner lies background rather than text, so the exact highlight colour
  // can be expected.
  EXPECT_EQ(At(s, dd.items[0].x + 2, dd.items[0].y + 2), Classic::Highlight);
  EXPECT_TRUE(AnyPixel(s, dd.items[0], Classic::HighlightText));
  EXPECT_TRUE(AnyPixel(s, dd.items[1], Classic::GrayText));
  EXPECT_EQ(At(s, dd.items[2].x + 10, dd.items[2].y + 3), Classic::Shadow) << "the separator";
  // The shortcut column: "Ctrl+X" is wider than "F2", both end at the same right edge.
  EXPECT_TRUE(AnyPixel(s, {dd.shortcutRight - 12, dd.items[0].y, 12, dd.items[0].h}, Classic::HighlightText));
  // Moves on to the Settings menu, whose first item is highlighted in turn; its check mark is
  // therefore drawn in the highlighted text colour.
  Key(Key::Right);
  const Surface& s2 = Compose();
  const DropDownLayout dd2 = LayoutDropDown(text, dialog, 1);
  EXPECT_TRUE(AnyPixel(s2, {dd2.items[0].x, dd2.items[0].y, 18, 18}, Classic::HighlightText)) << "the check mark";
}

TEST_F(ComposeTest, ATooltipShowsWhenThePointerRests) {
  ws.Show(dialog);
  const ScreenRect k = ControlRect(*key);
  const int x = k.x + 5, y = k.y + 5;
  Mouse(InputEvent::Type::MouseMove, x, y);
  // The tip is expected 20 pixels below the pointer. Its background is flat, so tolerance 0 asks
  // for the exact colour.
  const ScreenRect tip{x, y + 20, 200, 16};
  EXPECT_FALSE(AnyPixel(Compose(), tip, Classic::InfoBack, 0));
  const int before = backend.PresentCount();
  ws.WaitForEvents(backend.TickCount() + 700);  // the pointer rests; the window system wakes to show the tip
  // No Refresh is called here: the wait itself must have presented the frame, which is why the
  // picture is taken from LastFrame and not from Compose.
  EXPECT_GT(backend.PresentCount(), before);
  Save(backend.LastFrame(), "toolkit-tooltip");
  EXPECT_TRUE(AnyPixel(backend.LastFrame(), tip, Classic::InfoBack, 0));
  Mouse(InputEvent::Type::MouseDown, x, y);
  Mouse(InputEvent::Type::MouseUp, x, y);
  EXPECT_FALSE(AnyPixel(Compose(), tip, Classic::InfoBack, 0)) << "a click hides it";
}

TEST_F(ComposeTest, MessageBoxesAnswerAndLookTheirPart) {
  ws.appTitle = "Bastiron";
  // The keys are pressed in order once the box is up; an empty title stands for the application's
  // title, and an empty shot saves no picture.
  struct Case {
    std::string text;
    int style;
    std::string title;
    std::vector<int> keys;
    int answer;
    std::string shot;
  };
  // Escape answers No to a yes/no question but Ok where Ok is the sole button. Tab then Space
  // shows that Yes has the focus first and No comes next.
  const Case cases[] = {
      {"Are you sure you want to close the current game?",
       MsgBoxStyle::YesNo | MsgBoxStyle::Question,
       "Close",
       {Key::Return},
       MsgBoxResult::Yes,
       "toolkit-msgbox-question"},
      {"Are you sure you want to close the current game?",
       MsgBoxStyle::YesNo | MsgBoxStyle::Question,
       "Close",
       {Key::Escape},
       MsgBoxResult::No,
       ""},
      {"Are you sure?", MsgBoxStyle::YesNo, "", {Key::Tab, Key::Space}, MsgBoxResult::No, ""},
      {"Are you sure?", MsgBoxStyle::YesNo, "", {'N'}, MsgBoxResult::No, ""},
      {"The configuration file is corrupt, tampered with, or property is set to ReadOnly.\r\nIf you are playing "
       "the game on a read-only disk (CD-ROM), you will loose all configuration settings the next time you start "
       "up and you will not be able to save any highscores.\r\n...Trying to ReWrite new configuration file...",
       MsgBoxStyle::Information,
       "Open File Error",
       {Key::Return},
       MsgBoxResult::Ok,
       "toolkit-msgbox-information"},
      {"Error! No Input", MsgBoxStyle::OkOnly, "", {Key::Escape}, MsgBoxResult::Ok, "toolkit-msgbox-plain"},
      {"Something went badly wrong.",
       MsgBoxStyle::Critical,
       "Error",
       {Key::Return},
       MsgBoxResult::Ok,
       "toolkit-msgbox-critical"},
      {"GET YOUR TRIGGER FINGER READY!",
       MsgBoxStyle::Exclamation,
       "",
       {Key::Return},
       MsgBoxResult::Ok,
       "toolkit-msgbox-exclamation"},
  };
  ws.Show(dialog);
  for (const auto& c : cases) {
    std::string shownTitle;
    int ticks = 0;
    // Declared after the variables its handler refers to, so it is destroyed before them at the
    // end of each case.
    Timer timer(ws, "TimerTick");
    timer.SetInterval(50);
    timer.SetEnabled(true);
    timer.onTimer = [&] {
      // RunToEnd below does not return until the box is answered, so the box is examined from a
      // timer. Acting on exactly the second tick schedules the keys once.
      if (++ticks != 2) return;
      // The box is up: look at it, then answer.
      Form* box = ws.ActiveForm();
      shownTitle = box->caption;
      const Surface& s = Compose();
      if (!c.shot.empty()) Save(s, c.shot);
      const ScreenRect r = FormRect(*box);
      // Half of the 1024 by 768 screen, with one pixel allowed for the rounding of odd sizes.
      EXPECT_NEAR(r.x + r.w / 2, 512, 1);
      EXPECT_NEAR(r.y + r.h / 2, 384, 1);
      // The first key comes 110 ms from now and the next 10 ms later. Ticks 50 ms apart leave room
      // for two more before that, which gives the four expected below.
      std::uint32_t at = backend.TickCount() + 100;
      for (int k : c.keys) backend.ScheduleKey(at += 10, k);
    };
    EXPECT_EQ(ws.RunToEnd(ws.Ask(c.text, c.style, c.title)), c.answer) << c.text;
    EXPECT_EQ(shownTitle, c.title.empty() ? "Bastiron" : c.title);
    EXPECT_GE(ticks, 4) << "timers keep running while a box is open";
    EXPECT_EQ(ws.ActiveForm(), &dialog);
  }
  // With an automatic answer no box is shown.
  ws.autoAnswer = [](const std::string&, int, const std::string& title) {
    return title == "Close" ? MsgBoxResult::Yes : MsgBoxResult::No;
  };
  // No key is scheduled, so the call can end only through the automatic answer.
  EXPECT_EQ(ws.RunToEnd(ws.Ask("?", MsgBoxStyle::YesNo, "Close")), MsgBoxResult::Yes);
}

TEST_F(ComposeTest, AFrameOfPlayPresentsOnlyWhatChanged) {
  MainWindow main;
  main.Build(ws);
  ws.Show(main.Main);
  EXPECT_EQ(ControlRect(*main.PicMain).x, 24);
  EXPECT_EQ(ControlRect(*main.PicMain).y, 125);
  // These are twips: 1200 is 80 pixels from the top, 10440 is 696.
  for (const int panelTop : {1200, 10440}) {  // the status panel over the field, then out of the way (play)
    main.PicBottom->top = panelTop;
    ws.Refresh();
    Save(backend.LastFrame(), "toolkit-main-window-" + std::to_string(panelTop));
  }
  // Adds up the rectangles handed to the back end with the last frame; where two overlap, the
  // shared part counts twice.
  auto changedArea = [&] {
    int area = 0;
    for (const Rect& r : backend.LastChanges()) area += r.Width() * r.Height();
    return area;
  };
  // The next frame differs from the one shown by a missile head and an explosion.
  Surface& field = main.PicMain->canvas;
  // The change is drawn on a copy and handed over with TakeFrame, so the field can be compared
  // with what it held before. Drawing on the field itself, as further down, loses that advantage.
  Surface work = field;
  work.SetPixel(100, 50, Rgb(255, 0, 0));
  work.FillRect(600, 400, 40, 40, Rgb(255, 255, 0));
  field.TakeFrame(work);
  ws.Refresh();
  EXPECT_GT(changedArea(), 0);
  // The explosion is 40 by 40, or 1600 pixels, plus one for the missile head; the limit leaves
  // room for whole tiles around them.
  EXPECT_LT(changedArea(), 12000) << "a frame of play presents the tiles that changed, not the field";
  // The field starts at 24,125 on the screen, and 620,420 is the middle of the square drawn from
  // 600,400.
  EXPECT_EQ(At(backend.LastFrame(), 24 + 620, 125 + 420), Rgb(255, 255, 0));
  EXPECT_EQ(ws.StaleScreenReport(), "");
  // Drawn on directly, the field counts as changed as a whole.
  field.SetPixel(1, 1, Rgb(0, 255, 0));
  ws.Refresh();
  // A single pixel was set, yet at least the whole field is presented, since a direct write does
  // not tell which part changed.
  EXPECT_GE(changedArea(), field.Width() * field.Height());
  EXPECT_EQ(ws.StaleScreenReport(), "");
  ws.Unload(main.Main);
}

}  // namespace
}  // namespace bastiron::platform::testing
