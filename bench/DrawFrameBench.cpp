// Cost of drawing one frame of a busy scene, next to the cost of two plain copies of the
// whole play field (the least any frame costs: background in, frame out); and the cost of
// composing what a frame of play changed on the screen, next to composing the whole screen.
#include <benchmark/benchmark.h>

#include "core/Game.h"
#include "platform/Media.h"
#include "platform/WindowSystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Assembly.h"
#include "world/Renderer.h"

namespace {

using namespace bastiron;

struct Scene {
  platform::HeadlessBackend backend;
  platform::WindowSystem ws{backend, platform::CreateMedia(), "."};
  Game game{ws};

  Scene() {
    AssembleGame(game);
    auto& s = game.state;
    game.PicMain().canvas.Fill(platform::Rgb(10, 10, 40));
    CaptureBackground(game);
    ResetSprites(game);
    s.TrailColor = ColorLong(255, 255, 0);
    for (int i = 0; i < 30; ++i) {
      Entity& m = s.Entities[EntityKind::Icbm][i];
      m.Active = true;
      m.X = 30 * i + 10;
      m.Y = 0;
      m.W = 30 * i + 40;
      m.H = 100 + 10 * i;
      Entity& b = s.Entities[EntityKind::SamBlast][i];
      b.Active = true;
      b.X = 30 * i;
      b.Y = 150 + (i % 5) * 40;
      b.Frame = i % 24;
      b.FrameDelay = 1000000;  // keep every explosion alive through the run
    }
    for (int i = 0; i < 20; ++i) {
      Entity& sam = s.Entities[EntityKind::Sam][i];
      sam.Active = true;
      sam.X = 40 * i;
      sam.Y = 380;
      sam.W = 28;
      sam.H = 70;
      sam.PicX[0] = 29;
      sam.MaskY[0] = 70;
      sam.TargetX = 40 * i + 20;
      sam.TargetY = 200;
    }
    for (int i = 1; i < 20; ++i) {
      Entity& bomb = s.Entities[EntityKind::Bomb][i];
      bomb.Active = true;
      bomb.X = 45 * i;
      bomb.Y = 300;
    }
    Entity& plane = s.Entities[EntityKind::Aircraft][4];
    plane.Active = true;
    plane.X = 300;
    plane.Y = 60;
    Entity& crate = s.Entities[EntityKind::Crate][2];
    crate.Active = true;
    crate.X = 500;
    crate.Y = 250;
    for (Entity& c : s.Cities) {
      c.Active = true;
      c.Frame = 3;
    }
    for (int i = 0; i < 3; ++i) s.Site(i)[0].Active = true;
  }
};

// Argument 1: the classic look (the sprite sheets and one-pixel trails alone); 0: the new look.
void BM_DrawFrameFullScene(benchmark::State& state) {
  Scene scene;
  scene.game.look.classic = state.range(0) == 1;
  for (auto _ : state) {
    DrawFrame(scene.game);
    benchmark::DoNotOptimize(scene.game.PicMain().canvas.Pixels().data());
  }
}
BENCHMARK(BM_DrawFrameFullScene)->ArgName("classic")->Arg(1)->Arg(0);

// Moves every missile head a pixel on and turns every explosion a frame, as a frame of play does.
void Advance(Scene& scene, int step) {
  auto& s = scene.game.state;
  for (int i = 0; i < 30; ++i) {
    s.Entities[EntityKind::Icbm][i].H = 100 + 10 * i + step % 50;
    s.Entities[EntityKind::SamBlast][i].Frame = (i + step) % 24;
  }
}

void BM_ComposeFrameOfPlay(benchmark::State& state) {
  Scene scene;
  scene.ws.Show(scene.game.main.Main);
  scene.game.main.PicBottom->top = 10440;  // the status panel out of the way, as in play
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Advance(scene, ++step);
    DrawFrame(scene.game);
    scene.game.main.LblTimeLeft->caption = std::to_string(60 - step % 60) + ".0";  // the clock's new text
    state.ResumeTiming();
    scene.ws.Refresh();
  }
  long area = 0;
  for (const platform::Rect& r : scene.backend.LastChanges()) area += static_cast<long>(r.Width()) * r.Height();
  state.counters["composed_px"] = static_cast<double>(area);
}
BENCHMARK(BM_ComposeFrameOfPlay);

void BM_ComposeWholeScreen(benchmark::State& state) {
  Scene scene;
  scene.ws.Show(scene.game.main.Main);
  scene.game.main.PicBottom->top = 10440;
  platform::Surface screen;
  for (auto _ : state) {
    scene.ws.Compose(screen);
    benchmark::DoNotOptimize(screen.Pixels().data());
  }
}
BENCHMARK(BM_ComposeWholeScreen);

void BM_TwoFullFieldCopies(benchmark::State& state) {
  platform::Surface a(969, 505, 1), b(969, 505, 2), c(969, 505, 3);
  for (auto _ : state) {
    platform::BitBlt(b, 0, 0, 969, 505, a, 0, 0, platform::Rop::Copy);
    platform::BitBlt(c, 0, 0, 969, 505, b, 0, 0, platform::Rop::Copy);
    benchmark::DoNotOptimize(c.Pixels().data());
  }
}
BENCHMARK(BM_TwoFullFieldCopies);

}  // namespace

BENCHMARK_MAIN();
