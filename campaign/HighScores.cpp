// The high-score board: the entry of a finished game with the player's messages, and
// the board dialog FrmScore, which reads the stored board every time it opens.
#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/ConfigFile.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/Sound.h"

namespace bastiron {

using platform::Align;
using platform::Control;
using platform::ControlKind;
using platform::Rgb;

namespace {

// A fixed-width face, which the blank before the single-digit places on the board relies on to
// line up.
platform::Font Courier(double size, bool bold = false) {
  platform::Font f;
  f.face = "Courier New";
  f.size = size;
  f.bold = bold;
  return f;
}

// FrmScore's load: the ten places as the file holds them (a damaged file is reported first).
platform::Sequence<> LoadScoreBoard(Game& g) {
  const ScoreBoard board = co_await ReadBoard(g);
  auto& c = *g.campaign;
  // Places count from 1 and the control arrays from 0, so i = 9 shows place 10. The arrays hold
  // ten controls, which kPlaces must not exceed.
  for (int i = 0; i < ScoreBoard::kPlaces; ++i) {
    c.TxtCallsign[i]->caption = board.At(i + 1).callsign;
    c.TxtScore[i]->caption = board.At(i + 1).ScoreShown();
  }
}

}  // namespace

// Leaves the boxes without text, since LoadScoreBoard fills them at each load. The handlers keep a
// reference to g, so g must outlive the form.
void BuildScoreDialog(Game& g) {
  platform::Form& form = g.campaign->FrmScore;
  auto& c = *g.campaign;
  const platform::Color green = Rgb(0, 192, 0);
  const platform::Color bright = Rgb(0, 255, 0);

  form.caption = "High Scores";
  form.borderStyle = platform::BorderStyle::Fixed;
  form.backColor = Rgb(0, 0, 0);
  // The board's inside is 4140 by 5775 twips; the frame and caption bar come on top.
  const int width = 4140 + platform::PixelsToTwips(2 * form.NonClientSide());
  // The frame counts twice in the width but once in the height, where the caption bar's side has
  // its own measure.
  const int height = 5775 + platform::PixelsToTwips(form.NonClientTop() + form.NonClientSide());
  // Centred on a screen of 15360 by 11520 twips: a window 4200 wide would get left = 5580.
  form.Move((15360 - width) / 2, (11520 - height) / 2, width, height);

  // The parameter named width hides the window's width computed above.
  auto label = [&](const std::string& name, int left, int top, int width, const std::string& caption) {
    Control* l = form.Add<Control>(ControlKind::Label, name);
    l->Move(left, top, width, 255);
    l->caption = caption;
    l->font = Courier(9.75);
    l->foreColor = green;
    l->transparent = true;
    return l;
  };
  c.LblCall = label("LblCall", 720, 120, 1215, "Callsign");
  // Its left edge, 2760, is that of the score boxes and its right edge is 3975, so the
  // right-aligned heading ends above the right-aligned scores.
  c.LblScore = label("LblScore", 3975 - 1215, 120, 1215, "Score");
  c.LblScore->alignment = Align::Right;

  for (int i = 0; i < 10; ++i) {
    // The last row starts at 360 + 480 * 9 = 4680 and its boxes end at 4965, clear of the OK
    // button at 5160.
    const int top = 360 + 480 * i;
    const std::string index = "(" + std::to_string(i + 1) + ")";
    // A blank before the single-digit places, so that all ten end in the same column.
    c.LblPlace[i] = label("Lblth" + index, 120, top, 600, (i < 9 ? " " : "") + Ordinal(i + 1));
    auto box = [&](const std::string& name, int left, int width) {
      Control* t = form.Add<Control>(ControlKind::TextBox, name);
      t->Move(left, top, width, 285);
      t->readOnly = true;
      t->border = false;
      t->font = Courier(9.75);
      t->foreColor = bright;
      t->backColor = Rgb(0, 0, 0);
      // Tab goes row by row, callsign before score: place 1 gets 1 and 2, place 10 gets 19 and 20.
      // The test on left tells the two columns apart, so moving the callsigns right of 720 would
      // give both boxes of a row the same index.
      t->tabIndex = 1 + 2 * i + (left > 720 ? 1 : 0);
      return t;
    };
    c.TxtCallsign[i] = box("TxtN" + index, 720, 2055);
    c.TxtScore[i] = box("TxtS" + index, 2760, 1215);
    c.TxtScore[i]->alignment = Align::Right;
  }

  c.CmdOK = form.Add<Control>(ControlKind::Button, "CmdOK");
  c.CmdOK->Move(1380, 5160, 1215, 495);
  c.CmdOK->caption = "OK";
  c.CmdOK->font = Courier(14.25, true);
  c.CmdOK->backColor = Rgb(0, 128, 0);
  c.CmdOK->isDefault = true;
  c.CmdOK->isCancel = true;  // Escape closes the board too
  // Ahead of the text boxes, whose indexes run from 1 to 20.
  c.CmdOK->tabIndex = 0;

  // Unloads the form instead of hiding it, because OpenHighScores reads the file again only when
  // the board is not loaded.
  c.CmdOK->onClick = [&g] { g.ws.Unload(g.campaign->FrmScore); };
  // Gives back the main window that OpenHighScores locked. It is shown only if still loaded, so
  // closing the board does not bring back a window that is already gone.
  form.onUnload = [&g](bool&) {
    auto& main = g.main.Main;
    g.ws.SetEnabled(main, true);
    if (g.ws.IsLoaded(main)) g.ws.Show(main);
  };
}

// Level 15 earns the praise, level 14 still gets the teasing; both follow the same hint about the
// help files.
std::string ClosingRemark(int levelNum) {
  std::string remark = "Take a look at the help files, you'll find cheats which may be helpful\r\n";
  if (levelNum >= 15) return remark + "You reached level " + std::to_string(levelNum) + ". Good Job";
  return remark + "tsk, tsk, tsk, you didn't even reach the fun part, there are 21 levels, you reached " + "level " +
         std::to_string(levelNum) + ". You get to 'see' stealth planes in later levels ! ";
}

// EndSeq comes here only for a game without a cheat and after adding the difficulty bonus, so the
// score recorded is the final one.
platform::Sequence<> ScoreEntry(Game& g) {
  auto& s = g.state;
  const int place = co_await RecordHighScore(g, s.Callsign, s.Score);
  g.LockMain(false);
  const std::string remark = ClosingRemark(s.LevelNum);
  // -1 means the score won no place; any other value is the place, which Ordinal puts into words.
  if (place == -1) {
    co_await g.ws.Ask(
        "Your Score is " + NumText(s.Score) + "\r\nYou did not make it to the high score board\r\n" + remark,
        platform::MsgBoxStyle::Information, "Score");
    co_return;
  }
  co_await g.ws.Ask("Congratulations! You placed " + Ordinal(place) + ". on the Kill Board with " + NumText(s.Score) +
                        " Points\r\n" + remark,
                    platform::MsgBoxStyle::Exclamation, "Rank");
  // Opened after the score has been recorded, so a fresh read of the board can include it.
  co_await OpenHighScores(g);
}

std::string Ordinal(int place) {
  const int lastTwo = place % 100;
  const int last = place % 10;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" whatever their last digit, also above a hundred: 112 gives "112th",
  // but 22 gives "22nd".
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1)
      suffix = "st";
    else if (last == 2)
      suffix = "nd";
    else if (last == 3)
      suffix = "rd";
  }
  return std::to_string(place) + suffix;
}

// Ends as soon as the board is up, without waiting for it to be closed; the form's onUnload does
// what has to follow.
platform::Sequence<> OpenHighScores(Game& g) {
  platform::Form& board = g.campaign->FrmScore;
  PlayEffect(g, datafiles::DialogOpens());
  // The board is read as the dialog loads: once, when it is not open already.
  if (!g.ws.IsLoaded(board)) co_await LoadScoreBoard(g);
  // Shown only after the texts are filled in, so the player does not see an empty board while the
  // file is read. A board already open is shown again with the texts it has.
  g.ws.Show(board);
  g.LockMain(true);
}

}  // namespace bastiron
