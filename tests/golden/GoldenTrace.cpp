#include "tests/golden/GoldenTrace.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "campaign/CampaignPanel.h"
#include "core/Game.h"
#include "platform/PngWriter.h"
#include "shell/Dialogs.h"
#include "shell/Menus.h"
#include "shell/Startup.h"
#include "tests/scenarios/Gunner.h"
#include "tests/support/TestGame.h"

namespace bastiron::golden {

namespace fs = std::filesystem;
namespace Key = platform::Key;
using platform::InputEvent;

namespace {

// ------------------------------------------------------------------ digests

// A 64-bit mix of everything added, in order.
class Hasher {
 public:
  void Add(std::uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
    h_ ^= h_ >> 32;
  }
  void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  void Add(long v) { Add(static_cast<std::uint64_t>(v)); }
  void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
  void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  void Add(double v) { Add(std::bit_cast<std::uint64_t>(v)); }
  void Add(const std::string& v) {
    Add(static_cast<std::uint64_t>(v.size()));
    for (unsigned char c : v) Add(static_cast<std::uint64_t>(c));
  }
  std::uint64_t Value() const { return h_; }
  // The digest folded to 8 bits: one part of a frame's digest.
  std::uint64_t Part() const {
    std::uint64_t v = h_ ^ (h_ >> 32);
    v ^= v >> 16;
    return (v ^ (v >> 8)) & 0xFF;
  }

 private:
  std::uint64_t h_ = 0x84222325CBF29CE4ull;
};

void AddEntity(Hasher& h, const Entity& e) {
  h.Add(e.Frame), h.Add(e.X), h.Add(e.Y), h.Add(e.W), h.Add(e.H), h.Add(e.TargetX), h.Add(e.TargetY);
  h.Add(e.Angle), h.Add(e.Distance), h.Add(e.Heading), h.Add(e.Speed), h.Add(e.LastFrame), h.Add(e.Active);
  for (int i = 0; i < kMaxFrames; ++i) h.Add(e.PicX[i]), h.Add(e.PicY[i]), h.Add(e.MaskX[i]), h.Add(e.MaskY[i]);
  h.Add(static_cast<int>(e.Ticks)), h.Add(e.FrameDelay), h.Add(e.OffsetX), h.Add(e.Animated);
}

// The names of the five parts of a frame's digest, from the highest bits down.
constexpr int kPartCount = 5;
constexpr const char* kParts[kPartCount] = {"entity tables", "cities and sites", "game figures",
                                            "random numbers and sounds", "screens presented since the frame before"};
// Screens presented outside the frames are kept in groups of this many.
constexpr int kPresentGroup = 64;

// The game's figures that a player or a stored file can see. The key last pressed, handed from
// one procedure to the next through the state, is left out: it is no part of what the game is.
// The sound switch adds 0 while it is on, as the stored traces have it.
void AddFigures(Hasher& h, const GameState& s) {
  h.Add(s.NextCityScore), h.Add(s.CityScoreStep);
  h.Add(s.KeyLeft), h.Add(s.KeyMiddle), h.Add(s.KeyRight), h.Add(s.ControlMode.StoredText());
  h.Add(s.AircraftType), h.Add(s.CrateType), h.Add(static_cast<int>(s.GamePlay)), h.Add(s.LevelNum), h.Add(s.Score);
  h.Add(s.Callsign), h.Add(static_cast<int>(s.ChosenDifficulty)), h.Add(s.Cheat), h.Add(s.CheatLevel);
  h.Add(s.ShotLauncher), h.Add(s.MissilesL), h.Add(s.MissilesM), h.Add(s.MissilesR);
  h.Add(static_cast<int>(s.WeaponL)), h.Add(static_cast<int>(s.WeaponM)), h.Add(static_cast<int>(s.WeaponR));
  h.Add(s.Sound == SoundSwitch::Off), h.Add(s.FrameInterval), h.Add(s.LastFrameTick), h.Add(s.ClockSteps),
      h.Add(s.ClockStart);
  h.Add(s.FpsStart), h.Add(s.FpsFrames), h.Add(s.FpsCapped), h.Add(s.LevelClock), h.Add(s.BarWidth), h.Add(s.BarStep);
  h.Add(s.CityCount), h.Add(s.ReserveCities), h.Add(s.IcbmSpeedMin), h.Add(s.IcbmSpeedMax), h.Add(s.OpeningIcbms);
  h.Add(s.AircraftTypeMin), h.Add(s.AircraftTypeMax), h.Add(s.BombSpeed), h.Add(s.SalvoGapMin), h.Add(s.SalvoGapMax);
  h.Add(s.CrateTypeMin), h.Add(s.CrateTypeMax), h.Add(s.CrateLife), h.Add(s.BlinkCount), h.Add(s.SkipTraining);
  h.Add(s.BriefText), h.Add(s.BriefKeyHit), h.Add(s.BaseFrameInterval), h.Add(s.LevelSeconds), h.Add(s.TrailColor);
  h.Add(s.SiteStyle), h.Add(s.IcbmCount), h.Add(s.AnyActive);
  h.Add(s.ClipRect.left), h.Add(s.ClipRect.top), h.Add(s.ClipRect.right), h.Add(s.ClipRect.bottom);
  h.Add(s.CursorPos.x), h.Add(s.CursorPos.y), h.Add(s.MusicStatus), h.Add(s.DisplayChanged);
  h.Add(s.DisplayChangeResult), h.Add(s.UserArrowCursor);
}

// A sound's path as the trace keeps it: relative to the data folders.
std::string SoundPath(const std::string& path) {
  const std::string data = BASTIRON_DATA_DIR;
  if (path.compare(0, data.size(), data) == 0) return path.substr(data.size());
  return fs::path(path).filename().string();
}

// The presented screen's digest, kept tile by tile so that a presentation costs only what it
// changed.
class ScreenDigest {
 public:
  std::uint64_t Update(const platform::Surface& screen, const std::vector<platform::Rect>& changed) {
    const int w = screen.Width(), h = screen.Height();
    const int cols = (w + kTileW - 1) / kTileW, rows = (h + kTileH - 1) / kTileH;
    if (cols != cols_ || rows != rows_) {
      cols_ = cols, rows_ = rows;
      tiles_.assign(static_cast<std::size_t>(cols * rows), 0);
      for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) HashTile(screen, tx, ty);
    } else {
      for (const platform::Rect& r : changed) {
        const int x0 = std::max(0, r.left) / kTileW, x1 = (std::min(w, r.right) - 1) / kTileW;
        const int y0 = std::max(0, r.top) / kTileH, y1 = (std::min(h, r.bottom) - 1) / kTileH;
        for (int ty = y0; ty <= y1; ++ty)
          for (int tx = x0; tx <= x1; ++tx) HashTile(screen, tx, ty);
      }
    }
    Hasher all;
    all.Add(w), all.Add(h);
    for (std::uint64_t t : tiles_) all.Add(t);
    return all.Value();
  }

 private:
  static constexpr int kTileW = 32, kTileH = 16;
  void HashTile(const platform::Surface& screen, int tx, int ty) {
    const auto& px = screen.Pixels();
    const int w = screen.Width();
    Hasher h;
    for (int y = ty * kTileH; y < std::min(screen.Height(), (ty + 1) * kTileH); ++y)
      for (int x = tx * kTileW; x < std::min(w, (tx + 1) * kTileW); ++x)
        h.Add(static_cast<std::uint64_t>(px[static_cast<std::size_t>(y * w + x)]));
    tiles_[static_cast<std::size_t>(ty * cols_ + tx)] = h.Value();
  }
  int cols_ = 0, rows_ = 0;
  std::vector<std::uint64_t> tiles_;
};

// ------------------------------------------------------------------ scenarios

struct Scenario {
  std::string name;
  std::uint32_t seed = 1;
  std::string callsign;
  int difficulty = 0;  // 0 Rookie, 1 SLOW, 2 Bring it on!
  bool skip = false;
  bool shoot = true;
  int keysFromLevel = 100;  // LevelNum from which the gunner fires with the launchers' keys
  bool awkward = false;     // pauses, focus losses and a dialog at awkward moments
};

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> kScenarios = {
      // A whole campaign from the fourth mission: splits, aircraft, crates, pauses at awkward
      // moments, a dialog opened mid-level, the launchers' keys in the later missions.
      {"campaign", 7, "Golden", 0, true, true, 9, true},
      // Nobody shoots: the first scored mission is lost and the game ends on the board.
      {"lost", 3, "Lost", 2, true, false, 100, false},
      // The level select to the last mission, fought to the end of the game.
      {"lastmission", 5, "GREEN HILLTOP 21", 2, false, true, 100, false},
  };
  return kScenarios;
}

const Scenario& Find(const std::string& name) {
  for (const Scenario& s : Scenarios())
    if (s.name == name) return s;
  static const Scenario none;
  return none;
}

// The look the traces were recorded in, set in this one place (after the main window's load,
// which reads the player's choice): the classic look.
void UseTraceLook(testing::TestGame& t) { SetLook(t.game, Look{.classic = true}); }

constexpr std::uint32_t kNoEnd = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kVirtualGuardMs = 4u * 3600u * 1000u;

// A run of one scenario: with its reactive player (recording) or with the stored input.
class Run {
 public:
  Run(const Scenario& scenario, const Trace* replay) : sc_(scenario), replay_(replay) {
    static std::atomic<int> counter{0};
    folder_ =
        fs::temp_directory_path() / ("bastiron-trace-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "misc");
    t_.ws.SetUserDataFolder(folder_.string());
    t_.ws.autoAnswer = [this](const std::string&, int style, const std::string&) {
      ++boxes_;
      return (style & 15) == platform::MsgBoxStyle::YesNo ? platform::MsgBoxResult::Yes : platform::MsgBoxResult::Ok;
    };
    // A fresh compose now and then still shows that the screen is kept up to date.
    t_.ws.staleCheckEvery = 25;
    t_.game.ws.RunToEnd(MainLoad(t_.game));
    UseTraceLook(t_);
    t_.game.random.Seed(scenario.seed);
    t_.backend.quitAfterTick = t_.ws.GetTickCount() + kVirtualGuardMs;
    gunner_.delayMs = 1;
  }
  ~Run() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  Trace Go(std::string* report) {
    report_ = report;
    t_.game.afterFrame = [this] { OnFrame(); };
    t_.backend.onPresent = [this](const std::vector<platform::Rect>& changed) {
      presents_.Add(static_cast<std::uint64_t>(Now()));
      presents_.Add(screen_.Update(t_.backend.LastFrame(), changed));
      if (++presented_ == kPresentGroup) EndPresentGroup();
      const bool paused = t_.backend.Title().ends_with(" --GAME PAUSED");
      pauses_ += paused && !wasPaused_;
      wasPaused_ = paused;
    };
    t_.backend.onInput = [this](const InputEvent& e) { trace_.input.push_back({Now(), e}); };
    if (replay_) {
      endTick_ = replay_->endTick;
      for (const TimedInput& in : replay_->input) t_.backend.ScheduleInput(in.tick, in.event);
    } else {
      t_.backend.onWait = [this](platform::HeadlessBackend&) { OnWait(); };
    }
    try {
      // The program's idle loop, as the program runs it.
      while (Now() < endTick_) t_.ws.WaitForEvents(std::min<std::uint64_t>(Now() + 1000ull, endTick_));
    } catch (const ProgramExit&) {
      Fail("the game was told to quit (the virtual time guard)");
    } catch (const std::string& why) {
      Fail(why);
    }
    if (presented_) EndPresentGroup();
    t_.game.afterFrame = nullptr;
    t_.backend.onPresent = nullptr;
    t_.backend.onInput = nullptr;
    t_.backend.onWait = nullptr;
    trace_.endTick = endTick_;
    Hasher heard;
    for (const auto& e : t_.backend.SoundLog()) {
      heard.Add(static_cast<std::uint64_t>(e.tick)), heard.Add(e.what), heard.Add(SoundPath(e.path));
      heard.Add(e.voice), heard.Add(static_cast<std::uint64_t>(e.end)), heard.Add(e.cut);
    }
    trace_.heard = heard.Value();
    char outcome[160];
    std::snprintf(
        outcome, sizeof outcome, "LevelNum %d, score %.0f, %ld frames, %d times paused, %zu message boxes, %zu inputs",
        t_.state().LevelNum, static_cast<double>(t_.state().Score), frames_, pauses_, boxes_, trace_.input.size());
    trace_.outcome = outcome;
    if (replay_ && report_ && report_->empty()) {
      if (trace_.records.size() != replay_->records.size())
        Fail("the run made " + std::to_string(trace_.records.size()) + " records, the trace holds " +
             std::to_string(replay_->records.size()));
      else if (trace_.heard != replay_->heard)
        Fail("the heard log differs (voices, ends or cuts of the effects)");
    }
    return std::move(trace_);
  }

 private:
  std::uint32_t Now() { return t_.ws.GetTickCount(); }
  GameState& s() { return t_.state(); }
  MainWindow& m() { return t_.main(); }

  void Fail(const std::string& why) {
    if (report_ && report_->empty()) *report_ = why;
  }

  std::string Where() {
    char buf[200];
    std::snprintf(buf, sizeof buf, "frame %ld of the run (mission %d, frame %ld of the level, play state %d)", frames_,
                  s().LevelNum + 1, levelFrames_, static_cast<int>(s().GamePlay));
    return buf;
  }

  void EndPresentGroup() {
    Add({'p', presented_, presents_.Value() & 0xFFFFFFFFu});
    presents_ = {};
    presented_ = 0;
  }

  void Add(const TraceRecord& r) {
    const std::size_t at = trace_.records.size();
    trace_.records.push_back(r);
    // BASTIRON_TRACE_SCREEN=N keeps the screen as presented at record N (trace-screen-N.png in
    // the working folder), to look at a difference the report names.
    if (const char* keep = std::getenv("BASTIRON_TRACE_SCREEN"); keep && std::atol(keep) == static_cast<long>(at + 1))
      platform::SavePng(t_.backend.LastFrame(), "trace-screen-" + std::to_string(at + 1) + ".png");
    if (!replay_ || !report_ || !report_->empty()) return;
    if (at >= replay_->records.size()) {
      Fail("record " + std::to_string(at + 1) + " is beyond the end of the trace, at " + Where());
      return;
    }
    const TraceRecord& want = replay_->records[at];
    if (want == r) return;
    std::ostringstream o;
    o << "first difference at record " << at + 1 << " (line " << at + 1 + replay_->input.size() + 3
      << " of the trace): ";
    o << (r.kind == 'f' ? "the state after " : "the screens presented after ") << Where() << " at tick " << Now();
    if (want.kind != r.kind)
      o << "; the trace has " << (want.kind == 'f' ? "a frame" : "presented screens") << " there";
    else if (r.kind == 'p')
      o << " (" << r.count << " of them; the trace has " << want.count << ")";
    if (want.kind == 'f' && r.kind == 'f') {
      o << "; parts that differ:";
      for (int part = 0; part < kPartCount; ++part) {
        const int shift = 8 * (kPartCount - 1 - part);
        if (((want.digest >> shift) & 0xFF) != ((r.digest >> shift) & 0xFF)) o << " " << kParts[part] << ";";
      }
    }
    Fail(o.str());
  }

  std::uint64_t StateDigest() {
    const GameState& st = s();
    Hasher entities, ground, figures, other;
    for (const EntityRow& row : st.Entities)
      for (const Entity& e : row) AddEntity(entities, e);
    for (const Entity& e : st.Cities) AddEntity(ground, e);
    for (const SiteTable* site : {&st.SiteL, &st.SiteM, &st.SiteR})
      for (const Entity& e : *site) AddEntity(ground, e);
    AddFigures(figures, st);
    other.Add(static_cast<std::uint64_t>(t_.game.random.State()));
    const auto& log = t_.backend.SoundLog();
    for (; heardUpTo_ < log.size(); ++heardUpTo_) {
      const auto& e = log[heardUpTo_];
      other.Add(static_cast<std::uint64_t>(e.tick)), other.Add(e.what), other.Add(SoundPath(e.path));
    }
    other.Add(static_cast<std::uint64_t>(log.size()));
    presents_.Add(static_cast<std::uint64_t>(presented_));
    const std::uint64_t screens = presents_.Part();
    presents_ = {};
    presented_ = 0;
    return entities.Part() << 32 | ground.Part() << 24 | figures.Part() << 16 | other.Part() << 8 | screens;
  }

  void OnFrame() {
    ++frames_;
    if (s().LevelNum != level_) level_ = s().LevelNum, levelFrames_ = 0, clockOut_ = allClear_ = false;
    ++levelFrames_;
    Add({'f', 0, StateDigest()});
    if (frames_ > 400000) throw std::string("the run does not end: over 400000 frames");
    if (replay_) return;
    gunner_.useKeys = s().LevelNum >= sc_.keysFromLevel;
    if (sc_.shoot) gunner_.AfterFrame(static_cast<int>(frames_));
    if (sc_.awkward) AwkwardFrame();
  }

  // ------------------------------------------------------------------ the reactive player

  // The player's input arrives a millisecond after the player decides on it: input for the
  // present moment would, when replayed from the start, be taken by a pass of the pump that
  // ran before the decision.
  std::uint32_t Soon() { return Now() + 1; }
  void Press(int key, int shift = 0) { t_.backend.ScheduleKey(Soon(), key, shift); }
  void Type(int key, int character) { t_.backend.ScheduleKey(Soon(), key, 0, character); }
  void Click(platform::Control& c) {
    t_.backend.ScheduleClick(Soon(), c.ScreenX() + c.PixelWidth() / 2, c.ScreenY() + c.PixelHeight() / 2);
  }
  void Push(InputEvent::Type type) { t_.backend.ScheduleInput(Soon(), InputEvent{type}); }
  // Does `what` once the virtual clock reaches `at` (looked at whenever the game waits).
  void Later(std::uint32_t at, std::function<void()> what) { plans_.push_back({at, std::move(what)}); }
  bool Busy() const { return !plans_.empty(); }

  void AwkwardFrame() {
    const int level = s().LevelNum;
    const PlayState play = s().GamePlay;
    // The first frame of a level.
    if (level == 3 && levelFrames_ == 1) Press(Key::Space);
    // The window loses the focus mid-level and gets it back while paused.
    if (level == 4 && levelFrames_ == 200) {
      Push(InputEvent::Type::FocusLost);
      Later(Now() + 400, [this] { Push(InputEvent::Type::FocusGained); });
    }
    // Paused, and the board opened over the paused level, closed, then resumed.
    if (level == 5 && levelFrames_ == 300) {
      Press(Key::Space);
      Later(Now() + 300, [this] { Press(Key::F3); });
      Later(Now() + 1200, [this] {
        if (t_.ws.IsLoaded(t_.game.campaign->FrmScore)) Click(*t_.game.campaign->CmdOK);
      });
    }
    // Alt with a letter in the frame where the level clock runs out.
    if (level == 6 && s().LevelClock <= 0 && !clockOut_) {
      clockOut_ = true;
      Press('P', platform::ShiftState::Alt);
    }
    // The space bar in the all clear.
    if (level == 7 && play == PlayState::AllClear && !allClear_) {
      allClear_ = true;
      Press(Key::Space);
    }
    // Two pauses in quick succession, the second asked for while the first resumes.
    if (level == 10 && levelFrames_ == 120) {
      Press(Key::Space);
      Later(Now() + 250, [this] {
        Press(Key::Space);
        Later(Now() + 1, [this] { Press(Key::Space); });
      });
    }
  }

  void OnWait() {
    if (Now() - startTick_ > kVirtualGuardMs) throw std::string("virtual time guard");
    for (std::size_t i = 0; i < plans_.size();) {
      if (Now() >= plans_[i].first) {
        auto what = std::move(plans_[i].second);
        plans_.erase(plans_.begin() + static_cast<long>(i));
        what();
      } else {
        ++i;
      }
    }
    if (!started_) {
      StartGame();
      return;
    }
    auto& c = *t_.game.campaign;
    const PlayState play = s().GamePlay;
    // Briefings: a little of the text read, then a key.
    const bool briefingWaits = c.LblAnyKey->visible && m().PicBriefPanel->left == 0 && !c.LblBriefText->caption.empty();
    if (briefingWaits && briefed_.insert(s().LevelNum).second) {
      const std::size_t read = std::min<std::size_t>(s().BriefText.size(), 30 + 17 * (s().LevelNum % 5));
      briefAt_ = read;
    }
    if (briefAt_ && c.LblBriefText->caption.size() >= briefAt_) {
      briefAt_ = 0;
      if (sc_.awkward && s().LevelNum == 8) {
        // The focus lost and found while the briefing types.
        Push(InputEvent::Type::FocusLost);
        Later(Now() + 300, [this] { Push(InputEvent::Type::FocusGained); });
        Later(Now() + 600, [this] { Press('K'); });
      } else {
        Press(s().LevelNum % 2 ? Key::Return : 'K');
      }
    }
    if (sc_.awkward) {
      // The space bar during the countdown and during the tally.
      if (play == PlayState::SetUp && m().LblStart->visible && m().LblStart->caption == "2" &&
          spaceIn_.insert(s().LevelNum * 2).second)
        Press(Key::Space);
      if (play == PlayState::Sequence && m().PicStatusConsole->left == 9920 &&
          spaceIn_.insert(s().LevelNum * 2 + 1).second)
        Press(Key::Space);
    }
    // A paused game resumes after a while.
    const bool paused = play == PlayState::PauseAsked && m().Main.caption.ends_with(" --GAME PAUSED");
    if (!paused) resuming_ = false;
    if (paused && !resuming_ && !Busy() && !t_.ws.IsLoaded(t_.game.campaign->FrmScore)) {
      resuming_ = true;
      Later(Now() + 600, [this] { Press(Key::Space); });
    }
    // The game's end: the board, the About box.
    platform::Form* top = t_.ws.ActiveForm();
    if (!Busy() && play == PlayState::None) {
      if (top == &t_.game.campaign->FrmScore)
        Later(Now() + 800, [this] { Click(*t_.game.campaign->CmdOK); });
      else if (top == &t_.game.dialogs->FrmAbout)
        Later(Now() + 800, [this] { Click(*t_.game.dialogs->About.CmdOK); });
      else if (endTick_ == kNoEnd && frames_ > 0 && top == &m().Main)
        endTick_ = Now() + 1500;
    }
  }

  // F2, the new-game dialog filled in as a player types, then Go.
  void StartGame() {
    if (Busy()) return;
    auto& n = t_.game.dialogs->New;
    platform::Form& frmNew = t_.game.dialogs->FrmNew;
    if (step_ == 0 && Now() >= 1500) {
      Press(Key::F2);
      step_ = 1;
      return;
    }
    if (step_ == 0 || !t_.ws.IsLoaded(frmNew) || !frmNew.visible) return;
    auto next = [this](std::function<void()> what) {
      Later(Now() + 40, std::move(what));
      ++step_;
    };
    if (step_ == 1)
      return next([this, &n] {
        Click(*n.TxtName);
        Press(Key::End);
        for (std::size_t i = n.TxtName->caption.size(); i > 0; --i) Type(Key::Back, 8);
      });
    if (step_ == 2)
      return next([this] {
        for (unsigned char ch : sc_.callsign) Type(std::toupper(ch), ch);
      });
    platform::Control* options[3] = {n.OptEasy, n.OptMed, n.OptHard};
    if (step_ == 3)
      return next([this, options] {
        if (options[sc_.difficulty]->value == 0) Click(*options[sc_.difficulty]);
      });
    if (step_ == 4)
      return next([this, &n] {
        if ((n.ChSkip->value == 1) != sc_.skip) Click(*n.ChSkip);
      });
    if (step_ == 5) {
      next([this, &n] { Click(*n.CmdGo); });
      started_ = true;
    }
  }

  const Scenario& sc_;
  const Trace* replay_;
  fs::path folder_;
  testing::TestGame t_;
  testing::Gunner gunner_{t_};
  Trace trace_;
  std::string* report_ = nullptr;
  ScreenDigest screen_;
  Hasher presents_;  // the screens presented since the last record
  int presented_ = 0;
  int pauses_ = 0;
  bool wasPaused_ = false;
  std::size_t heardUpTo_ = 0;
  std::uint32_t endTick_ = kNoEnd;
  std::uint32_t startTick_ = 1000;
  long frames_ = 0, levelFrames_ = 0;
  int level_ = -100;
  bool clockOut_ = false, allClear_ = false;
  std::size_t boxes_ = 0;
  // The reactive player's plans and progress.
  std::vector<std::pair<std::uint32_t, std::function<void()>>> plans_;
  int step_ = 0;
  bool started_ = false;
  bool resuming_ = false;  // the space bar that resumes the paused game is on its way
  std::set<int> briefed_, spaceIn_;
  std::size_t briefAt_ = 0;
};

}  // namespace

const std::vector<std::string>& ScenarioNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Scenario& s : Scenarios()) n.push_back(s.name);
    return n;
  }();
  return names;
}

Trace RecordScenario(const std::string& name) {
  Run run(Find(name), nullptr);
  std::string report;
  Trace trace = run.Go(&report);
  if (!report.empty()) trace.outcome = "FAILED: " + report;
  return trace;
}

std::string ReplayAndCompare(const std::string& name, const Trace& expected, Trace* actual) {
  Run run(Find(name), &expected);
  std::string report;
  Trace got = run.Go(&report);
  if (actual) *actual = std::move(got);
  return report;
}

// ------------------------------------------------------------------ the file

std::string WriteTrace(const Trace& trace) {
  std::ostringstream o;
  o << "bastiron-trace 1\n";
  o << "outcome " << trace.outcome << "\n";
  char line[128];
  std::snprintf(line, sizeof line, "end %" PRIu32 " heard %016" PRIx64 "\n", trace.endTick, trace.heard);
  o << line;
  // Input: the time since the event before, the event's type, then its key, shift, character,
  // button, x, y and finger, trailing zeros left out.
  std::uint32_t last = 0;
  for (const TimedInput& in : trace.input) {
    const InputEvent& e = in.event;
    const int fields[8] = {static_cast<int>(e.type), e.key, e.shift, e.character, e.button, e.x, e.y, e.finger};
    int used = 8;
    while (used > 1 && fields[used - 1] == 0) --used;
    o << "i " << in.tick - last;
    for (int i = 0; i < used; ++i) o << ' ' << fields[i];
    o << '\n';
    last = in.tick;
  }
  for (const TraceRecord& r : trace.records) {
    if (r.kind == 'f')
      std::snprintf(line, sizeof line, "f %010" PRIx64 "\n", r.digest);
    else
      std::snprintf(line, sizeof line, "p %d %08" PRIx64 "\n", r.count, r.digest);
    o << line;
  }
  return o.str();
}

bool ParseTrace(const std::string& text, Trace& trace, std::string& error) {
  trace = {};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::uint32_t lastInput = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (number == 1) {
      if (line != "bastiron-trace 1") return fail("not a trace of this version");
      continue;
    }
    if (line.rfind("outcome ", 0) == 0) {
      trace.outcome = line.substr(8);
      continue;
    }
    unsigned long long a = 0, b = 0;
    if (std::sscanf(line.c_str(), "end %llu heard %llx", &a, &b) == 2) {
      trace.endTick = static_cast<std::uint32_t>(a);
      trace.heard = b;
      continue;
    }
    int v[8] = {};
    if (std::sscanf(line.c_str(), "i %llu %d %d %d %d %d %d %d %d", &a, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                    &v[7]) >= 2) {
      TimedInput t;
      lastInput += static_cast<std::uint32_t>(a);
      t.tick = lastInput;
      t.event.type = static_cast<InputEvent::Type>(v[0]);
      t.event.key = v[1], t.event.shift = v[2], t.event.character = v[3], t.event.button = v[4];
      t.event.x = v[5], t.event.y = v[6], t.event.finger = v[7];
      trace.input.push_back(t);
      continue;
    }
    if (std::sscanf(line.c_str(), "f %llx", &b) == 1) {
      trace.records.push_back({'f', 0, b});
      continue;
    }
    if (std::sscanf(line.c_str(), "p %llu %llx", &a, &b) == 2) {
      trace.records.push_back({'p', static_cast<int>(a), b});
      continue;
    }
    return fail("cannot read '" + line + "'");
  }
  if (number == 0) return fail("empty");
  return true;
}

}  // namespace bastiron::golden
