// Bastiron in the browser: the page's entry. The page waits for the player's first click (the
// "click to start" screen: sound may start only then) and mounts the player's folder from
// IndexedDB; then the game begins and the page calls the program's loop turn by turn until the
// player exits; Exit shows the farewell page with a way to play again. The game's data is the
// package mounted at /game.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "core/ConfigFile.h"
#include "core/Game.h"
#include "platform/Media.h"
#include "platform/Sequence.h"
#include "platform/Toolkit.h"
#include "platform/WindowSystem.h"
#include "platform/web/WebBackend.h"
#include "shell/Assembly.h"
#include "shell/Menus.h"
#include "shell/Startup.h"

extern "C" int bastiron_storage_kept;

namespace {

bastiron::Game* running = nullptr;

// Scores entered on the board on a test's request (see bastiron_enter_scores): which tab asked,
// for how long, and what was entered between which moments (the page's clock, in ms).
struct ScoreRun {
  int tab = 0;
  double seconds = 0;
  bool pending = false;
  int entered = 0;
  double from = 0, to = 0;
} scoreRun;

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void Texts(const bastiron::platform::Control& control, std::string& out) {
  for (const auto& child : control.Children()) {
    if (!child->visible) continue;
    if (!child->caption.empty()) out += (out.back() == '[' ? "" : ",") + Quoted(child->caption);
    Texts(*child, out);
  }
}

std::string RectJson(const bastiron::platform::ScreenRect& r) {
  return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h) +
         "]";
}

// Where each shown control stands on the screen, by name: what a test taps.
void Places(const bastiron::platform::Control& control, std::string& out) {
  for (const auto& child : control.Children()) {
    if (!child->visible) continue;
    out += (out.back() == '{' ? "" : ",") + Quoted(child->Name()) + ":" +
           RectJson(bastiron::platform::ControlRect(*child));
    Places(*child, out);
  }
}

}  // namespace

// What the page shows, for tests that drive it (read with Module._bastiron_state()): the shown
// windows with their captions and texts, the play state, mission and score, the enemy missiles'
// heads, the launchers' missiles and the cities standing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bastiron_state() {
  static std::string json;
  json = "{";
  if (running) {
    const auto& s = running->state;
    json += "\"play\":" + std::to_string(static_cast<int>(s.GamePlay)) + ",\"level\":" + std::to_string(s.LevelNum) +
            ",\"score\":" + std::to_string(static_cast<long long>(s.Score)) + ",\"callsign\":" + Quoted(s.Callsign) +
            ",\"entered\":[" + std::to_string(scoreRun.entered) + "," + std::to_string(scoreRun.from) + "," +
            std::to_string(scoreRun.to) + "],\"heads\":[";
    // Where the enemy missiles' heads are on the screen: what a measuring script aims at.
    const auto field = bastiron::platform::ControlRect(*running->main.PicMain);
    bool firstHead = true;
    for (const auto& icbm : s.Entities[bastiron::EntityKind::Icbm]) {
      if (!icbm.Active) continue;
      json += (firstHead ? "[" : ",[") + std::to_string(field.x + icbm.HeadX()) + "," +
              std::to_string(field.y + icbm.HeadY()) + "]";
      firstHead = false;
    }
    json += "],\"missiles\":[" + std::to_string(s.Missiles(0)) + "," + std::to_string(s.Missiles(1)) + "," +
            std::to_string(s.Missiles(2)) + "],\"cities\":" + std::to_string(s.CityCount) + ",\"forms\":[";
    bool first = true;
    for (const bastiron::platform::Form* form : running->ws.Forms()) {
      if (!form->visible) continue;
      json += first ? "" : ",";
      first = false;
      json += "{\"name\":" + Quoted(form->Name()) + ",\"caption\":" + Quoted(form->caption) +
              ",\"rect\":" + RectJson(bastiron::platform::FormRect(*form)) + ",\"texts\":[";
      Texts(*form, json);
      json += "],\"places\":{";
      Places(*form, json);
      json += "}}";
    }
    json += "]";
  }
  json += "}";
  return json.c_str();
}

// The code inside EM_JS and EM_ASYNC_JS is JavaScript: kept out of the C++ formatter.
// clang-format off
EM_JS(double, bw_now, (), { return Date.now(); });
EM_JS(void, bw_frame_drawn, (int sams), { Bw.frameDrawn(sams); });
// clang-format on

// For the page test of two tabs saving at once: from its next idle moment this tab enters
// scores on the board for the given seconds, each the way a finished game enters its own
// (RecordHighScore: the player's files locked, read afresh, written back). Tab t's k-th entry is
// "Tab t #k" with the score 50000 + 2k + t, so every entry is told apart and the later rank higher.
extern "C" EMSCRIPTEN_KEEPALIVE void bastiron_enter_scores(int tab, double seconds) {
  scoreRun = {.tab = tab, .seconds = seconds, .pending = true};
}

namespace {
// Each entry waits its turn for the player's files as a finished game's does, so the loop keeps
// turning (and the other tab gets its share) between them.
bastiron::platform::Sequence<> EnterRequestedScores(bastiron::Game& game) {
  if (!scoreRun.pending) co_return;
  scoreRun.pending = false;
  scoreRun.from = bw_now();
  for (int k = 0; bw_now() < scoreRun.from + scoreRun.seconds * 1000; ++k) {
    co_await bastiron::RecordHighScore(game, "Tab " + std::to_string(scoreRun.tab) + " #" + std::to_string(k),
                                       50000 + 2 * k + scoreRun.tab);
    scoreRun.entered = k + 1;
  }
  scoreRun.to = bw_now();
}
}  // namespace

// The code inside EM_JS is JavaScript: kept out of the C++ formatter.
// clang-format off
EM_JS(void, bw_begin, (), { Bw.begin(); });
EM_JS(void, bw_turn_after, (int ms, int onInput), { Bw.turnAfter(ms, onInput !== 0); });
EM_JS(void, bw_farewell, (), { Bw.farewell(); });
// The page's address asks for the original feel (one effect at a time) with ?single-voice.
EM_JS(int, bw_single_voice, (), { return new URLSearchParams(location.search).has("single-voice") ? 1 : 0; });
// ... and the original's picture of the field with ?classic-look.
EM_JS(int, bw_classic_look, (), { return new URLSearchParams(location.search).has("classic-look") ? 1 : 0; });
// clang-format on

namespace {

// The game in the page: made once the player has clicked the start screen, kept for the page's life.
struct Page {
  std::unique_ptr<bastiron::platform::WebBackend> backend;
  bastiron::platform::WindowSystem ws;
  bastiron::Game game;
  explicit Page(std::unique_ptr<bastiron::platform::WebBackend> web)
      : backend(std::move(web)), ws(*backend, bastiron::platform::CreateMedia(), "/game"), game(ws) {}
};
Page* page = nullptr;

// The program's sequence: the start-up, then idle, serving the menus and dialogs; a game runs
// in the sequences its handlers start.
bastiron::platform::Sequence<> Program(bastiron::Game& game) {
  co_await bastiron::StartUp(game);
  if (bw_classic_look()) {
    bastiron::Look look = game.look;
    look.classic = true;
    bastiron::SetLook(game, look);
  }
  for (;;) {
    co_await game.ws.WaitForEventsUntil(game.ws.GetTickCount() + 250);
    co_await EnterRequestedScores(game);
  }
}

// The loop's turns, each called by the browser: a turn runs the game until it waits, and the
// page is told when to call the next one (after a delay, or at input or a tick). Nothing waits
// inside a call, so the browser draws, plays and takes input between any two turns.
bool waitingForInput = false;  // the last turn waits for input until `inputDeadline`
std::uint32_t inputDeadline = 0;

void Farewell() {
  page->backend->StopMusic();
  bw_farewell();
}

// While the turn's wait for input goes on, the page calls again after the time it may still
// sleep (the controllers are read at each look); false when the wait is over.
bool WaitOn() {
  const std::uint32_t ms = page->backend->WaitLeft(inputDeadline);
  if (ms == 0) return false;
  bw_turn_after(static_cast<int>(ms), 1);
  return true;
}

void RunTurns() {
  using Kind = bastiron::platform::LoopWait::Kind;
  for (;;) {
    bastiron::platform::LoopWait wait;
    try {
      wait = page->ws.Turn();
    } catch (const bastiron::ProgramExit&) {
      Farewell();
      return;
    }
    waitingForInput = wait.kind == Kind::Events;
    switch (wait.kind) {
      case Kind::Ended: Farewell(); return;
      case Kind::Delay: bw_turn_after(static_cast<int>(wait.ms), 0); return;
      case Kind::Events:
        inputDeadline = page->backend->TickCount() + std::min<std::uint32_t>(wait.ms, 1000000);
        if (WaitOn()) return;
        break;  // input is here already: the next turn at once
    }
  }
}

}  // namespace

// The page calls this once the player has clicked the start screen and the player's folder is
// mounted (`storageKept`: 1 when it is kept in IndexedDB, 0 where the browser refuses storage).
extern "C" EMSCRIPTEN_KEEPALIVE void bastiron_begin(int storageKept) {
  bastiron_storage_kept = storageKept;
  page = new Page(bastiron::platform::CreateWebBackend({.singleVoice = bw_single_voice() != 0}));
  page->ws.SetUserDataFolder("/player");
  bastiron::Game& game = page->game;
  bastiron::AssembleGame(game);
  running = &game;
  // Each frame tells the page how many of the player's missiles fly (touch to launch is measured
  // from the first frame after a finger lands).
  game.afterFrame = [&game] {
    int sams = 0;
    for (const auto& sam : game.state.Entities[bastiron::EntityKind::Sam]) sams += sam.Active ? 1 : 0;
    bw_frame_drawn(sams);
  };
  page->ws.Begin(Program(game));
  RunTurns();
}

// The page calls this for the next turn when the time it was told has passed or input came.
extern "C" EMSCRIPTEN_KEEPALIVE void bastiron_resume() {
  if (waitingForInput && WaitOn()) return;
  RunTurns();
}

int main() {
  // Emscripten's C library starts with a mask that takes every permission away from new
  // files, so a saved board could not be read back: the usual desktop mask instead.
  ::umask(022);
  bw_begin();  // the start screen; the game begins from the page (bastiron_begin)
  return 0;
}
