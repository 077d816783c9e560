// The soak's checks catch what they are for: a fault planted into an otherwise sound
// campaign is reported, with the mission and frame where it happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/ConfigFile.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "tests/soak/CampaignDriver.h"
#include "threats/GroundImpacts.h"

namespace bastiron::soak {
namespace {

// Destroys what still stands, one site or city a call (the enemy at its best).
void StrikeSomething(Game& g) {
  GameState& s = g.state;
  for (int i = 0; i < 3; ++i)
    if (s.Missiles(i) != -1) {
      const Entity& site = s.Site(i)[s.SiteStyle];
      HitGround(g, site.X + 5, site.Y + 5);
      return;
    }
  for (const Entity& city : s.Cities)
    if (city.Frame != -1) {
      HitGround(g, city.X + 5, city.Y + 5);
      return;
    }
}

struct Planted {
  const char* name;
  // Called after every frame of mission 4 from its 50th frame on.
  std::function<void(Game&, long frame)> plant;
  const char* reported;  // a piece of the first report
};

TEST(SoakChecks, APlantedFaultIsReportedWhereItHappened) {
  const Planted cases[] = {
      {"score",
       [](Game& g, long f) {
         if (f == 50) g.state.Score += 7;
       },
       "score moved by 7"},
      {"phantom kill",
       [](Game& g, long f) {
         if (f == 50) g.state.Score += 30;
       },
       "score moved by 30"},
      {"launcher",
       [](Game& g, long f) {
         if (f == 50) g.state.MissilesL += 3;
       },
       "launcher 0 went from"},
      {"phantom crate",
       [](Game& g, long f) {
         if (f == 50) g.state.MissilesM += 5;
       },
       "launcher 1 went from"},
      {"slot",
       [](Game& g, long f) {
         if (f != 50) return;
         Entity& e = g.state.Entities[EntityKind::WreckB][1];
         e.Active = true;
         e.X = e.Y = 100;
       },
       "beyond its 1"},
      {"place",
       [](Game& g, long f) {
         if (f != 50) return;
         Entity& e = g.state.Entities[EntityKind::CityFire][0];
         e.Active = true;
         e.X = 500;
         e.Y = 460;
       },
       "kind 11 slot 0 out of place"},
      {"count",
       [](Game& g, long f) {
         if (f == 50) g.state.IcbmCount += 1;
       },
       "IcbmCount"},
      {"cities",
       [](Game& g, long f) {
         if (f == 50) g.state.CityCount -= 1;
       },
       "CityCount"},
      {"state",
       [](Game& g, long f) {
         if (f == 50) g.state.GamePlay = PlayState::SetUp;
       },
       "GamePlay moved from 1 to 0"},
      {"clock",
       [](Game& g, long f) {
         if (f < 50) return;
         g.state.LevelClock = 60;
         g.main.LblTimeLeft->caption = "60.0";
       },
       "level clock still reads"},
      {"cap",
       [](Game& g, long f) {
         if (f == 50) g.state.FrameInterval = 1;
       },
       "frame interval 1 with"},
      {"launches after the clock",
       [](Game& g, long) {
         auto& spawn = g.state.Spawns.NewIcbm;
         if (Val(g.main.LblTimeLeft->caption) <= 0 && !spawn.Enabled()) spawn.SetEnabled(true, g.ws.GetTickCount());
       },
       "NewIcbm spawn fell due after the level clock ran out"},
      {"endless",
       [](Game& g, long) {
         // Once the clock has run out, a fire that never burns down keeps the level going.
         if (Val(g.main.LblTimeLeft->caption) > 0) return;
         Entity& e = g.state.Entities[EntityKind::CityFire][0];
         e.Active = true;
         e.Frame = 0;
         e.X = g.state.Cities[0].X + 4;
         e.Y = 460;
       },
       "is not over"},
      {"board",
       [](Game& g, long f) {
         if (f == 50) {
           auto lines = DefaultConfigLines();
           lines[0] = "HELLO";
           std::ofstream out(ConfigFilePath(g), std::ios::binary | std::ios::trunc);
           for (const auto& l : lines) out << l << "\r\n";
         }
         if (f >= 50 && f % 5 == 0) StrikeSomething(g);
       },
       "header line reads 'HELLO'"},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignPlan plan;
    plan.seed = 21;
    plan.difficulty = 0;  // no bonus: a short game's score stays off the board
    plan.skip = true;
    plan.callsign = "Planter";
    plan.stopAtFirstViolation = true;
    plan.tamper = [&c](Game& g, int mission, long frame) {
      if (mission == 4 && frame >= 50) c.plant(g, frame);
    };
    const CampaignResult r = PlayCampaign(plan);
    ASSERT_EQ(r.violations.size(), 1u);
    const Violation& v = r.violations[0];
    EXPECT_NE(v.what.find(c.reported), std::string::npos) << Describe(v);
    EXPECT_EQ(v.seed, 21u);
    if (std::string(c.name) != "board") {
      EXPECT_EQ(v.level, 4) << Describe(v);
      EXPECT_GE(v.frame, 50) << Describe(v);
    }
  }
}

}  // namespace
}  // namespace bastiron::soak
