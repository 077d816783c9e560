// The help dialog (twelve questions and their answers) and the About dialog (the author's
// profile, the animated picture, credits and system requirements).
#include <array>
#include <string>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "shell/DialogKit.h"
#include "shell/Dialogs.h"

namespace bastiron {

using namespace dialogkit;
namespace MsgBoxStyle = platform::MsgBoxStyle;
using platform::Rgb;

// The header declares this extern, which gives the constant external linkage; moved into the
// unnamed namespace below, it would become a different object and the declared one would have no
// definition. It is shown whenever no topic has been picked, so both the build step and the load
// step put it in the answer box.
const char* const kHelpIntro = "Click a topic on the left to get some Help\r\n";

namespace {

// The troubleshooting answers that are not the same in a page as on the desktop: the pointer,
// the sound, the full screen, where the files are, and the keys the browser keeps.
#ifdef __EMSCRIPTEN__
#define BASTIRON_TOUCH_PLAY                                                                                          \
  "\r\n\r\nOn a phone or a tablet, hold it sideways and tap the sky: a missile flies to where your finger lands "    \
  "(two fingers, two missiles). A tap closes a briefing, the Pause button at the top right pauses and resumes, and " \
  "tapping the callsign box brings up the keyboard."
// Pasted onto the end of the last help answer by literal concatenation, so it has to stay a plain
// string literal. The text before it already ends in a blank line, which is why this one starts
// directly with "Q:", whereas the touch text above begins with its own line breaks.
#define BASTIRON_TROUBLE_PLATFORM                                                                                   \
  "Q: My mouse pointer is stuck in the battle field!\r\n"                                                           \
  "A: That's where the war is. Press Space: the game pauses and the page lets the pointer go. Escape gives it "     \
  "back to the browser at any time.\r\n\r\n"                                                                        \
  "Q: I hear nothing.\r\n"                                                                                          \
  "A: See that Sound (F4) and Music (F9) are ticked in the Settings menu, and that the browser has not muted this " \
  "tab. The page starts its sound with your first click or tap.\r\n\r\n"                                            \
  "Q: The game fills my whole screen (or it doesn't).\r\n"                                                          \
  "A: Alt+Enter, or the Full screen button below the game, switches the page between full screen and the "          \
  "browser's window.\r\n\r\n"                                                                                       \
  "Q: Everything is tiny on my phone.\r\n"                                                                          \
  "A: Turn it sideways. The page then shows the battle field, the briefings and every dialog as large as the "      \
  "screen allows.\r\n\r\n"                                                                                          \
  "Q: F5 reloaded the page and my game was gone!\r\n"                                                               \
  "A: F5 and F12 are the browser's: it reloads the page or opens its tools before the game sees them. In the "      \
  "page, Music is F9 and Close Game is F10, as the menus show.\r\n\r\n"                                             \
  "Q: Ctrl+W closed my game!\r\n"                                                                                   \
  "A: Ctrl+W, Ctrl+T and Ctrl+N are the browser's too: they close the tab, open a new tab or a new window.\r\n\r\n" \
  "Q: Where are my high scores and settings?\r\n"                                                                   \
  "A: In this browser's storage for the game's page, kept when the page closes. A private window keeps none."
#else
// The first help answer names this macro in both builds, so it needs a definition here too; on the
// desktop it adds nothing to the text.
#define BASTIRON_TOUCH_PLAY ""
// The shortcuts named here differ from the page's version: Music is F5 here and F9 there. A change
// to a shortcut has to be carried into both texts, since the build picks one of them and the
// compiler cannot notice a stale key name in the other.
#define BASTIRON_TROUBLE_PLATFORM                                                                              \
  "Q: My mouse pointer is stuck in the battle field!\r\n"                                                      \
  "A: That's where the war is. Press Space: the game pauses and the pointer is free. The game never touches "  \
  "your desktop's own pointer.\r\n\r\n"                                                                        \
  "Q: I hear nothing.\r\n"                                                                                     \
  "A: See that Sound (F4) and Music (F5) are ticked in the Settings menu. The game plays through your "        \
  "desktop's sound server (PipeWire or PulseAudio), or straight to the sound card when there is no server, "   \
  "always to the default output: pick the speakers in your desktop's sound settings. No sound device at all? " \
  "Then you play in silence.\r\n\r\n"                                                                          \
  "Q: The game fills my whole screen (or it doesn't).\r\n"                                                     \
  "A: Alt+Enter switches between full screen and a window.\r\n\r\n"                                            \
  "Q: Where are my high scores and settings?\r\n"                                                              \
  "A: In the misc folder beside the program: config.txt holds your keys and the high scores, settings.txt "    \
  "your last callsign and difficulty. When that folder is not yours to write (an installed game), they live "  \
  "in ~/.local/share/bastiron instead."
#endif

// Both pointers refer to string literals, which last for the whole program, so entries can be
// handed out and copied without any ownership.
struct HelpEntry {
  const char* topic;
  const char* answer;
};

// The position in this table is the topic's number: the list box is filled in this order and a
// click uses its row as the index here. A new topic needs kHelpTopics raised as well. With too
// many entries the array does not compile; with too few it does, but the last entries hold null
// pointers, which the list and the answer box would then be given as text.
const std::array<HelpEntry, kHelpTopics> kHelp = {{
    {"How do I Play this game",
     "Point, click, blow things up.\r\n\r\n"
     "You play with a mouse, with or without a keyboard (see Settings, Control Config). Aim at the sky and click: "
     "a launcher fires a missile at that spot. Or point and press the launcher keys (A, S and D unless you changed "
     "them) to fire from the left, middle or right launcher.\r\n\r\n"
     "Your missiles are LIMITED, so don't spray them around like a rookie. Use them to hit the enemy missiles, "
     "bombers and bombs before they hit your cities. One good explosion can set off a whole chain of them.\r\n\r\n"
     "When all your cities are gone, so is the game. Cities in reserve will save your neck, once.\r\n\r\n"
     "Shoot the crates that float down: they bring bonus points, missiles and nasty upgrades for your launchers "
     "(and sometimes a skull. Tough luck).\r\n\r\n"
     "And NO, the three mouse buttons are not the three launchers. Don't even try.\r\n\r\n"
     "Got a game controller? Plug it in: the left stick or the d-pad aims, X, A and B fire the left, middle and "
     "right launcher, and Start pauses.\r\n\r\n"
     "Space pauses the game and lets the mouse go. Space again gets you back in the fight. Alt+Enter switches "
     "between full screen and a window." BASTIRON_TOUCH_PLAY},
    {"Who are you?",
     "I'm Korvath. A guy with a keyboard, too much coffee and a personal grudge against intercontinental "
     "ballistic missiles.\r\n\r\nWant to know more? Click About. Just don't double click my picture there."},
    {"Did You Write this program",
     "Yes! Every single line of it, with my own ten fingers (OK, mostly eight). Nobody else would admit to "
     "writing code like this anyway.\r\n\r\nFound a bug? I wrote that too. It's a feature."},
    {"Are you proud of what you wrote?",
     "It took me about four months of nights and weekends, plus two weeks of staring at one explosion that "
     "refused to go away. Proud? Let's say I sleep better now that the cities stopped blowing up all by "
     "themselves."},
    {"Where did you steal the graphics?",
     "Steal?! How dare you.\r\n\r\n"
     "Every picture in this game is drawn by a little program I wrote that draws pictures, every boom and whoosh "
     "is cooked up by a sound synthesizer, and the music was written note by note and played by a software "
     "orchestra (FluidSynth with a General MIDI sound font).\r\n\r\nNo pixels were harmed. Well, a few."},
    {"Your game makes no sense",
     "Of course it doesn't. The story is made up! Nobody flies missiles through a worm hole, and cities don't "
     "grow back because you scored 7000 points. It's a GAME. Relax and shoot something."},
    {"I don't like your gameplay",
     "Then change it! Every number that shapes this game (how fast the missiles fall, how many come at you, how "
     "long each mission lasts, what everything is worth) is a constant in the program's source code. Change a "
     "number, build it again, and make it as easy as you like.\r\n\r\nSissy."},
    {"Have you even beat this game?", "I didn't have time to try to beat it. I'm to busy"},
    {"What are SAMs and ICBMs",
     "S.A.M.s are Surface to Air Missiles\r\n"
     "ICBMs are InterContinental Balistic Missiles, these are missiles with range greater than 5500 km"},
    {"Version history",
     "1.0 - Every sprite was drawn straight onto the screen, one after the other. It flickered like a broken neon "
     "sign and crawled along at 6 frames a second.\r\n\r\n"
     "1.5 - Sprites got masks: each one is stamped with its black and white mask first and its picture on top, "
     "so the background shows around it. Less flicker, still slow.\r\n\r\n"
     "2.0 - Every frame is now put together off screen, in one buffer, on a clean copy of the background, and "
     "shown in one piece. No flicker, 20 frames a second and more. This is the Final version. Really."},
    {"Cheats",
     "oS uyo nwat ot aceht, nmmoeacrd? elaR ernesdefd naer rhite terpiss eon mesilis at a meit. lSlit erhe? "
     "Fnie. hTe restce odrws go ehwre uyro mane oesg, nad mseo of meth epke yuo mraw, omse keta uyo to a gerne "
     "iolhltp far adhae, adn eosm urnt hte okclc tlisef. rsCeheat vrnee aemk teh hgih osscer oghuth. wNo teg "
     "bcak to rouy slenurach!"},
    {"TroubleShooting",
     "Q: My computer won't turn on.\r\nA: Plug it in.\r\n\r\n"
     "Q: It's plugged in and it still won't turn on.\r\nA: Press the big button on the front.\r\n\r\n"
     "Q: It's on, but the screen is black.\r\nA: Turn the monitor on too. Genius.\r\n\r\n"
     "Q: The game is too hard.\r\nA: Play Rookie. Or get better.\r\n\r\n" BASTIRON_TROUBLE_PLATFORM},
}};

// The first text of the About dialog's box. It is set when the dialog loads rather than when it is
// built, together with the scroll position, so a reopened dialog starts at the top.
constexpr const char* kProfile =
    "Name: Korvath\r\n"
    "Age: old enough to know better\r\n"
    "Job: programmer by night, missile defence commander by later at night\r\n"
    "Hobbies: blowing things up (on the screen only), coffee, more coffee\r\n"
    "Favourite food: anything that fits beside a keyboard\r\n"
    "Likes: chain reactions, big explosions, high scores\r\n"
    "Hates: bombers, bugs, and people who double click my picture\r\n"
    "Motto: \"If it moves, shoot it. If it doesn't move, wait.\"\r\n\r\n"
    "I wrote this game for fun. If you're not having fun, you're playing it wrong.";

// Shown in a message box, not in the dialog's text box, so the profile stays in view behind it.
// The same holds for the requirements below.
constexpr const char* kCredits =
    "Thanks to:\r\n"
    "- my coffee machine, for never giving up on me\r\n"
    "- the SDL2 people (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf), for the window, the pictures, the noise and "
    "the letters\r\n"
    "- FluidSynth and the FluidR3 sound font, for the orchestra\r\n"
    "- cairo, for drawing everything I can't\r\n"
    "- fontconfig and the Liberation, DejaVu and Comic Neue fonts\r\n"
    "- GCC, CMake and GoogleTest, for building and checking it all\r\n"
    "- Debian, for the ground it all stands on\r\n"
    "- and YOU, for playing. Now get back out there and save those cities!";

// This text is the same in both builds, unlike the troubleshooting answer, which is chosen by
// platform.
constexpr const char* kRequirements =
    "Is your system good enough for my game? Let's see:\r\n"
    "- a Linux desktop that can open a 1024 x 768 window (full screen looks best)\r\n"
    "- SDL2, with SDL2_image, SDL2_mixer and SDL2_ttf\r\n"
    "- a mouse. Yes, a MOUSE. A keyboard helps too.\r\n"
    "- speakers for the booms (no sound card? then you play in silence)\r\n"
    "- any processor from this century\r\n\r\n"
    "The game runs by clock ticks, so a faster processor won't make the missiles any faster. Sorry, speed freaks.";

// The tip of the calm picture. It is set at build time and again at each load, because a double
// click replaces it.
constexpr const char* kTovelTip = "Don't double click me! I'm warning you... if you do i'll never go back!";
// The way back that this tip mentions is real: closing the dialog unloads it, and the next
// FrmAbout_Load puts the calm animation and the first tip back.
constexpr const char* kTovelAngryTip =
    "I told you not to click it! Die! Now you cant change me back! oh wait, unloading forms will! DOH!";

// The handlers fetch the controls through the game each time, so their lambdas need to capture
// nothing but the game, which owns the dialogs.
FrmAboutControls& About(Game& g) { return g.dialogs->About; }

// Shows the current frame of the animation; a missing frame keeps the picture in place.
void ShowAboutFrame(Game& g) {
  // Reads stem and frame but changes neither, so callers must set both first. Advancing the frame
  // is left to the timer handler.
  auto& a = About(g);
  const auto picture = g.ws.GetMedia().LoadPicture(g.ws.DataPath(datafiles::AnimationFrame(a.stem, a.frame)));
  // Assigning without this test would blank the picture for one step of the animation when a frame
  // cannot be loaded.
  if (picture) a.ImMascot->picture = picture;
}

}  // namespace

// An index outside 0 to 11 gives an empty string rather than a null pointer, so a caller can turn
// the result into a std::string without a check. For example, 11 gives "TroubleShooting", while -1
// and 12 give "".
const char* HelpTopic(int index) { return index >= 0 && index < kHelpTopics ? kHelp[index].topic : ""; }
const char* HelpAnswer(int index) { return index >= 0 && index < kHelpTopics ? kHelp[index].answer : ""; }

// Creates the controls and connects the events, which is needed once. Whatever a visit can change
// (selection, scrolling, answer text) is reset in onLoad instead, so that reopening starts afresh
// without adding the controls again.
void BuildFrmHelp(Game& g) {
  auto& form = g.dialogs->FrmHelp;
  auto& h = g.dialogs->Help;
  SetUpDialog(form, "Help", 640, 420, Rgb(0, 0, 0));
  // Has to follow SetUpDialog, which turns the control box off. This dialog has no button of its
  // own for closing it.
  form.controlBox = true;
  const platform::Color green = Rgb(0, 255, 0);
  // The list spans 10 to 240 pixels across and the answer box 250 to 624, which leaves a gap of 10
  // between them. The form's 640 by 420 is its outer size, so the rest has to hold the border and
  // the caption bar.
  h.ListTopic = Place(form, ControlKind::ListBox, "ListTopic", 10, 10, 230, 370);
  h.TxtAnswer = Place(form, ControlKind::TextBox, "TxtAns", 250, 10, 374, 370);
  // Place leaves list and text boxes with the default field background and the window text colour,
  // so this loop must run after both calls to give them green on black.
  for (platform::Control* c : {h.ListTopic, h.TxtAnswer}) {
    c->backColor = Rgb(0, 0, 0);
    c->foreColor = green;
    c->font = DialogFont(9.75);
  }
  // Filled here and not in onLoad, because the rows stay with the control; filling them at each
  // opening would list the topics again below the earlier ones.
  for (int i = 0; i < kHelpTopics; ++i) h.ListTopic->items.push_back(kHelp[i].topic);
  h.TxtAnswer->multiLine = true;
  h.TxtAnswer->readOnly = true;
  h.TxtAnswer->scrollBars = true;
  h.TxtAnswer->caption = kHelpIntro;
  h.ListTopic->tabIndex = 0;
  h.TxtAnswer->tabIndex = 1;
  // Runs at each opening. Index -1 means that no topic is selected, which matches the intro text
  // put back into the answer box; without the reset, the last visit's row would stay marked beside
  // the intro.
  form.onLoad = [&g] {
    auto& help = g.dialogs->Help;
    help.ListTopic->listIndex = -1;
    help.ListTopic->scrollTop = 0;
    help.TxtAnswer->caption = kHelpIntro;
    help.TxtAnswer->scrollTop = 0;
    help.TxtAnswer->selStart = 0;
    g.dialogs->FrmHelp.focus = help.ListTopic;
  };
  h.ListTopic->onClick = [&g] { FrmHelp_ListTopic_Click(g); };
}

// The list's row number leads straight to the answer in kHelp, with no comparison of topic texts,
// so two topics could even share a title.
void FrmHelp_ListTopic_Click(Game& g) {
  auto& h = g.dialogs->Help;
  const int i = h.ListTopic->listIndex;
  // Row -1, the state after loading, leaves the present text alone, and the upper bound keeps the
  // lookup inside the table.
  if (i < 0 || i >= kHelpTopics) return;
  h.TxtAnswer->caption = kHelp[i].answer;
  // The answers differ greatly in length. Without these resets, a short answer picked after
  // scrolling down a long one would start from the old offset.
  h.TxtAnswer->scrollTop = 0;
  h.TxtAnswer->selStart = 0;
}

// Builds the window and connects its events, but loads no picture and starts no timer. Both are
// left to FrmAbout_Load, so a game whose About dialog stays closed does neither.
void BuildFrmAbout(Game& g) {
  auto& form = g.dialogs->FrmAbout;
  auto& a = About(g);
  SetUpDialog(form, "About me?", 592, 392, Rgb(0, 0, 0));
  form.controlBox = true;

  a.ImMascot = Place(form, ControlKind::Image, "GIFTovel", 16, 16, 120, 120);
  a.ImMascot->toolTip = kTovelTip;
  a.ImStrangerPortrait = Place(form, ControlKind::Image, "ImStranger", 16, 152, 120, 120);
  a.ImStrangerPortrait->toolTip = "You don't know me. I don't know you! keep it that way!";

  // The layout shares its edges: the pictures end at 16 + 120 = 136, and a gap of 16 leads to 152.
  // The box ends at 152 + 420 = 572, as do the last button (388 + 184) and the title (16 + 556).
  // Its bottom, 16 + 256 = 272, meets that of the lower picture (152 + 120). Changing one size
  // means adjusting the others.
  a.TxtAbout = Place(form, ControlKind::TextBox, "TxtAbout", 152, 16, 420, 256);
  a.TxtAbout->multiLine = true;
  a.TxtAbout->readOnly = true;
  a.TxtAbout->scrollBars = true;
  a.TxtAbout->backColor = Rgb(0, 0, 0);
  a.TxtAbout->foreColor = Rgb(0, 255, 0);
  a.TxtAbout->font = DialogFont(9.75);

  a.LblVersion = Place(form, ControlKind::Label, "LblVersion", 16, 286, 130, 20, "Version: 2.0 Final");
  a.LblVersion->toolTip = "This will never END!";
  // Place gives labels the classic face colour as background, which would stand out as a panel on
  // this black form.
  a.LblVersion->transparent = true;
  a.LblVersion->foreColor = Rgb(255, 255, 0);
  a.LblVersion->font = DialogFont(9.75, true);

  a.CmdOK = Place(form, ControlKind::Button, "CmdOK", 152, 282, 96, 30, "OK");
  a.CmdOK->toolTip = "had enough?";
  a.CmdCredit = Place(form, ControlKind::Button, "CmdCredit", 258, 282, 120, 30, "Credits");
  // Credits, not OK, is the default button. It also comes first in the tab order and receives the
  // focus on loading, so these three places should be changed together.
  a.CmdCredit->isDefault = true;
  a.CmdRequirements = Place(form, ControlKind::Button, "CmdSys", 388, 282, 184, 30, "System Requirements");
  a.CmdRequirements->toolTip = "Is your system good enough for my game?";
  // The tab order is set by hand because it differs from the order of creation: the text box is
  // created before the buttons but comes last.
  a.CmdCredit->tabIndex = 0;
  a.CmdOK->tabIndex = 1;
  a.CmdRequirements->tabIndex = 2;
  a.TxtAbout->tabIndex = 3;

  a.LblTitle = Place(form, ControlKind::Label, "LblTitle", 16, 320, 556, 44, "Bastiron By Korvath");
  a.LblTitle->transparent = true;
  a.LblTitle->alignment = platform::Align::Center;
  a.LblTitle->foreColor = Rgb(192, 0, 0);
  a.LblTitle->font = DialogFont(27.75, false, "Impact");

  // Must exist before the dialog first loads, since FrmAbout_Load uses it without a null check. It
  // stays off until then.
  a.TimerMascot = std::make_unique<platform::Timer>(g.ws, "Timer1");
  a.TimerMascot->onTimer = [&g] { FrmAbout_TimerMascot_Timer(g); };

  form.onLoad = [&g] { FrmAbout_Load(g); };
  // Stops the animation while the dialog is closed; otherwise the timer would go on loading frames
  // for a window nobody sees. The bool argument is left as it came.
  form.onUnload = [&g](bool&) { About(g).TimerMascot->SetEnabled(false); };
  a.ImMascot->onDblClick = [&g] { FrmAbout_ImMascot_DblClick(g); };
  a.CmdOK->onClick = [&g] { CloseDialog(g, g.dialogs->FrmAbout); };
  // The click events are plain callbacks, while the credits and requirements handlers are
  // coroutines that wait for a message box, so the window system is given the sequence to run.
  a.CmdCredit->onClick = [&g] { g.ws.Start(FrmAbout_CmdCredit_Click(g)); };
  a.CmdRequirements->onClick = [&g] { g.ws.Start(FrmAbout_CmdRequirements_Click(g)); };
}

// Puts back everything a double click changes: stem, frame, last frame, interval and tip. A new
// piece of state changed in FrmAbout_ImMascot_DblClick needs its reset here, or it would carry
// over into the next opening.
void FrmAbout_Load(Game& g) {
  auto& a = About(g);
  a.TxtAbout->caption = kProfile;
  a.TxtAbout->scrollTop = 0;
  a.TxtAbout->selStart = 0;
  a.ImMascot->visible = true;
  a.ImMascot->toolTip = kTovelTip;
  a.stem = datafiles::MascotCalm();
  a.frame = 0;
  a.lastFrame = 1;
  a.TimerMascot->SetInterval(1000);
  a.TimerMascot->SetEnabled(true);
  // Assigned without the test that ShowAboutFrame makes, so whatever the load returns replaces the
  // earlier picture.
  a.ImStrangerPortrait->picture = g.ws.GetMedia().LoadPicture(g.ws.DataPath(datafiles::StrangerPicture()));
  // Comes after stem and frame are set, because the file's path is made from them. Calling it here
  // shows a picture at once instead of waiting for the first tick.
  ShowAboutFrame(g);
  g.dialogs->FrmAbout.focus = a.CmdCredit;
}

// Draws first and advances afterwards, so frame names the picture due at the next tick. After
// loading, frame 0 is already on view and the first tick shows it again; the second tick shows
// frame 1.
void FrmAbout_TimerMascot_Timer(Game& g) {
  auto& a = About(g);
  ShowAboutFrame(g);
  // Wraps after lastFrame, which is itself shown. With lastFrame 1 the frames run 0, 1, 0, 1; with
  // 3 they run 0, 1, 2, 3, 0.
  a.frame = a.frame < a.lastFrame ? a.frame + 1 : 0;
}

// Switches to the angry animation for the rest of this visit. The timer is already running, so
// just its interval changes, from 1000 to 100, ten times as fast. Another double click restarts
// the same animation from frame 0.
void FrmAbout_ImMascot_DblClick(Game& g) {
  auto& a = About(g);
  a.stem = datafiles::MascotAngry();
  a.TimerMascot->SetInterval(100);
  // The frame must go back to 0 along with the new stem, so that the new animation starts at its
  // beginning and not at the calm one's position.
  a.frame = 0;
  a.lastFrame = 3;
  a.ImMascot->toolTip = kTovelAngryTip;
  ShowAboutFrame(g);
}

// The answer is not used, as the box merely informs. The text is a string literal, so it remains
// valid however long the coroutine stays suspended, and the About dialog is left loaded.
platform::Sequence<> FrmAbout_CmdCredit_Click(Game& g) {
  co_await g.ws.Ask(kCredits, MsgBoxStyle::Information, "Credits");
}

platform::Sequence<> FrmAbout_CmdRequirements_Click(Game& g) {
  co_await g.ws.Ask(kRequirements, MsgBoxStyle::Information, "System Requirements");
}

}  // namespace bastiron
