// The two looks of the field. The classic look draws exactly the frames the game always drew;
// the new look draws other pictures from the same state, and a level played in it moves
// every rule (hits, timing, random draws) exactly as in the classic look.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "campaign/Campaign.h"
#include "core/ColourVision.h"
#include "core/DataFiles.h"
#include "core/PlayField.h"
#include "platform/Toolkit.h"
#include "scenarios/Gunner.h"
#include "scenarios/LevelHarness.h"
#include "shell/Menus.h"
#include "shell/Replay.h"
#include "support/TestGame.h"
#include "support/TextContrast.h"
#include "threats/LevelTable.h"
#include "world/FrameLoop.h"
#include "world/Renderer.h"

namespace bastiron {
namespace {

using testing::TestGame;

std::uint64_t Digest(const platform::Surface& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint32_t p : s.Pixels()) {
    h ^= p & 0xFFFFFFu;
    h *= 1099511628211ull;
  }
  return h;
}

// A busy field on mission 12's sky: every kind the renderer draws, a city burning, two
// cities and a site lost, explosions at every frame of their life.
void BusyField(TestGame& t) {
  GameState& s = t.state();
  auto& field = t.game.PicMain().canvas;
  field.Resize(969, 505);
  if (auto sky = t.ws.GetMedia().LoadPicture(t.ws.DataPath(datafiles::Backdrop(12))))
    platform::BlendBlit(field, 0, 0, *sky, 0, 0, sky->Width(), sky->Height());
  CaptureBackground(t.game);
  testing::ArmField(t);
  s.TrailColor = ColorLong(255, 40, 40);
  for (int i = 0; i < 30; ++i) {
    Entity& m = s.Entities[EntityKind::Icbm][i];
    m.Active = true;
    m.X = 31 * i + 7;
    m.Y = 0;
    m.W = 31 * i + 40 - (i % 7) * 12;
    m.H = 90 + 11 * i;
  }
  for (int i = 0; i < 24; ++i) {
    Entity& b = s.Entities[EntityKind::SamBlast][i];
    b.Active = true;
    b.X = 38 * i + 4;
    b.Y = 120 + (i % 4) * 70;
    b.Frame = i;
    b.FrameDelay = 1000;  // each stays on its frame
  }
  for (int i = 0; i < 6; ++i) {
    Entity& sam = s.Entities[EntityKind::Sam][i];
    sam.Active = true;
    sam.X = 150 * i + 20;
    sam.Y = 380;
    sam.W = 28;
    sam.H = 70;
    sam.PicX[0] = 29;
    sam.MaskY[0] = 70;
    sam.TargetX = 150 * i + 60;
    sam.TargetY = 240;
  }
  for (int i = 1; i < 6; ++i) {
    Entity& bomb = s.Entities[EntityKind::Bomb][i];
    bomb.Active = true;
    bomb.X = 160 * i;
    bomb.Y = 330;
  }
  Entity& plane = s.Entities[EntityKind::Aircraft][4];
  plane.Active = true;
  plane.X = 300;
  plane.Y = 60;
  Entity& crate = s.Entities[EntityKind::Crate][2];
  crate.Active = true;
  crate.X = 520;
  crate.Y = 250;
  Entity& blast = s.Entities[EntityKind::BombBlast][3];
  blast.Active = true;
  blast.X = 700;
  blast.Y = 300;
  s.Cities[2].Active = false;
  Entity& fire = s.Entities[EntityKind::CityFire][2];
  fire.Active = true;
  fire.X = s.Cities[2].X + 4;
  fire.Frame = 5;
  s.Cities[5].Active = false;
  s.Site(2)[0].Active = false;
}

// Three frames of the busy field, as the player would see the last one.
std::uint64_t DrawBusyField(bool classic) {
  TestGame t;
  t.game.look.classic = classic;
  BusyField(t);
  for (int i = 0; i < 3; ++i) ShowFrame(t.game);
  return Digest(t.game.PicMain().canvas);
}

TEST(Look, TheClassicLookDrawsTheFieldAsTheGameAlwaysHas) {
  // The digest of the frame before the new look was drawn at all. The Windows program reads the
  // level's JPEG backdrop with SDL2_image's own decoder (stb_image), whose rounding differs from
  // libjpeg's here and there by a level: its frame is pinned as that build first drew it.
#ifdef _WIN32
  EXPECT_EQ(DrawBusyField(true), 0xf4524de45dbaeacdull);
#else
  EXPECT_EQ(DrawBusyField(true), 0x374e64898b1b0b02ull);
#endif
  EXPECT_NE(DrawBusyField(false), DrawBusyField(true));
}

TEST(Look, ALevelPlaysTheSameInEitherLook) {
  for (int mission : {4, 21}) {
    std::string result[2];
    for (bool classic : {true, false}) {
      TestGame t;
      t.game.look.classic = classic;
      t.game.random.Seed(4000 + mission);
      testing::SetUpMission(t, mission);
      testing::OpenField(t);
      testing::ArmField(t, 20);
      t.backend.quitAfterTick = 10 * 60 * 1000;
      testing::Gunner gunner(t);
      testing::PlayUntil(t, [&](int frame) {
        gunner.AfterFrame(frame);
        return frame >= 400;
      });
      EXPECT_GT(gunner.shots, 10) << "mission " << mission;
      const platform::JournalResult end = SessionResult(t.game);
      result[classic] = std::to_string(end.score) + " " + std::to_string(end.mission) + " " +
                        std::to_string(end.checksum) + " shots " + std::to_string(gunner.shots);
    }
    EXPECT_EQ(result[0], result[1]) << "mission " << mission;
  }
}

using testing::ContrastRatio;

// A level's sky in the field, captured as the clean background, nothing else on it.
void OpenSky(TestGame& t, int level) {
  auto& field = t.game.PicMain().canvas;
  field.Resize(969, 505);
  auto sky = t.ws.GetMedia().LoadPicture(t.ws.DataPath(datafiles::Backdrop(level + 1)));
  ASSERT_TRUE(sky);
  platform::BlendBlit(field, 0, 0, *sky, 0, 0, sky->Width(), sky->Height());
  CaptureBackground(t.game);
  ResetSprites(t.game);
}

// In the new look every enemy missile's head (its centre pixel) stands at least 3:1 from the
// pixels three away from it, in the level's trail colour on the level's sky, all over the sky,
// as every player sees it, with or without red or green cones.
TEST(NewLook, EveryHeadStandsOutFromItsTrailAndTheSky) {
  TestGame t;
  std::string weak;
  for (int level = 0; level < kLevels; ++level) {
    OpenSky(t, level);
    GameState& s = t.state();
    const LevelRow& row = LevelTableRow(level);
    s.TrailColor = ColorLong(row.red, row.green, row.blue);
    for (int batch = 0; batch < 4; ++batch) {
      for (int i = 0; i < 30; ++i) {
        Entity& m = s.Entities[EntityKind::Icbm][i];
        m.Active = true;
        m.W = 20 + 31 * i + 7 * batch;
        m.H = 30 + ((i * 7 + batch * 11) % 14) * 30;
        m.X = m.W - 60 + 15 * (i % 9);
        m.Y = std::max(0, m.H - 200);
      }
      DrawFrame(t.game);
      const auto& field = t.game.PicMain().canvas;
      for (const Entity& m : s.Entities[EntityKind::Icbm]) {
        const std::uint32_t core = field.Pixel(m.W, m.H);
        for (auto [dx, dy] : {std::pair{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}})
          for (Vision vision : kVisions)
            if (ContrastRatio(SeenAs(core & 0xFFFFFFu, vision),
                              SeenAs(field.Pixel(m.W + dx, m.H + dy) & 0xFFFFFFu, vision)) < 3)
              weak += " level " + std::to_string(level + 1) + " head (" + std::to_string(m.W) + ", " +
                      std::to_string(m.H) + ") vision " + std::to_string(static_cast<int>(vision)) + ";";
      }
    }
    for (Entity& m : s.Entities[EntityKind::Icbm]) m.Active = false;
  }
  EXPECT_TRUE(weak.empty()) << weak;
}

// Colour-blind friendly, the aim marker stands plainly apart from the level's trails for every
// player, with or without red or green cones, on every level; the usual marker does not.
TEST(ColourBlindFriendly, TheAimMarkerStandsApartFromEveryLevelsTrails) {
  std::string weak[2];
  for (bool friendly : {false, true}) {
    TestGame t;
    SetLook(t.game, Look{.colourBlind = friendly});
    GameState& s = t.state();
    for (int level = 0; level < kLevels; ++level) {
      OpenSky(t, level);
      const LevelRow& row = LevelTableRow(level);
      s.TrailColor = ColorLong(row.red, row.green, row.blue);
      Entity& sam = s.Entities[EntityKind::Sam][0];
      sam.Active = true;
      sam.X = 100;
      sam.Y = 450;
      sam.W = 28;
      sam.H = 70;
      sam.TargetX = 600;
      sam.TargetY = 150;
      DrawFrame(t.game);
      // The reticle's right-hand tick, drawn wholly in the marker's colour.
      const std::uint32_t tick = t.game.PicMain().canvas.Pixel(sam.TargetX + 11, sam.TargetY) & 0xFFFFFFu;
      const std::uint32_t trail = platform::Rgb(row.red, row.green, row.blue);
      if (WorstApart(tick, trail) < 150)
        weak[friendly] += " level " + std::to_string(level + 1) + " (" + std::to_string(WorstApart(tick, trail)) + ")";
      sam.Active = false;
    }
  }
  EXPECT_FALSE(weak[0].empty()) << "the usual marker stands apart from every level's trails after all";
  EXPECT_TRUE(weak[1].empty()) << "levels whose friendly marker is hard to tell from the trails:" << weak[1];
}

// In the new look the edge of every aircraft on every sky it flies, and of every crate on every
// sky that drops one, stands at least 3:1 from the sky just beyond it: each outline pixel against
// the pixel past it, looking out from the shape. The places cover the band the aircraft fly in
// (tops 51 to 250) and the crates' field, shifted a little on every sky so that stars, clouds,
// planets and the sun's glare all come beside some edge.
TEST(NewLook, AircraftAndCratesHaveAnEdgeOnEverySky) {
  TestGame t;
  std::string weak;
  double lowest = 21;
  int places = 0;
  long pairs = 0, under = 0;
  for (int level = 0; level < kLevels; ++level) {
    const LevelRow& row = LevelTableRow(level);
    struct Sprite {
      EntityKind kind;
      int slot;
      Facing facing;
    };
    std::vector<Sprite> sprites;
    for (int type = row.bTypeMin; type >= 0 && type <= row.bTypeMax; ++type)
      for (Facing f : {Facing::Right, Facing::Left}) sprites.push_back({EntityKind::Aircraft, type, f});
    for (int type = row.bonusTypeMin; type >= 0 && type <= row.bonusTypeMax; ++type)
      sprites.push_back({EntityKind::Crate, type, Facing::Right});
    if (sprites.empty()) continue;
    OpenSky(t, level);
    GameState& s = t.state();
    for (const Sprite& sp : sprites) {
      const bool crate = sp.kind == EntityKind::Crate;
      for (int top = (crate ? 50 : 51) + level % 5 * 7; top <= (crate ? 370 : 250); top += 33)
        for (int left = 5 + level * 13 % 40; left < kFieldWidth - 30; left += 61) {
          Entity& e = s.Entities[sp.kind][sp.slot];
          e.Active = true;
          e.SetFacing(sp.facing);
          e.X = left;
          e.Y = top;
          DrawFrame(t.game);
          e.Active = false;
          ++places;
          const platform::Surface& sheet =
              crate ? t.game.sprites.CrateLook
                    : t.game.sprites.BomberLook[static_cast<std::size_t>(2 * sp.slot + (sp.facing == Facing::Left))];
          auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < e.W && y < e.H &&
                   (sheet.Pixel(e.MaskX[0] + x, e.MaskY[0] + y) & 0xFFFFFF) == 0;
          };
          auto outline = [&](int x, int y) {
            return !solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1));
          };
          const auto& field = t.game.PicMain().canvas;
          int low = 0;
          for (int y = -1; y <= e.H; ++y)
            for (int x = -1; x <= e.W; ++x) {
              if (!outline(x, y)) continue;
              for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (!solid(x - dx, y - dy) || solid(x + dx, y + dy) || outline(x + dx, y + dy)) continue;
                const int fx = e.X + x, fy = e.Y + y;
                if (std::min(fx, fx + dx) < 0 || std::max(fx, fx + dx) >= kFieldWidth) continue;  // off the field
                ++pairs;
                const double c = ContrastRatio(field.Pixel(fx, fy), field.Pixel(fx + dx, fy + dy));
                lowest = std::min(lowest, c);
                low += c < 3;
              }
            }
          under += low;
          if (low > 0)
            weak += " level " + std::to_string(level + 1) + (crate ? " crate " : " aircraft ") +
                    std::to_string(sp.slot) + " at (" + std::to_string(left) + ", " + std::to_string(top) +
                    "): " + std::to_string(low) + " under 3:1;";
        }
    }
  }
  EXPECT_TRUE(weak.empty()) << weak;
  std::printf("edges: %d places, %ld of %ld pairs under 3:1, the lowest %.2f:1\n", places, under, pairs, lowest);
}

// A city or a launcher site lost leaves a ruin that reads on the ground of every sky: a good part
// of the place where it stood (its foot, where the ruin lies) stands 3:1 from the bare ground
// there, in the new look; the classic look leaves the ground bare.
TEST(NewLook, ALostCityOrSiteLeavesARuinOnEverySky) {
  std::string weak;
  int least[2] = {100, 100};  // a city's, a site's
  for (bool classic : {false, true}) {
    TestGame t;
    t.game.look.classic = classic;
    for (int level = 0; level < kLevels; ++level) {
      OpenSky(t, level);
      GameState& s = t.state();
      testing::ArmField(t);
      s.Cities[3].Active = false;
      s.Site(1)[0].Active = false;
      DrawFrame(t.game);
      const auto& field = t.game.PicMain().canvas;
      const auto& bare = t.game.sprites.CleanScreen;
      struct Place {
        const char* what;
        int x, w;
      };
      for (const Place& p : {Place{"city", s.Cities[3].X - 3, 39}, Place{"site", s.Site(1)[0].X - 3, 47}}) {
        int standing = 0, all = 0;
        for (int y = kFieldHeight - 14; y < kFieldHeight; ++y)
          for (int x = p.x; x < p.x + p.w; ++x, ++all)
            standing += ContrastRatio(field.Pixel(x, y), bare.Pixel(x, y)) >= 3;
        const int share = standing * 100 / all;
        if (!classic) least[p.what[0] == 's'] = std::min(least[p.what[0] == 's'], share);
        if (classic ? share > 0 : share < 25)
          weak += std::string(classic ? " classic" : " new") + " level " + std::to_string(level + 1) + " " + p.what +
                  ": " + std::to_string(share) + "% stands out;";
      }
    }
  }
  EXPECT_TRUE(weak.empty()) << weak;
  std::printf("ruins: at least %d%% (a city) and %d%% (a site) of the foot stands 3:1 from the ground\n", least[0],
              least[1]);
}

// Every text of the play screen stands 4.5:1 from what lies right beside its letters in the new
// look, whatever colour the design gives it, while in the classic look some do not.
TEST(NewLook, EveryTextOfThePlayScreenStandsOut) {
  for (bool classic : {true, false}) {
    TestGame t;
    SetLook(t.game, Look{.classic = classic});
    GameState& s = t.state();
    testing::SetUpMission(t, 4);
    int frames = 0;
    t.game.afterFrame = [&] {
      if (++frames >= 40) s.GamePlay = PlayState::Sequence;
    };
    t.game.ws.RunToEnd(OpenScreen(t.game));
    std::string weak;
    for (const testing::TextRim& rim : testing::MeasureScreen(t.ws))
      if (rim.clear < rim.pixels)
        weak += " " + rim.what + " " + std::to_string(rim.clear) + "/" + std::to_string(rim.pixels) + ";";
    if (classic)
      EXPECT_NE(weak.find("LblFPS"), std::string::npos)
          << "the classic look's frame-rate text reads 4.5:1 after all" << weak;
    else
      EXPECT_TRUE(weak.empty()) << "texts with pixels beside their letters under 4.5:1:" << weak;
  }
}

}  // namespace
}  // namespace bastiron
