/*
 * Builds the game's whole screen in one pass: the form first, then its menus, the controls from
 * top to bottom, and last the timers. Each control hangs under Main or under a picture box made
 * before it, so its position counts from that parent's corner. The literal positions and sizes are
 * twips, 15 to a pixel, and pictures come by name from the built-in set. The pointers of
 * MainWindow are null until Build has run, so code that reaches through them has to wait for it.
 */
#include "core/MainWindow.h"

#include <string>

#include "core/BuiltinPictures.h"
#include "core/PlayField.h"
#include "platform/ControlKit.h"
#include "platform/Input.h"

namespace bastiron {

using platform::Align;
using platform::Control;
using platform::ControlKind;
using platform::Face;
using platform::Rgb;

namespace {

// Makes the child and places it in one step, so that no control is left without a size. Left and
// top count from the parent: PicRemainCM at 0, 1440 starts 96 pixels below the top of PicBottom,
// wherever that panel stands.
Control* Add(Control& parent, ControlKind kind, const std::string& name, int left, int top, int width, int height) {
  Control* c = parent.Add<Control>(kind, name);
  c->Move(left, top, width, height);
  return c;
}

}  // namespace

// The order of creation matters. A parent has to exist before its children, and where two controls
// overlap the order decides which one starts in front, so moving a block can hide a control behind
// another.
void MainWindow::Build(platform::WindowSystem& ws) {
  auto& media = ws.GetMedia();
  // Captures the media by reference, so it is for use inside Build only and must not be stored in
  // a handler that runs later.
  auto picture = [&](const char* name) { return platform::Picture(LoadBuiltinPicture(media, name)); };

  Main.caption = kMainCaption;
  Main.borderStyle = platform::BorderStyle::None;
  Main.showCaptionBar = true;
  Main.controlBox = false;
  Main.backColor = Rgb(224, 224, 224);
  // In twips this is 15360 x 11520, the frame that the literal positions below are measured in.
  Main.Move(0, 0, platform::PixelsToTwips(1024), platform::PixelsToTwips(768));

  // Menus; their commands are attached by the shell.
  namespace Key = platform::Key;
  using platform::ShiftState::Ctrl;
  // Only entries that are needed again later keep a pointer; the "-" separators are added and
  // forgotten. An ampersand marks the letter that picks the entry from the keyboard.
  MnuGame = Main.AddMenu("MnuGame", "&Game");
  MnuNew1 = MnuGame->Add("MnuNew1", "&New Game...", Key::F2);
  MnuClose = MnuGame->Add("MnuClose", "&Close Game", kCloseGameKey);
  // No game is in progress yet, so there is nothing to close.
  MnuClose->enabled = false;
  MnuGame->Add("MnuSep1", "-");
  MnuScore1 = MnuGame->Add("MnuScore1", "&High Scores", Key::F3);
  MnuGame->Add("MnuSep2", "-");
  MnuExit1 = MnuGame->Add("MnuExit1", "E&xit", 'X', Ctrl);
  MnuSetting1 = Main.AddMenu("MnuSetting1", "&Settings");
  MnuSound1 = MnuSetting1->Add("MnuSound1", "&Sound", Key::F4);
  // The check mark is more than decoration: the click handlers of Sound and Music read it to
  // decide which way to switch. Starting checked makes the first click turn the sound or the music
  // off.
  MnuSound1->checked = true;
  MnuMusic1 = MnuSetting1->Add("MnuMusic1", "&Music", kMusicKey);
  MnuMusic1->checked = true;
  MnuColourBlind = MnuSetting1->Add("MnuColourBlind", "Colour-&blind friendly");
  MnuClassicLook = MnuSetting1->Add("MnuClassicLook", "Classic &look");
  MnuSetting1->Add("MnuSep3", "-");
  MnuConfig1 = MnuSetting1->Add("MnuConfig1", "&Control Config...", 'C', Ctrl);
  MnuHelp1 = Main.AddMenu("MnuHelp1", "&Help");
  MnuHelpTopics = MnuHelp1->Add("MnuHtopic1", "&Help Topic", Key::F1);
  MnuHelp1->Add("MnuSep4", "-");
  MnuAbout1 = MnuHelp1->Add("MnuAbout1", "&About", Key::F8);

  ImBanner = Add(Main, ControlKind::Image, "GifTop", 0, 0, 15360, 1200);
  ImBanner->picture = picture("GifTop");
  PicSlider = Add(Main, ControlKind::Image, "PicSlider", 4700, 1012, 6150, 195);
  PicSlider->picture = picture("PicSlider");
  // As wide as the play field below it (14535 twips) and with the same left edge, so a full bar
  // spans the field exactly.
  ProTimeLeft = Add(Main, ControlKind::Box, "ProTRemaining", 360, 1200, 14535, 135);
  ProTimeLeft->backColor = Rgb(0, 0, 128);
  PicClock = Add(Main, ControlKind::PictureBox, "Picture1", 7320, 1200, 650, 255);
  PicClock->backColor = Rgb(0, 0, 0);
  // A child of the clock's box, so it moves and comes to the front together with it. Right
  // alignment keeps the last digit in place as the number grows or shrinks.
  LblTimeLeft = AddLabel(*PicClock, "LblTRemain", 0, 0, 615, 255, "0.0", Face("Courier New", 9.75, true),
                         Rgb(255, 0, 0), Align::Right);

  // 14535 / 15 = 969 and 7575 / 15 = 505, which are kFieldWidth and kFieldHeight. A change to one
  // pair needs the same change to the other, or the canvas no longer fits its box.
  PicMain = Add(Main, ControlKind::PictureBox, "PicMain", 360, 1320, 14535, 7575);
  PicMain->backColor = Rgb(0, 0, 255);
  PicMain->scaleInPixels = true;
  PicMain->canvas.Resize(kFieldWidth, kFieldHeight, Rgb(0, 0, 255));
  // Still placed in twips although its parent scales in pixels: 3960 is 264 pixels from the
  // field's left edge. It starts empty and hidden.
  LblStart = AddLabel(*PicMain, "LblStart", 3960, 3000, 6660, 1020, "", Face("Impact", 42), Rgb(192, 0, 0),
                      Align::Center, true);
  LblStart->visible = false;

  // The clock's box stands over the play field's top edge.
  PicClock->ZOrderFront();

  ImLeftSlider = Add(Main, ControlKind::Image, "ImLslider", 0, 1200, 375, 9225);
  ImLeftSlider->picture = picture("ImLslider");
  // Begins where the field ends: 360 + 14535 = 14895.
  ImRightSlider = Add(Main, ControlKind::Image, "ImRslider", 14895, 1200, 525, 9225);
  ImRightSlider->picture = picture("ImRslider");
  // Made before the labels and icons of the status bar, which share its area and have to stand in
  // front of it.
  ImStatusBack = Add(Main, ControlKind::Image, "ImBackB", 360, 8880, 15000, 2250);
  ImStatusBack->picture = picture("ImBackB");

  LblFPS = AddLabel(Main, "LblFPS", 4440, 9000, 1695, 375, "FPS: 00", Face("Impact", 14.25), Rgb(192, 0, 0));
  LblScoreText = AddLabel(Main, "LblScoreText", 9600, 9000, 855, 375, "Score:", Face("Impact", 14.25), Rgb(0, 192, 0));
  LblScore = AddLabel(Main, "LblScore", 10440, 9000, 1215, 375, "000000", Face("Tahoma", 14.25, true), Rgb(255, 0, 0),
                      Align::Right);

  // The three launcher displays repeat one layout from 480, 6600 and 12480: the missile icons
  // start 480 twips to the right of the weapon icon, at 960, 7080 and 12960.
  ImLeftWeapon = Add(Main, ControlKind::Image, "ImLSpec", 480, 9120, 375, 375);
  ImMiddleWeapon = Add(Main, ControlKind::Image, "ImMSpec", 6600, 9120, 375, 375);
  ImRightWeapon = Add(Main, ControlKind::Image, "ImRSpec", 12480, 9120, 375, 375);
  // Item 0 of each row is made apart from the rest because it stays visible; the others start
  // hidden.
  ImLeftMissiles[0] = Add(Main, ControlKind::Image, "ImLMN(0)", 960, 9000, 135, 705);
  ImMiddleMissiles[0] = Add(Main, ControlKind::Image, "ImMMN(0)", 7080, 9000, 135, 705);
  ImRightMissiles[0] = Add(Main, ControlKind::Image, "ImRMN(0)", 12960, 9000, 135, 705);
  // Items 1 to 9 of each launcher's icons; start-up places and shows them.
  for (int i = 1; i < 10; ++i) {
    // Gives names such as "ImLMN(3)", the index in brackets as in item 0's name.
    const std::string n = "(" + std::to_string(i) + ")";
    ImLeftMissiles[i] = Add(Main, ControlKind::Image, "ImLMN" + n, 960, 9000, 135, 705);
    ImMiddleMissiles[i] = Add(Main, ControlKind::Image, "ImMMN" + n, 7080, 9000, 135, 705);
    ImRightMissiles[i] = Add(Main, ControlKind::Image, "ImRMN" + n, 12960, 9000, 135, 705);
    for (Control* c : {ImLeftMissiles[i], ImMiddleMissiles[i], ImRightMissiles[i]}) c->visible = false;
  }

  const platform::Font big = Face("Impact", 21.75, true);
  // The "X" and the number after it are 360 twips apart in each display, as in 1200 and 1560. Both
  // lie over the area of the missile icons, so they start hidden.
  const int xLeft[3] = {1200, 7320, 13200};
  const int nLeft[3] = {1560, 7680, 13560};
  for (int i = 0; i < 3; ++i) {
    LblTimes[i] = AddLabel(Main, "LblX(" + std::to_string(i) + ")", xLeft[i], 9120, 375, 495, "X", big, Rgb(0, 192, 0),
                           Align::Left, true);
    LblTimes[i]->visible = false;
  }
  LblLeftCount = AddLabel(Main, "LblLeftN", nLeft[0], 9120, 615, 495, "0", big, Rgb(0, 192, 0), Align::Left, true);
  LblMiddleCount = AddLabel(Main, "LblMidN", nLeft[1], 9120, 615, 495, "0", big, Rgb(0, 192, 0), Align::Left, true);
  LblRightCount = AddLabel(Main, "LblRightN", nLeft[2], 9120, 615, 495, "0", big, Rgb(0, 192, 0), Align::Left, true);
  for (Control* c : {LblLeftCount, LblMiddleCount, LblRightCount}) c->visible = false;

  LblError = AddLabel(Main, "LblError", 4800, 9720, 6015, 375, "All Clear! SAMs Locked, UnArmed",
                      Face("Impact", 15.75, true), Rgb(255, 0, 0), Align::Center);
  LblError->visible = false;
  LblCallsign = AddLabel(Main, "LblCallsign", 480, 9720, 4575, 375, "Commander: 123456789012345", Face("Impact", 14.25),
                         Rgb(0, 192, 0));
  LblReserve = AddLabel(Main, "LblReserve", 11400, 9840, 1815, 375, "Extra Cities:", Face("Impact", 15.75, true),
                        Rgb(0, 192, 0));
  ImExtraCity = Add(Main, ControlKind::Image, "ImExtraCity", 13200, 9840, 495, 495);
  // The city's picture is scaled to the control's 33 x 33 pixels instead of setting the size
  // itself.
  ImExtraCity->stretch = true;
  // The fourth "X" belongs to the reserve cities, not to a launcher, so it is left out of the loop
  // above and stays visible.
  LblTimes[3] = AddLabel(Main, "LblX(3)", 13800, 9840, 375, 495, "X", big, Rgb(0, 192, 0));
  LblReserveCount = AddLabel(Main, "LblCityResN", 14160, 9840, 615, 495, "0", big, Rgb(0, 192, 0));
  LblLevel = AddLabel(Main, "LblLevel", 4320, 10080, 1095, 375, "Level: 00", Face("Impact", 14.25), Rgb(128, 128, 255));
  LblDifficulty = AddLabel(Main, "LblDiff", 480, 10080, 3615, 375, "Difficulty: Mission Impossible",
                           Face("Impact", 14.25), Rgb(128, 255, 128));
  LblPauseHint = AddLabel(Main, "LblPauseStat", 5805, 10080, 4005, 390, "Press Space to Pause Game",
                          Face("Impact", 15.75, true), Rgb(128, 255, 128), Align::Center, true);

  // Starts at 10440 and is 9750 high, so it reaches far below the window's bottom edge at 11520
  // and only its top strip can show until it is moved up.
  PicBottom = Add(Main, ControlKind::PictureBox, "PicBottom", 0, 10440, 15360, 9750);
  PicBottom->backColor = Rgb(0, 0, 0);
  // Both panels are children of PicBottom and travel with it. This one takes the left 9600 twips;
  // the console starts at 9960 and ends at the right edge, 15360.
  PicBriefPanel = Add(*PicBottom, ControlKind::PictureBox, "PicRemainCM", 0, 1440, 9600, 6000);
  PicBriefPanel->backColor = Rgb(0, 0, 128);
  PicBriefPanel->picture = picture("PicRemainCM");
  PicStatusConsole = Add(*PicBottom, ControlKind::PictureBox, "PicStat", 9960, 2520, 5400, 3795);
  PicStatusConsole->scaleInPixels = true;
  PicStatusConsole->picture = picture("PicStat");

  // Tab never takes the keyboard away from the play field or the panels.
  for (Control* c : {PicClock, PicMain, PicBottom, PicBriefPanel, PicStatusConsole}) c->tabStop = false;

  // The timers take their turns in the order they are made here, so keep that order. This one runs
  // from the start: a tick that finds no track open starts nothing.
  TimerMusic = std::make_unique<platform::Timer>(ws, "TimerMusic");
  TimerMusic->SetInterval(250);
  TimerMusic->SetEnabled(true);
  // Gets its interval but is not switched on here, just as LblError starts hidden.
  TimerError = std::make_unique<platform::Timer>(ws, "TimerError");
  TimerError->SetInterval(200);
  // The level's spawns keep their times in the game's state (GameState::Spawns); this timer
  // wakes the game when the first is due, in the turn among the timers that their four window
  // timers had.
  TimerSpawns = std::make_unique<platform::Timer>(ws, "TimerSpawns");
}

}  // namespace bastiron
