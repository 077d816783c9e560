/*
 * Creates the labels and images the briefing and the tally show, and measures how large the
 * briefing text may be set. BuildCampaignControls needs g.campaign and the main window's panel and
 * console to exist, and leaves each new control's pointer in CampaignPanel, where Briefings and
 * AttentionArea pick them up. Briefing and tally share one panel, so the order of creation decides
 * what covers what. BriefTextPointsThatFit measures the finished LblBriefText without changing it
 * and leaves applying the size to its caller.
 */
#include "campaign/CampaignPanel.h"

#include <string>

#include "campaign/Campaign.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "platform/ControlKit.h"
#include "platform/Toolkit.h"
#include "threats/LevelTable.h"

namespace bastiron {

using platform::Align;
using platform::Control;
using platform::ControlKind;
using platform::Face;
using platform::Font;
using platform::PixelsToTwips;
using platform::Rgb;

namespace {

// Indexed("ImRemainCity", 0) gives "ImRemainCity(0)".
std::string Indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

}  // namespace

void BuildCampaignControls(Game& g) {
  CampaignPanel& c = *g.campaign;
  Control& panel = *g.main.PicBriefPanel;
  Control& console = *g.main.PicStatusConsole;
  const platform::Color green = Rgb(0, 192, 0);

  // The tally's rows first, so the briefing's labels are drawn over them.
  c.LblRemainCity =
      AddLabel(panel, "LblRemainCity", 120, 2280, 15, 390, "Cities:", Face("Impact", 15.75, true), Rgb(255, 0, 0));
  // Like the row above, only 15 twips wide at first, so the caption stays hidden until the label
  // is widened.
  c.LblRemainMissile =
      AddLabel(panel, "LblRemainMissile", 120, 3000, 15, 390, "Missiles:", Face("Impact", 15.75, true), Rgb(255, 0, 0));
  for (int i = 0; i < 8; ++i) {
    c.ImRemainCity[i] = panel.Add<Control>(ControlKind::Image, Indexed("ImRemainCity", i));
    c.ImRemainCity[i]->Move(1560 + 600 * i, 2280, 495, 495);
  }
  // Loaded once and shared by all thirty images; if it cannot be loaded, they keep the plain 135
  // by 705 box set below.
  const platform::Picture missile = g.ws.GetMedia().LoadPicture(g.ws.DataPath(datafiles::MissileIcon()));
  for (int i = 0; i < 30; ++i) {
    Control* im = panel.Add<Control>(ControlKind::Image, Indexed("ImRemainMissile", i));
    // All thirty start hidden on the same spot; nothing here spreads them into a row.
    im->Move(1560, 2880, 135, 705);
    if (missile) {
      im->picture = missile;
      im->width = PixelsToTwips(missile->Width());
      im->height = PixelsToTwips(missile->Height());
    }
    im->visible = false;
    c.ImRemainMissile[i] = im;
  }
  const Font big = Face("Impact", 21.75, true);
  c.LblRemainTimes = AddLabel(panel, "LblX(4)", 1920, 3000, 375, 495, "X", big, green);
  c.LblRemainMissileCount = AddLabel(panel, "LblRemainMN", 2280, 3000, 615, 495, "0", big, green);
  c.LblBonusCityMsg =
      AddLabel(panel, "LblBonusCityMsg", 3120, 5040, 2175, 375, "+1 Bonus City!", Face("Impact", 14.25, true), green);
  for (Control* l : {c.LblRemainTimes, c.LblRemainMissileCount, c.LblBonusCityMsg}) {
    l->autoSize = true;
    l->visible = false;
  }

  c.LblAnyKey = AddLabel(panel, "LblAnyKey", 3120, 480, 3495, 390, "PRESS ANY KEY TO CLOSE",
                         Face("Impact", 15.75, true), Rgb(0, 0, 128));
  // The label must be opaque for its green backColor to show.
  c.LblAnyKey->transparent = false;
  c.LblAnyKey->backColor = Rgb(0, 128, 0);
  c.LblAnyKey->alignment = Align::Center;
  // The caption is a placeholder: Briefings writes LevelNum + 1 into it before making the label
  // visible.
  c.LblMissionNum = AddLabel(panel, "LblMissionNum", 8200, 2640, 1455, 495, "Mission 1", Face("Impact", 15.75), green);
  c.LblMissionNum->visible = false;
  c.LblBriefText =
      AddLabel(panel, "LblDescrip", 120, 4800, 9375, 1215, "", Face("Comic Sans MS", kBriefTextPoints), Rgb(0, 255, 0));
  c.LblBriefText->wordWrap = true;

  // The console's counters, placed in pixels of the console.
  const Font counter = Face("Courier New", 9.75, true);
  // The two columns meet: a right-aligned counter ends at pixel 40 + 73 = 113 and the left-aligned
  // digits start at 112, so a counter and the decoration behind it read as one number.
  auto consoleLabel = [&](const char* name, int x, int y, Align align) {
    Control* l = AddLabel(console, name, PixelsToTwips(x), PixelsToTwips(y), PixelsToTwips(73), PixelsToTwips(17), "",
                          counter, Rgb(0, 255, 0));
    l->alignment = align;
    return l;
  };
  c.LblTallyBonus = consoleLabel("LblStat1", 40, 200, Align::Right);
  c.LblTallyScore = consoleLabel("LblStat2", 40, 216, Align::Right);
  c.LblRandomDigits1 = consoleLabel("LblRand1", 112, 200, Align::Left);
  c.LblRandomDigits2 = consoleLabel("LblRand2", 112, 216, Align::Left);

  // Idle: both panels out of view.
  console.left = 15360;
  // The same place as kPanelOut. Briefings slides in by 100 and out by 40, and 9600 is a multiple
  // of both, so the panel stops exactly at 0 and again at -9600.
  panel.left = -9600;

  BuildScoreDialog(g);
}

double BriefTextPointsThatFit(Game& g) {
  const Control* label = g.campaign ? g.campaign->LblBriefText : nullptr;
  if (!label) return kBriefTextPoints;
  platform::TextCache text(g.ws.GetMedia());
  Font font = label->font;
  // Tries 9.75, then 9.0; 8.25 ends the loop and is returned below without being measured.
  // Multiples of 0.75 are exact in a double, so the comparison is reliable.
  for (double points = kBriefTextPointsNewLook; points > kBriefTextPoints; points -= 0.75) {
    font.size = points;
    bool fits = true;
    for (int level = 0; level < kLevels && fits; ++level) {
      const auto lines = platform::WrapText(text, font, BriefingText(level), label->PixelWidth(), false);
      // One briefing that is too tall rejects the size for all levels, and the remaining levels
      // are skipped.
      fits = static_cast<int>(lines.size()) * text.LineHeight(font) <= label->PixelHeight();
    }
    if (fits) return points;
  }
  return kBriefTextPoints;
}

}  // namespace bastiron
