// The tally after a won mission: the standing cities and the missiles left are shown
// as rows of icons while the bonus counter runs up on the console, the bonus is poured
// into the score point by point, and the score may earn a reserve city. After the last
// mission the tally ends the campaign with the completion award.
#include <cmath>
#include <cstdio>

#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/Sound.h"

namespace bastiron {

using platform::Control;

namespace {

constexpr int kConsoleOut = 15360;  // twips: the console waits to the right of the screen
constexpr int kConsoleIn = 9920;
constexpr int kRowStart = 1560;  // twips: left edge of the first icon of a row
constexpr int kCaptionIdleWidth = 15;
constexpr int kLastMission = 21;

// Random digits behind a counter.
std::string RandomDigits(Game& g) {
  return TallyDecoration(static_cast<int>(std::floor(static_cast<double>(g.random.Next()) * 9999998.0 + 1.0)));
}

}  // namespace

std::string TallyDecoration(int n) {
  std::string digits = std::to_string(n);
  digits.resize(7, '0');
  return "." + digits;
}

namespace {

// One tally's run: the game, and the two counters of the console (the bonus not yet added,
// and the score it is added to).
struct TallyRun {
  Game& g;
  double bonus = 0;
  double scoreCounter = 0;
  bool paid = false;  // the training missions pay nothing

  // Shows the counters' values.
  void ShowCounters() {
    g.campaign->LblTallyBonus->caption = NumText(bonus);
    g.campaign->LblTallyScore->caption = NumText(scoreCounter);
  }
  // The screen shows the step; pending events are served.
  platform::Sequence<> Handle() { return g.ws.HandleEvents(); }
};

// The console slides in from the right with its counters.
platform::Sequence<> ConsoleSlidesIn(TallyRun& t) {
  auto& c = *t.g.campaign;
  Control& console = *t.g.main.PicStatusConsole;
  c.LblRemainCity->width = kCaptionIdleWidth;
  c.LblRemainMissile->width = kCaptionIdleWidth;
  c.LblTallyBonus->visible = true;
  t.ShowCounters();
  c.LblRandomDigits1->caption = c.LblRandomDigits2->caption = ".00000000";
  PlayEffect(t.g, datafiles::TallyPanelOpens());
  while (console.left >= kConsoleIn + 40) {
    console.left -= 40;
    co_await t.Handle();
    co_await t.g.ws.SleepFor(1);
  }
}

// Unveils the row captions, then blinks them; they end visible.
platform::Sequence<> UnveilRowCaptions(TallyRun& t) {
  auto& c = *t.g.campaign;
  auto& ws = t.g.ws;
  while (c.LblRemainMissile->width <= 1335) {
    c.LblRemainCity->width += 30;
    c.LblRemainMissile->width += 30;
    co_await ws.SleepFor(20);
    co_await t.Handle();
  }
  for (int pass = 0; pass < 6; ++pass) {
    if (c.LblRemainCity->visible) {
      c.LblRemainCity->visible = c.LblRemainMissile->visible = false;
      co_await ws.SleepFor(150);
    } else {
      c.LblRemainCity->visible = c.LblRemainMissile->visible = true;
      co_await ws.SleepFor(300);
      PlayEffect(t.g, datafiles::TallyFigures());
    }
    co_await t.Handle();
  }
}

// The standing cities, side by side.
platform::Sequence<> CountCities(TallyRun& t) {
  auto& s = t.g.state;
  auto& c = *t.g.campaign;
  auto& ws = t.g.ws;
  int x = kRowStart;
  for (int i = 0; i < 8; ++i) {
    const Entity& city = s.Cities[i];
    if (city.Ruined()) continue;
    Control& icon = *c.ImRemainCity[i];
    icon.picture = t.g.ws.GetMedia().LoadPicture(ws.DataPath(datafiles::CityPicture(city.CityPicture() + 1)));
    icon.left = x;
    icon.visible = true;
    x += 600;
    if (t.paid) t.bonus += 100;
    t.ShowCounters();
    PlayEffect(t.g, datafiles::TallyItemCounted());
    co_await t.Handle();
    co_await ws.SleepFor(200);
  }
}

// The missiles left: one icon each up to 29, else one icon, "X" and the count.
platform::Sequence<> CountMissiles(TallyRun& t) {
  auto& s = t.g.state;
  auto& c = *t.g.campaign;
  auto& ws = t.g.ws;
  const bool unlimitedMissiles = s.Cheat && s.CheatLevel == -1;  // the level select alone is no such cheat
  if (unlimitedMissiles) co_return;
  for (int i = 0; i < 3; ++i)
    if (s.SiteLost(i)) s.Missiles(i) = 0;
  c.LblRemainMissileCount->caption = "0";
  const int total = s.MissilesL + s.MissilesM + s.MissilesR;
  int x = kRowStart;
  if (total <= 29) {
    for (int k = 0; k < total; ++k) {
      Control& icon = *c.ImRemainMissile[k];
      icon.left = x;
      icon.visible = true;
      if (t.paid) t.bonus += 20;
      t.ShowCounters();
      x += c.ImRemainMissile[0]->width;
      PlayEffect(t.g, datafiles::TallyItemCounted());
      co_await t.Handle();
      co_await ws.SleepFor(50);
    }
  } else {
    c.ImRemainMissile[0]->left = kRowStart;
    c.ImRemainMissile[0]->visible = true;
    c.LblRemainTimes->visible = true;
    c.LblRemainMissileCount->visible = true;
    for (int k = 0; k < total; ++k) {
      c.LblRemainMissileCount->caption = std::to_string(k + 1);
      if (t.paid) t.bonus += 20;
      t.ShowCounters();
      PlayEffect(t.g, datafiles::TallyItemCounted());
      co_await t.Handle();
      co_await ws.SleepFor(50);
    }
  }
}

// Pours the bonus into the score, one point a pass.
platform::Sequence<> PourBonus(TallyRun& t) {
  auto& c = *t.g.campaign;
  while (t.bonus > 0) {
    t.bonus -= 1;
    t.scoreCounter += 1;
    t.ShowCounters();
    c.LblRandomDigits1->caption = RandomDigits(t.g);
    c.LblRandomDigits2->caption = RandomDigits(t.g);
    PlayEffect(t.g, datafiles::TallyFigures());
    co_await t.Handle();
  }
  c.LblRandomDigits1->caption = c.LblRandomDigits2->caption = ".0000000";
  c.LblTallyBonus->caption = "0";
  t.g.state.Score = static_cast<float>(t.scoreCounter);
  co_await t.Handle();
  co_await t.g.ws.SleepFor(2000);
}

// At most one reserve city a tally: the highest threshold the score has reached, from
// 100 extra-city steps down to the next one due.
platform::Sequence<> AwardReserveCity(TallyRun& t) {
  auto& s = t.g.state;
  if (s.CityScoreStep <= 0) co_return;
  const float lowest = s.NextCityScore;
  for (float threshold = 100 * s.CityScoreStep; threshold >= lowest; threshold -= s.CityScoreStep) {
    if (s.Score < threshold) continue;
    s.ReserveCities += 1;
    s.NextCityScore += s.CityScoreStep;
    t.g.campaign->LblBonusCityMsg->visible = true;
    PlayEffect(t.g, datafiles::BonusCity());
    co_await t.Handle();
    co_await t.g.ws.SleepFor(1500);
    break;
  }
}

// Both panels slide out of view and the rows go back to their idle state.
platform::Sequence<> PanelsSlideOut(TallyRun& t) {
  auto& c = *t.g.campaign;
  auto& ws = t.g.ws;
  Control& panel = *t.g.main.PicBriefPanel;
  Control& console = *t.g.main.PicStatusConsole;
  PlayEffect(t.g, datafiles::TallyPanelCloses());
  for (;;) {
    co_await ws.SleepFor(0);
    co_await t.Handle();
    if (panel.left <= kPanelOut && console.left >= kConsoleOut - 120) break;
    if (panel.left > kPanelOut) panel.left -= 40;
    if (console.left < kConsoleOut) console.left += 40;
  }

  c.LblRemainCity->width = kCaptionIdleWidth;
  c.LblRemainMissile->width = kCaptionIdleWidth;
  for (Control* icon : c.ImRemainMissile) icon->visible = false;
  for (Control* icon : c.ImRemainCity) icon->picture = nullptr;
  c.LblRemainTimes->visible = false;
  c.LblRemainMissileCount->visible = false;
  c.LblBonusCityMsg->visible = false;
  co_await t.Handle();
  co_await ws.SleepFor(1000);
}

}  // namespace

platform::Sequence<bool> RunTally(Game& g) {
  auto& s = g.state;
  TallyRun t{g, 0, s.Score, s.LevelNum > 3};
  co_await ConsoleSlidesIn(t);
  co_await UnveilRowCaptions(t);
  co_await CountCities(t);
  co_await CountMissiles(t);
  co_await g.ws.SleepFor(1000);
  co_await PourBonus(t);
  co_await AwardReserveCity(t);
  co_await PanelsSlideOut(t);

  if (s.LevelNum == kLastMission) {
    co_await g.ws.Ask("10000 points added for completing Bastiron", platform::MsgBoxStyle::Information,
                      "Award of EXCELLENCE!... and freakyness");
    s.AddScore(10000);
    s.LevelNum = 100;
    co_await EndSeq(g);
    co_return true;
  }
  co_return false;
}

}  // namespace bastiron
