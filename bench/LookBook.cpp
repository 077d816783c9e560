// The look book: screenshots of the game in play, made headless from scripted levels, so that a
// reviewer compares one look with another side by side (bench/lookbook.sh lays them out on a
// contact sheet). Each level opens as a player meets it (the mission's sky, the sites and cities
// standing, the panel and the countdown), then the scripted gunner of the scenario tests plays.
//
//   bastiron_lookbook OUTDIR [--classic-look] [--colour-blind]
//
// writes OUTDIR/mission-NN.png (missions 1, 4, 8, 12, 16, 21 in play), chain.png (the frame of
// mission 21 with the most explosions), city-hit.png, city-lost.png, site-hit.png and
// site-lost.png (mission 4 left to fall), aircraft-NN.png (the first aircraft well inside the
// field on missions 8 and 12, the gunner playing), cursor.png (the play cursor over a young
// explosion on mission 12's bright sky, and a four-times enlargement of it beside).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "campaign/Campaign.h"
#include "core/DataFiles.h"
#include "core/Look.h"
#include "platform/CursorFile.h"
#include "platform/PngWriter.h"
#include "shell/Menus.h"
#include "tests/scenarios/Gunner.h"
#include "tests/scenarios/LevelHarness.h"
#include "threats/LevelTable.h"

namespace {

using namespace bastiron;
using platform::Surface;

constexpr int kFieldLeft = 24, kFieldTop = 125;  // the play field's place on the screen

struct Book {
  std::filesystem::path out;
  Look look;
};

// A fresh game at the start of mission `mission` (1 to 21), the field opened as the campaign opens
// it. The opening's countdown starts play: `stop` is asked after every frame (its number from 1)
// and ends the level's loop when it answers true.
using Stop = std::function<bool(testing::TestGame&, int frame)>;
void PlayMission(const Book& book, int mission, std::uint32_t seed, const Stop& stop) {
  auto t = std::make_unique<testing::TestGame>();
  testing::StaleScreenSink() = [](const std::string& report) {
    std::fprintf(stderr, "stale screen: %s\n", report.c_str());
  };
  SetLook(t->game, book.look);
  t->game.random.Seed(seed);
  GameState& s = t->state();
  s.ControlMode = ControlMode::Option::KeysAndMouse;
  s.KeyLeft = "A";
  s.KeyMiddle = "S";
  s.KeyRight = "D";
  testing::SetUpMission(*t, mission);
  int frames = 0;
  testing::TestGame& game = *t;
  t->game.afterFrame = [&] {
    ++frames;
    if (stop(game, frames) || s.GamePlay == PlayState::AllClear) s.GamePlay = PlayState::Sequence;
  };
  t->game.ws.RunToEnd(OpenScreen(t->game));
}

Surface Screen(testing::TestGame& t) {
  Surface screen;
  t.ws.Compose(screen);
  return screen;
}

void Save(const Book& book, const Surface& screen, const std::string& name) {
  const std::string path = (book.out / name).string();
  if (!platform::SavePng(screen, path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

int Count(const GameState& s, EntityKind kind) {
  int n = 0;
  for (const Entity& e : s.Entities[kind]) n += e.Active;
  return n;
}

// A mission played by the gunner: the screen after `frames` frames; for mission 21 also the
// busiest frame of the first 600 (most explosions, then most missiles).
void Mission(const Book& book, int mission, int frames) {
  std::unique_ptr<testing::Gunner> gunner;
  Surface busiest;
  int best = -1;
  char name[32];
  std::snprintf(name, sizeof name, "mission-%02d.png", mission);
  PlayMission(book, mission, 1000 + mission, [&](testing::TestGame& t, int frame) {
    if (!gunner) gunner = std::make_unique<testing::Gunner>(t);
    gunner->AfterFrame(frame);
    if (mission == 21) {
      const int busy = 100 * Count(t.state(), EntityKind::SamBlast) + Count(t.state(), EntityKind::Icbm);
      if (busy > best) {
        best = busy;
        busiest = Screen(t);
      }
    }
    if (frame == frames) Save(book, Screen(t), name);
    return frame >= (mission == 21 ? 600 : frames);
  });
  if (mission == 21) Save(book, busiest, "chain.png");
}

// Mission 4 with nobody at the launchers: the first city hit, while it burns and once it has
// gone, then the first launcher site hit and its ruin. (A fire's last frame is on the screen in
// the frame its animation ends, so the ruins are shown some frames after the fires are out.)
void CityLost(const Book& book) {
  int cityHit = -1, siteHit = -1, outSince = -1;
  bool cityShown = false, siteShown = false;
  PlayMission(book, 4, 77, [&](testing::TestGame& t, int frame) {
    const GameState& s = t.state();
    const bool burning = Count(s, EntityKind::CityFire) + Count(s, EntityKind::SiteBlast) > 0;
    outSince = burning ? -1 : outSince < 0 ? frame : outSince;
    const bool settled = outSince >= 0 && frame >= outSince + 8;
    if (cityHit < 0 && Count(s, EntityKind::CityFire) > 0) cityHit = frame;
    if (cityHit >= 0 && frame == cityHit + 6) Save(book, Screen(t), "city-hit.png");
    if (cityHit >= 0 && frame > cityHit + 6 && settled && !cityShown) {
      Save(book, Screen(t), "city-lost.png");
      cityShown = true;
    }
    if (siteHit < 0 && Count(s, EntityKind::SiteBlast) > 0) siteHit = frame;
    if (siteHit >= 0 && frame == siteHit + 5) Save(book, Screen(t), "site-hit.png");
    if (siteHit >= 0 && frame > siteHit + 5 && settled && !siteShown) {
      Save(book, Screen(t), "site-lost.png");
      siteShown = true;
    }
    return (cityShown && siteShown) || frame > 6000;
  });
}

// An aircraft well inside the field, on mission 8's brown sky (the bomber) and mission 12's bright
// one, with the gunner playing.
void Aircraft(const Book& book, int mission) {
  std::unique_ptr<testing::Gunner> gunner;
  bool saved = false;
  char name[32];
  std::snprintf(name, sizeof name, "aircraft-%02d.png", mission);
  PlayMission(book, mission, 800 + mission, [&](testing::TestGame& t, int frame) {
    if (!gunner) gunner = std::make_unique<testing::Gunner>(t);
    gunner->AfterFrame(frame);
    for (const Entity& e : t.state().Entities[EntityKind::Aircraft])
      if (e.Active && e.X > 150 && e.X + e.W < 820) {
        Save(book, Screen(t), name);
        saved = true;
        break;
      }
    return saved || frame > 4000;
  });
}

// The play cursor drawn over the screen with its hot spot at (x, y) of the screen.
void DrawCursor(Surface& screen, const platform::CursorAnimation& cursor, int x, int y) {
  const platform::CursorFrame& f =
      cursor.frames[static_cast<std::size_t>(cursor.sequence.empty() ? 0 : cursor.sequence[0])];
  Surface picture(f.width, f.height);
  for (int row = 0; row < f.height; ++row)
    for (int col = 0; col < f.width; ++col)
      picture.Row(row)[col] = f.argb[static_cast<std::size_t>(row * f.width + col)];
  platform::BlendBlit(screen, x - f.hotX, y - f.hotY, picture, 0, 0, f.width, f.height);
}

// Mission 12's bright sky: the cursor over the centre of the first explosion that reaches its
// fourth frame, beside a four-times enlargement of the 64 x 64 pixels around it.
void CursorOverExplosion(const Book& book) {
  std::unique_ptr<testing::Gunner> gunner;
  bool saved = false;
  PlayMission(book, 12, 12, [&](testing::TestGame& t, int frame) {
    if (!gunner) gunner = std::make_unique<testing::Gunner>(t);
    gunner->AfterFrame(frame);
    for (const Entity& e : t.state().Entities[EntityKind::SamBlast]) {
      if (!e.Active || e.Frame != 4 || !t.backend.Cursor()) continue;
      Surface screen = Screen(t);
      const int cx = kFieldLeft + e.X + 32, cy = kFieldTop + e.Y + 32;
      DrawCursor(screen, *t.backend.Cursor(), cx, cy);
      Surface sheet(screen.Width() + 4 * 64 + 8, std::max(screen.Height(), 4 * 64), platform::Rgb(40, 40, 40));
      platform::BitBlt(sheet, 0, 0, screen.Width(), screen.Height(), screen, 0, 0, platform::Rop::Copy);
      for (int y = 0; y < 4 * 64; ++y)
        for (int x = 0; x < 4 * 64; ++x)
          sheet.SetPixel(screen.Width() + 8 + x, y, screen.Pixel(cx - 32 + x / 4, cy - 32 + y / 4));
      Save(book, sheet, "cursor.png");
      saved = true;
      break;
    }
    return saved || frame > 3000;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bastiron_lookbook OUTDIR [--classic-look] [--colour-blind]\n");
    return 2;
  }
  Book book;
  book.out = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--classic-look") book.look.classic = true;
    if (a == "--colour-blind") book.look.colourBlind = true;
  }
  std::filesystem::create_directories(book.out);
  for (int mission : {1, 4, 8, 12, 16, 21}) Mission(book, mission, 160);
  CityLost(book);
  for (int mission : {8, 12}) Aircraft(book, mission);
  CursorOverExplosion(book);
  return 0;
}
