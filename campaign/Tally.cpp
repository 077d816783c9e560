// The tally after a won mission: the standing cities and the missiles left are shown
// as rows of icons while the bonus counter runs up on the console, the bonus is poured
// into the score point by point, and the score may earn a reserve city. After the last
// mission the tally ends the campaign with the completion award.
#include <cmath>
#include <cstdio>

#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "shell/Game.h"
#include "shell/Sound.h"
#include "world/Numbers.h"

namespace bastiron {

using platform::Control;

namespace {

constexpr int kConsoleOut = 15360;  // twips: the console waits to the right of the screen
constexpr int kConsoleIn = 9920;
constexpr int kPanelOut = -9600;
constexpr int kRowStart = 1560;     // twips: left edge of the first icon of a row
constexpr int kCaptionIdleWidth = 15;
constexpr int kLastMission = 21;

// Random digits behind a counter.
std::string RandomDigits(Game& g) {
  return TallyDecoration(static_cast<int>(std::floor(static_cast<double>(g.ws.Rnd()) * 9999998.0 + 1.0)));
}

}  // namespace

std::string TallyDecoration(int n) {
  std::string digits = std::to_string(n);
  digits.resize(7, '0');
  return "." + digits;
}

bool RunTally(Game& g) {
  auto& s = g.state;
  auto& c = *g.campaign;
  auto& ws = g.ws;
  Control& panel = *g.main.PicRemainCM;
  Control& console = *g.main.PicStat;
  auto handle = [&ws] {
    ws.DoEvents();
  };

  // The two counters: the bonus not yet added, and the score it is added to.
  double bonus = 0;
  double scoreCounter = s.Score;
  auto showCounters = [&] {
    c.LblStat1->caption = NumText(bonus);
    c.LblStat2->caption = NumText(scoreCounter);
  };
  const bool paid = s.LevelNum > 3;  // the training missions pay nothing

  c.LblRemainCity->width = kCaptionIdleWidth;
  c.LblRemainMissile->width = kCaptionIdleWidth;
  c.LblStat1->visible = true;
  showCounters();
  c.LblRand1->caption = c.LblRand2->caption = ".00000000";
  PlayEffect(g, "\\sound\\other\\rslidero.wav");
  while (console.left >= kConsoleIn + 40) {
    console.left -= 40;
    handle();
    ws.Sleep(1);
  }

  // Unveil the row captions, then blink them; they end visible.
  while (c.LblRemainMissile->width <= 1335) {
    c.LblRemainCity->width += 30;
    c.LblRemainMissile->width += 30;
    ws.Sleep(20);
    handle();
  }
  for (int pass = 0; pass < 6; ++pass) {
    if (c.LblRemainCity->visible) {
      c.LblRemainCity->visible = c.LblRemainMissile->visible = false;
      ws.Sleep(150);
    } else {
      c.LblRemainCity->visible = c.LblRemainMissile->visible = true;
      ws.Sleep(300);
      PlayEffect(g, "\\sound\\other\\score.wav");
    }
    handle();
  }

  // The standing cities, side by side.
  int x = kRowStart;
  for (int i = 0; i < 8; ++i) {
    const Entity& city = s.Cities[i];
    if (city.Frame == -1) continue;
    Control& icon = *c.ImRemainCity[i];
    icon.picture = g.ws.GetMedia().LoadPicture(
        ws.DataPath("\\graphics\\cities\\city" + std::to_string(city.Frame + 1) + ".gif"));
    icon.left = x;
    icon.visible = true;
    x += 600;
    if (paid) bonus += 100;
    showCounters();
    PlayEffect(g, "\\sound\\other\\over.wav");
    handle();
    ws.Sleep(200);
  }

  // The missiles left: one icon each up to 29, else one icon, "X" and the count.
  const bool unlimitedMissiles = s.Cheat == -1 && s.CheatLevel == -1;  // the level select alone is no such cheat
  if (!unlimitedMissiles) {
    for (int i = 0; i < 3; ++i)
      if (s.Missiles(i) == -1) s.Missiles(i) = 0;
    c.LblRemainMN->caption = "0";
    const int total = s.MissilesL + s.MissilesM + s.MissilesR;
    x = kRowStart;
    if (total <= 29) {
      for (int k = 0; k < total; ++k) {
        Control& icon = *c.ImRemainMissile[k];
        icon.left = x;
        icon.visible = true;
        if (paid) bonus += 20;
        showCounters();
        x += c.ImRemainMissile[0]->width;
        PlayEffect(g, "\\sound\\other\\over.wav");
        handle();
        ws.Sleep(50);
      }
    } else {
      c.ImRemainMissile[0]->left = kRowStart;
      c.ImRemainMissile[0]->visible = true;
      c.LblX4->visible = true;
      c.LblRemainMN->visible = true;
      for (int k = 0; k < total; ++k) {
        c.LblRemainMN->caption = std::to_string(k + 1);
        if (paid) bonus += 20;
        showCounters();
        PlayEffect(g, "\\sound\\other\\over.wav");
        handle();
        ws.Sleep(50);
      }
    }
  }
  ws.Sleep(1000);

  // Pour the bonus into the score, one point a pass.
  while (bonus > 0) {
    bonus -= 1;
    scoreCounter += 1;
    showCounters();
    c.LblRand1->caption = RandomDigits(g);
    c.LblRand2->caption = RandomDigits(g);
    PlayEffect(g, "\\sound\\other\\score.wav");
    handle();
  }
  c.LblRand1->caption = c.LblRand2->caption = ".0000000";
  c.LblStat1->caption = "0";
  s.Score = static_cast<float>(scoreCounter);
  handle();
  ws.Sleep(2000);

  // At most one reserve city a tally: the highest threshold the score has reached, from
  // 100 extra-city steps down to the next one due.
  if (s.ExtraCity > 0) {
    const float lowest = s.MinRCNum;
    for (float t = 100 * s.ExtraCity; t >= lowest; t -= s.ExtraCity) {
      if (s.Score < t) continue;
      s.ReserveCities += 1;
      s.MinRCNum += s.ExtraCity;
      c.LblBonusCityMsg->visible = true;
      PlayEffect(g, "\\sound\\other\\city.wav");
      handle();
      ws.Sleep(1500);
      break;
    }
  }

  PlayEffect(g, "\\sound\\other\\RSliderC.wav");
  for (;;) {
    ws.Sleep(0);
    handle();
    if (panel.left <= kPanelOut && console.left >= kConsoleOut - 120) break;
    if (panel.left > kPanelOut) panel.left -= 40;
    if (console.left < kConsoleOut) console.left += 40;
  }

  c.LblRemainCity->width = kCaptionIdleWidth;
  c.LblRemainMissile->width = kCaptionIdleWidth;
  for (Control* icon : c.ImRemainMissile) icon->visible = false;
  for (Control* icon : c.ImRemainCity) icon->picture = nullptr;
  c.LblX4->visible = false;
  c.LblRemainMN->visible = false;
  c.LblBonusCityMsg->visible = false;
  handle();
  ws.Sleep(1000);

  if (s.LevelNum == kLastMission) {
    ws.MsgBox("10000 points added for completing Bastiron", platform::MsgBoxStyle::Information,
              "Award of EXCELLENCE!... and freakyness");
    s.Score += 10000;
    s.LevelNum = 100;
    EndSeq(g);
    return true;
  }
  return false;
}

}  // namespace bastiron
