#include "tests/soak/CampaignDriver.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/ConfigFile.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/Sound.h"
#include "platform/Input.h"
#include "shell/Dialogs.h"
#include "shell/Startup.h"
#include "tests/scenarios/Gunner.h"
#include "tests/support/TestGame.h"

namespace bastiron::soak {

namespace fs = std::filesystem;
namespace Key = platform::Key;
using platform::InputEvent;

namespace {

constexpr std::size_t kKeptViolations = 40;
// A campaign that has not ended after this much virtual time or this many frames runs away.
constexpr std::uint32_t kVirtualGuardMs = 8u * 3600u * 1000u;
constexpr long kFrameGuard = 3'000'000;

// Thrown from the hooks to stop a campaign that runs away.
struct Runaway {
  std::string why;
};
// Thrown at the first breach when the campaign is to stop there.
struct StopAtViolation {};

// What the tables held before the frame (or the handler) now being checked.
struct Snapshot {
  std::array<Entity, kSlots> icbm{};
  std::array<Entity, kSlots> bombs{};
  std::array<Entity, kSlots> aircraft{};
  std::array<Entity, kSlots> crates{};
  float score = 0;
  std::array<int, 3> missiles{};
  std::array<int, 3> siteType{};
  int siteSel = 0;
  int bType = 0;
  int freeSams = 0;
};

bool Ended(const Entity& before, const Entity& now) {
  // Freed, or freed and taken again by a newcomer in the same frame.
  return before.Active && (!now.Active || now.X != before.X || now.Y != before.Y);
}

int CratePoints(int type) {
  switch (type) {
    case 0: return 100;
    case 1: return 200;
    case 3: return -1000;
    case 8: return 500;
    default: return 0;
  }
}

bool MissileAircraft(int type) { return type == 0 || type == 2 || type == 6 || type == 7 || type == 8; }

// The board file as it must always be: 25 lines ended by CR LF, the header, three keys,
// a control mode, ten callsigns and ten whole scores, best first. Empty when it is so.
std::string BoardFault(const std::string& bytes, std::vector<std::string>& lines) {
  lines.clear();
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) return "the last line has no CR LF";
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  if (lines.size() != 25) return std::to_string(lines.size()) + " lines instead of 25";
  for (const std::string& l : lines)
    if (l.find_first_of("\r\n") != std::string::npos) return "a stray line break inside a line";
  if (lines[0] != kConfigHeader) return "header line reads '" + lines[0] + "'";
  for (int i = 1; i <= 3; ++i)
    if (lines[i].size() != 1 || lines[i][0] < 'A' || lines[i][0] > 'Z') return "key line '" + lines[i] + "'";
  if (lines[4] != "km" && lines[4] != "ko" && lines[4] != "mo") return "control mode '" + lines[4] + "'";
  for (int i = 5; i < 15; ++i)
    if (lines[i].empty() || lines[i].size() > 16) return "callsign line '" + lines[i] + "'";
  long long previous = 0;
  for (int i = 15; i < 25; ++i) {
    const std::string& l = lines[i];
    const std::size_t first = l.find_first_not_of(' ');
    const std::size_t last = l.find_last_not_of(' ');
    if (first == std::string::npos) return "empty score line";
    const std::string digits = l.substr(first, last - first + 1);
    std::size_t used = 0;
    long long v = 0;
    try {
      v = std::stoll(digits, &used);
    } catch (...) {
      used = 0;
    }
    if (used != digits.size() || digits.empty()) return "score line '" + l + "'";
    if (i > 15 && v > previous) return "scores out of order at line " + std::to_string(i + 1);
    previous = v;
  }
  return {};
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string ScoreLine(long long v) { return v < 0 ? "-" + std::to_string(-v) + " " : " " + std::to_string(v) + " "; }

class Campaign {
 public:
  explicit Campaign(const CampaignPlan& plan) : plan_(plan), rng_(plan.seed * 2654435761u + 17u) {
    if (plan.userFolder.empty()) {
      static std::atomic<int> counter{0};
      ownFolder_ =
          fs::temp_directory_path() / ("bastiron-soak-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
      fs::remove_all(ownFolder_);
      userFolder_ = ownFolder_;
    } else {
      userFolder_ = plan.userFolder;
    }
    fs::create_directories(userFolder_ / "misc");
    t_.ws.SetUserDataFolder(userFolder_.string());
    t_.ws.autoAnswer = [this](const std::string& text, int style, const std::string& title) {
      result_.boxTitles.push_back(title);
      boxTexts_.push_back(text);
      // The player keeps the difficulty picked and acknowledges everything else.
      return (style & 15) == platform::MsgBoxStyle::YesNo ? platform::MsgBoxResult::Yes : platform::MsgBoxResult::Ok;
    };
    t_.game.ws.RunToEnd(MainLoad(t_.game));
    t_.game.random.Seed(plan.seed);
    t_.backend.quitAfterTick = t_.ws.GetTickCount() + kVirtualGuardMs;
  }
  ~Campaign() {
    std::error_code ec;
    if (!ownFolder_.empty()) fs::remove_all(ownFolder_, ec);
  }

  CampaignResult Run() {
    gunner_.useKeys = plan_.keys;
    Hook();
    const std::uint32_t start = t_.ws.GetTickCount();
    try {
      for (int game = 0; game < std::max(1, plan_.games); ++game) {
        const bool last = game + 1 >= std::max(1, plan_.games);
        PlayGame(!last && plan_.abandon);
      }
    } catch (const StopAtViolation&) {
    } catch (const Runaway& r) {
      Record(r.why);
    } catch (const ProgramExit&) {
      Record("the campaign ran past the virtual time guard and the game was told to quit");
    }
    result_.frames = frames_;
    result_.shots = gunner_.shots;
    result_.score = s().Score;
    result_.lastLevelNum = s().LevelNum;
    result_.virtualSeconds = (t_.ws.GetTickCount() - start) / 1000.0;
    Unhook();
    return std::move(result_);
  }

 private:
  GameState& s() { return t_.state(); }
  MainWindow& m() { return t_.main(); }
  std::uint32_t Now() { return t_.ws.GetTickCount(); }

  void Record(const std::string& what) {
    if (result_.violations.size() >= kKeptViolations) {
      ++result_.droppedViolations;
      return;
    }
    result_.violations.push_back({plan_.seed, inLevel_ ? level_ + 1 : 0, inLevel_ ? levelFrames_ : 0, what});
  }
  void Note(const std::string& what) {
    Record(what);
    if (plan_.stopAtFirstViolation) throw StopAtViolation{};
  }
  void Check(bool ok, const std::string& what) {
    if (!ok) Note(what);
  }

  // ------------------------------------------------------------------ hooks

  void Hook() {
    t_.game.afterFrame = [this] { OnFrame(); };
    // What the player sees: every few passes of the pump the presented screen is compared
    // with a fresh compose of the game's state.
    t_.ws.onStaleScreen = [this](const std::string& report) { Note("stale screen: " + report); };
    t_.ws.staleCheckEvery = std::max(1, plan_.screenCheckEvery);
    t_.backend.onWait = [this](platform::HeadlessBackend&) { OnWait(); };
    // Every handler that may change the tables between frames is followed by a fresh
    // snapshot, so that each frame is checked against what it started from.
    t_.game.afterSpawn = [this](const char* spawn) {
      // Once the level clock has run out (the step that finds it at zero also empties its
      // bar) no missile is launched, split or sent in by an aircraft any more; only the
      // crates keep coming. When the ground cuts the clock to zero, the spawns stop at the
      // clock's next step.
      const bool stopsAtZero = std::string(spawn) != "Bonus";
      if (stopsAtZero && inLevel_ && Val(m().LblTimeLeft->caption) <= 0 && m().ProTimeLeft->width == 0)
        Note(std::string(spawn) + " spawn fell due after the level clock ran out");
      Snap();
    };
    auto mouse = m().PicMain->onMouseDown;
    m().PicMain->onMouseDown = [this, mouse](int button, int shift, int x, int y) {
      const long frames = frames_;
      mouse(button, shift, x, y);
      AfterShot(frames);
    };
    auto key = m().PicMain->onKeyDown;
    m().PicMain->onKeyDown = [this, key](int& code, int shift) {
      const long frames = frames_;
      key(code, shift);
      AfterShot(frames);
    };
  }
  void Unhook() {
    t_.game.afterFrame = nullptr;
    t_.game.afterSpawn = nullptr;
    t_.ws.onStaleScreen = nullptr;
    t_.backend.onWait = nullptr;
  }

  void Snap() {
    auto& e = s().Entities;
    pre_.icbm = e[EntityKind::Icbm];
    pre_.bombs = e[EntityKind::Bomb];
    pre_.aircraft = e[EntityKind::Aircraft];
    pre_.crates = e[EntityKind::Crate];
    pre_.score = s().Score;
    for (int i = 0; i < 3; ++i) {
      pre_.missiles[i] = s().Missiles(i);
      pre_.siteType[i] = static_cast<int>(s().WeaponOf(i));
    }
    pre_.siteSel = s().ShotLauncher;
    pre_.bType = s().AircraftType;
    pre_.freeSams = 0;
    for (int slot = 0; slot < 20; ++slot) pre_.freeSams += !e[EntityKind::Sam][slot].Active;
  }

  // ------------------------------------------------------------------ the player

  void Pump(std::uint32_t ms = 20) {
    t_.ws.WaitForEvents(Now() + ms);
    PollPlayState();
  }
  void Click(platform::Control& c) {
    t_.backend.ScheduleClick(Now(), c.ScreenX() + c.PixelWidth() / 2, c.ScreenY() + c.PixelHeight() / 2);
    Pump();
  }
  void Press(int key, int character = -1) {
    t_.backend.ScheduleKey(Now(), key, 0, character);
    Pump();
  }

  // What the checks track within one game.
  void NewGameTracking(bool abandon) {
    started_ = gameOverChecked_ = inLevel_ = false;
    abandon_ = abandon;
    abandonFrame_ = abandon ? 200 + static_cast<long>(rng_() % 3000) : 0;
    gameFrames_ = 0;
    lastLevel_ = -1;
    expectedScore_ = 0;
    pendingTally_ = 0;
    keyAt_ = 0;
    pauseAsked_ = nullptr;
  }

  void PlayGame(bool abandon) {
    NewGameTracking(abandon);
    auto& n = t_.game.dialogs->New;
    platform::Form& frmNew = t_.game.dialogs->FrmNew;
    boardBefore_ = FileBytes(ConfigFilePath(t_.game));
    Press(Key::F2);
    if (!t_.ws.IsLoaded(frmNew) || !frmNew.visible) {
      Note("F2 did not open the New Game dialog");
      return;
    }
    // The callsign: into the box, to its end, rub out what is there, type the new one.
    Click(*n.TxtName);
    Press(Key::End);
    for (std::size_t i = n.TxtName->caption.size(); i > 0; --i) Press(Key::Back, 8);
    for (unsigned char ch : plan_.callsign) Press(std::toupper(ch), ch);
    Check(n.TxtName->caption == plan_.callsign.substr(0, 16), "the callsign box holds '" + n.TxtName->caption + "'");
    platform::Control* options[3] = {n.OptEasy, n.OptMed, n.OptHard};
    if (options[plan_.difficulty]->value == 0) Click(*options[plan_.difficulty]);
    Check(options[plan_.difficulty]->value != 0, "the difficulty option did not take the click");
    if ((n.ChSkip->value == 1) != plan_.skip) Click(*n.ChSkip);
    Check((n.ChSkip->value == 1) == plan_.skip, "the skip box did not take the click");

    result_.boxTitles.clear();
    boxTexts_.clear();
    Click(*n.CmdGo);  // the whole game runs inside this click, unless it pauses
    Check(started_, "Go did not start a game");

    // Whatever comes back here: a paused game to resume, or the end of the game.
    std::uint32_t pausedAt = 0;
    for (int turn = 0; started_ && !gameOverChecked_; ++turn) {
      if (s().GamePlay == PlayState::PauseAsked && abandonNow_) {
        // Paused to give up: Close Game (F12, in a page F10), answered Yes.
        Press(kCloseGameKey);
        continue;
      }
      if (s().GamePlay == PlayState::PauseAsked) {
        if (!pausedAt) pausedAt = Now() + 500 + rng_() % 3000;
        if (Now() >= pausedAt) {
          pausedAt = 0;
          Press(Key::Space, ' ');
          continue;
        }
      }
      Pump(50);
      if (turn > 200000) throw Runaway{"the player's loop found nothing to do"};
    }
    // After the game: the board (and, after a fair win, the About box) to close.
    // The one on top goes first.
    for (int turn = 0; turn < 50; ++turn) {
      platform::Form* top = t_.ws.ActiveForm();
      if (top == &t_.game.campaign->FrmScore) {
        Click(*t_.game.campaign->CmdOK);
      } else if (top == &t_.game.dialogs->FrmAbout) {
        Click(*t_.game.dialogs->About.CmdOK);
      } else if (t_.ws.IsLoaded(t_.game.campaign->FrmScore)) {
        Press(Key::F3);  // the board went behind the main window: High Scores brings it up
      } else {
        break;
      }
    }
    Check(!t_.ws.IsLoaded(t_.game.campaign->FrmScore) && !t_.ws.IsLoaded(t_.game.dialogs->FrmAbout),
          std::string("the board or the About box does not close; on top: ") +
              (t_.ws.ActiveForm() ? t_.ws.ActiveForm()->Name() : "none") +
              (t_.ws.IsLoaded(t_.game.campaign->FrmScore) ? " board loaded" : "") +
              (t_.ws.IsLoaded(t_.game.dialogs->FrmAbout) ? " about loaded" : ""));
    Check(m().Main.enabled && m().MnuNew1->enabled && !m().MnuClose->enabled,
          "after the game the main window is not back to idle");
    result_.gameEnded = s().GamePlay == PlayState::None;
  }

  // Called whenever the game waits: the briefings' keys, and the sequence points.
  void OnWait() {
    PollPlayState();
    if (Now() - startTick_ > kVirtualGuardMs) throw Runaway{"virtual time guard"};
    const PlayState play = s().GamePlay;
    if (play == PlayState::SetUp || play == PlayState::Sequence) Snap();
    auto& c = *t_.game.campaign;
    const bool briefingWaits = c.LblAnyKey->visible && m().PicBriefPanel->left == 0 && !c.LblBriefText->caption.empty();
    if (!briefingWaits) {
      keyAt_ = 0;
      return;
    }
    if (keyAt_ == 0) {
      // A player reads some of the text (sometimes all of it), then presses a key.
      readChars_ = rng_() % 4 == 0 ? 100000 : 10 + rng_() % 150;
      keyAt_ = 1;
    }
    const std::size_t want = std::min<std::size_t>(readChars_, s().BriefText.size());
    if (c.LblBriefText->caption.size() < want) return;
    if (keyAt_ == 1) {
      static constexpr std::array<std::pair<int, int>, 6> kKeys{
          {{'K', 'k'}, {'7', '7'}, {Key::Space, ' '}, {Key::Return, 13}, {Key::Escape, 27}, {'Z', 'Z'}}};
      const auto [key, ch] = kKeys[rng_() % kKeys.size()];
      t_.backend.ScheduleKey(Now() + 5, key, 0, ch);
      keyAt_ = Now() + 5;
    } else if (Now() > keyAt_ + 1000) {
      Note("the briefing of mission " + std::to_string(s().LevelNum + 1) + " did not end on a key");
      t_.backend.ScheduleKey(Now() + 5, 'K', 0, 'k');
      keyAt_ = Now() + 5;
    }
  }

  // ------------------------------------------------------------------ play states

  static bool Allowed(PlayState from, PlayState to) {
    // As seen from outside: set-up (0) may follow a sequence (4) or idle directly, since
    // the briefing's start and the level set-up run without a wait between them.
    static const std::set<std::pair<PlayState, PlayState>> kMoves = {
        {PlayState::None, PlayState::Sequence},    {PlayState::None, PlayState::SetUp},
        {PlayState::Sequence, PlayState::SetUp},   {PlayState::Sequence, PlayState::None},
        {PlayState::SetUp, PlayState::Running},    {PlayState::Running, PlayState::PauseAsked},
        {PlayState::Running, PlayState::AllClear}, {PlayState::PauseAsked, PlayState::Running},
        {PlayState::AllClear, PlayState::Sequence}};
    return kMoves.count({from, to}) != 0;
  }

  void PollPlayState() {
    const PlayState now = s().GamePlay;
    if (now == lastPlay_) return;
    const bool givingUp = abandonNow_ && lastPlay_ == PlayState::PauseAsked && now == PlayState::None;
    Check(givingUp || Allowed(lastPlay_, now), "GamePlay moved from " + std::to_string(static_cast<int>(lastPlay_)) +
                                                   " to " + std::to_string(static_cast<int>(now)));
    if (now == PlayState::PauseAsked) {
      pauseStart_ = Now();
      pauseAsked_ = nullptr;
    }
    if (lastPlay_ == PlayState::PauseAsked) pausedMs_ += Now() - pauseStart_;
    const PlayState from = lastPlay_;
    lastPlay_ = now;
    if (now != PlayState::None && !started_) {
      started_ = true;
      startTick_ = Now();
    }
    if (now == PlayState::SetUp) OnSetUp(from);
    if (now == PlayState::None && started_ && !gameOverChecked_) {
      if (abandonNow_)
        OnGameAbandoned();
      else
        OnGameOver();
    }
  }

  // A game given up with Close Game: no bonus, no board entry, no message but the question.
  void OnGameAbandoned() {
    gameOverChecked_ = true;
    abandonNow_ = false;
    inLevel_ = false;
    result_.abandoned += 1;
    std::string shown;
    for (const auto& title : result_.boxTitles) shown += "[" + title + "]";
    Check(shown == "[Close]", "messages of a game given up: " + shown);
    Check(FileBytes(ConfigFilePath(t_.game)) == boardBefore_, "a game given up changed the board file");
  }

  // A level has just been set up (its briefing is about to run).
  void OnSetUp(PlayState from) {
    inLevel_ = false;
    const bool firstLevel = from == PlayState::None;
    const int expectedMissiles = s().Cheat && s().CheatLevel == -1 ? 99 : (s().LevelNum > 8 ? 27 : 23);
    for (int i = 0; i < 3; ++i)
      Check(s().Missiles(i) == expectedMissiles,
            "launcher " + std::to_string(i) + " set up with " + std::to_string(s().Missiles(i)) + " missiles");
    if (firstLevel) {
      Check(s().Score == 0, "a new game starts with score " + NumText(s().Score));
      Check(s().WeaponL == Weapon::Single && s().WeaponM == Weapon::Single && s().WeaponR == Weapon::Single,
            "a new game starts with upgrades");
      Check(s().CityCount == 8 && s().ReserveCities == 0, "a new game starts without eight cities");
      int expectedLevel = 0;
      if (s().Cheat && s().CheatLevel != -1)
        expectedLevel = s().CheatLevel;
      else if (plan_.skip)
        expectedLevel = 3;
      Check(s().LevelNum == expectedLevel, "a new game starts on mission " + std::to_string(s().LevelNum + 1));
    } else {
      Check(s().Score == expectedScore_,
            "after the tally the score is " + NumText(s().Score) + ", expected " + NumText(expectedScore_));
      Check(s().LevelNum == lastLevel_ + 1,
            "mission " + std::to_string(s().LevelNum + 1) + " follows mission " + std::to_string(lastLevel_ + 1));
      // One reserve city is earned exactly when the score has reached the next threshold.
      const bool earn = expectedScore_ >= minRCAtEnd_ && minRCAtEnd_ <= 100 * extraCityAtEnd_ && extraCityAtEnd_ > 0;
      const int before = citiesAtEnd_ + reserveAtEnd_ + (earn ? 1 : 0);
      Check(s().CityCount + s().ReserveCities == before,
            "cities and reserve after the tally: " + std::to_string(s().CityCount) + " + " +
                std::to_string(s().ReserveCities) + ", expected " + std::to_string(before) + " in all");
      Check(s().NextCityScore == minRCAtEnd_ + (earn ? extraCityAtEnd_ : 0), "the next reserve-city threshold");
      const int destroyed = 8 - citiesAtEnd_;
      const int rebuilt = std::min(destroyed, reserveAtEnd_ + (earn ? 1 : 0));
      Check(s().CityCount == citiesAtEnd_ + rebuilt, "cities rebuilt from the reserve");
    }
  }

  void OnGameOver() {
    gameOverChecked_ = true;
    const bool completed = s().LevelNum == 100;
    const bool cheated = s().Callsign == "Speed Changed" || s().Cheat;
    double expected = expectedScore_;
    if (completed) expected += pendingTally_ + 10000;
    if (!cheated && s().ChosenDifficulty == Difficulty::Slow) expected += 5000;
    if (!cheated && s().ChosenDifficulty == Difficulty::BringItOn) expected += 10000;
    Check(s().Score == expected, "the game ends with score " + NumText(s().Score) + ", expected " + NumText(expected));

    // The messages of the end of a game, in order.
    std::vector<std::string> want;
    if (completed) want.push_back("Award of EXCELLENCE!... and freakyness");
    if (cheated) {
      want.push_back("Cheater, Cheater, Cheater");
    } else {
      if (s().ChosenDifficulty == Difficulty::Slow) want.push_back("Elite");
      if (s().ChosenDifficulty == Difficulty::BringItOn) want.push_back("Impossible");
      want.push_back("");  // "Score" or "Rank", decided below
    }
    const auto& titles = result_.boxTitles;
    bool same = titles.size() >= want.size();
    for (std::size_t i = 0; same && i < want.size(); ++i)
      same = want[i].empty() ? (titles[i] == "Score" || titles[i] == "Rank") : titles[i] == want[i];
    std::string shown;
    for (const auto& title : titles) shown += "[" + title + "]";
    Check(same, "end-of-game messages " + shown);

    // The board file: well formed, and holding exactly the entry the ranking rule gives.
    const std::string bytes = FileBytes(ConfigFilePath(t_.game));
    std::vector<std::string> lines, before;
    const std::string fault = BoardFault(bytes, lines);
    Check(fault.empty(), "board file after the game: " + fault);
    if (!fault.empty() || !BoardFault(boardBefore_, before).empty()) return;
    std::string expectedBytes = boardBefore_;
    int place = -1;
    if (!cheated) {
      const long long final = std::llround(std::nearbyint(s().Score));
      for (int i = 0; i < 10 && place == -1; ++i)
        if (std::stoll(before[15 + i]) <= final) place = i + 1;
      if (place != -1) {
        std::vector<std::string> out(before.begin(), before.begin() + 5);
        out[1] = s().KeyLeft, out[2] = s().KeyMiddle, out[3] = s().KeyRight, out[4] = s().ControlMode.StoredText();
        std::vector<std::string> names(before.begin() + 5, before.begin() + 15);
        std::vector<long long> scores;
        for (int i = 0; i < 10; ++i) scores.push_back(std::stoll(before[15 + i]));
        names.insert(names.begin() + (place - 1), s().Callsign);
        scores.insert(scores.begin() + (place - 1), final);
        out.insert(out.end(), names.begin(), names.begin() + 10);
        for (int i = 0; i < 10; ++i) out.push_back(ScoreLine(scores[i]));
        expectedBytes.clear();
        for (const auto& l : out) expectedBytes += l + "\r\n";
      }
      const bool ranked = std::find(titles.begin(), titles.end(), "Rank") != titles.end();
      Check(ranked == (place != -1), "the rank message does not follow the board's ranking rule");
      for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == "Score" || titles[i] == "Rank") {
          Check(boxTexts_[i].find(NumText(s().Score)) != std::string::npos,
                "the " + titles[i] + " message does not show the score " + NumText(s().Score));
          if (titles[i] == "Rank")
            Check(boxTexts_[i].find("You placed " + Ordinal(place) + ". on") != std::string::npos,
                  "the rank message names the wrong place");
        }
    }
    Check(bytes == expectedBytes, place == -1
                                      ? "the board file changed without an entry"
                                      : "the board file does not hold the entry at place " + std::to_string(place));
  }

  // ------------------------------------------------------------------ frames

  void OnFrame() {
    ++frames_;
    ++gameFrames_;
    if (frames_ > kFrameGuard) throw Runaway{"frame guard"};
    if (!inLevel_) StartLevel();
    ++levelFrames_;
    if (plan_.tamper) plan_.tamper(t_.game, s().LevelNum + 1, levelFrames_);
    // A pause asked for after the last frame takes effect before this one.
    if (pauseAsked_) {
      Note(std::string("pausing with ") + pauseAsked_ + " did not pause the game");
      pauseAsked_ = nullptr;
    }
    PollPlayState();
    CheckTables();
    CheckFrameChanges();
    CheckClock();
    CheckSounds();
    if (s().GamePlay == PlayState::AllClear) EndLevel();
    gunner_.AfterFrame(static_cast<int>(frames_));
    if (abandon_ && !abandonNow_ && gameFrames_ >= abandonFrame_ && s().GamePlay == PlayState::Running) {
      abandonNow_ = true;  // pause now, then give the game up from the menu
      t_.backend.ScheduleKey(Now(), Key::Space, 0, ' ');
      pauseAsked_ = "the space bar";
    } else if (plan_.pauses && s().GamePlay == PlayState::Running && rng_() % 1200 == 0) {
      static const char* const kWays[3] = {"the space bar", "Alt with a letter", "the loss of the focus"};
      const int way = static_cast<int>(rng_() % 3);
      if (way == 0) t_.backend.ScheduleKey(Now(), Key::Space, 0, ' ');
      if (way == 1) t_.backend.ScheduleKey(Now(), 'P', platform::ShiftState::Alt);
      if (way == 2) t_.backend.PushInput({InputEvent::Type::FocusLost});
      pauseAsked_ = kWays[way];
    }
    Snap();
  }

  void StartLevel() {
    inLevel_ = true;
    level_ = s().LevelNum;
    levelFrames_ = 0;
    clockStart_ = s().ClockStart;
    seconds_ = s().LevelSeconds;
    interval_ = s().FrameInterval;
    clockZeroFrame_ = -1;
    clockLate_ = clearLate_ = false;
    pausedMs_ = 0;
    allEmptySeen_ = false;
    speedMin_ = std::max(0.5f, s().IcbmSpeedMin);
    Check(s().LevelNum >= 0 && s().LevelNum <= 20, "a level with LevelNum " + std::to_string(s().LevelNum));
  }

  void EndLevel() {
    result_.levelsPlayed += 1;
    bool quiet = true;
    for (const auto& row : s().Entities)
      for (const Entity& e : row) quiet = quiet && !e.Active;
    Check(quiet, "all clear with something still active");
    lastLevel_ = s().LevelNum;
    int standing = 0;
    for (const Entity& c : s().Cities) standing += c.Frame != -1;
    citiesAtEnd_ = standing;
    reserveAtEnd_ = s().ReserveCities;
    minRCAtEnd_ = s().NextCityScore;
    extraCityAtEnd_ = s().CityScoreStep;
    const bool won = s().CityCount > 0 || s().ReserveCities > 0;
    const bool paid = s().LevelNum >= 3;
    const bool unlimited = s().Cheat && s().CheatLevel == -1;
    int missiles = 0;
    for (int i = 0; i < 3; ++i) missiles += std::max(0, s().Missiles(i));
    pendingTally_ = won && paid ? 100 * standing + (unlimited ? 0 : 20 * missiles) : 0;
    // The training missions hold the score at 0; the last mission's tally is counted at the game's end.
    expectedScore_ = s().LevelNum < 3 ? 0.0f : s().Score;
    if (s().LevelNum != 20) expectedScore_ += pendingTally_;
    inLevel_ = false;
  }

  void CheckClock() {
    const double left = Val(m().LblTimeLeft->caption);
    const std::uint32_t now = Now();
    const double played = now - clockStart_;
    const bool allGone = s().CityCount == 0 && s().MissilesL == -1 && s().MissilesM == -1 && s().MissilesR == -1;
    if (clockZeroFrame_ < 0) {
      if (left <= 0) {
        clockZeroFrame_ = levelFrames_;
        if (!allGone) {
          Check(played >= seconds_ * 1000.0 - 100,
                "the level clock ran out after " + NumText(played) + " ms of " + std::to_string(seconds_) + " s");
          Check(played <= seconds_ * 1000.0 + pausedMs_ + 2 * interval_ + 200,
                "the level clock ran out late, after " + NumText(played) + " ms");
        }
      } else if (!clockLate_ && played > seconds_ * 1000.0 + pausedMs_ + 5000) {
        clockLate_ = true;
        Note("the level clock still reads " + m().LblTimeLeft->caption + " after " + NumText(played) + " ms");
      }
      return;
    }
    // Once the clock reads zero the field must clear: the slowest missile from the top,
    // an aircraft finishing its crossing and its last salvo, the last crate and blasts.
    const long bound = 600 + 2 * static_cast<long>(std::ceil(505 / speedMin_));
    if (!clearLate_ && levelFrames_ - clockZeroFrame_ > bound) {
      clearLate_ = true;
      Note("the level is not over " + std::to_string(bound) +
           " frames after its clock ran out; active: " + ActiveList());
    }
  }

  // The active entities, as "kind:slot" items (for reports).
  std::string ActiveList() {
    std::string list;
    for (int row = 0; row < kKinds; ++row)
      for (int slot = 0; slot < kSlots; ++slot)
        if (s().Entities.rows[row][slot].Active) {
          const Entity& e = s().Entities.rows[row][slot];
          list += " " + std::to_string(row) + ":" + std::to_string(slot) + "@" + std::to_string(e.X) + "," +
                  std::to_string(e.Y) + "/" + std::to_string(e.W) + "," + std::to_string(e.H);
        }
    return list;
  }

  // Where each kind may be: on the field or just beyond its edges.
  void CheckPlace(EntityKind kind, int slot, const Entity& e) {
    auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    bool ok = true;
    switch (kind) {
      case EntityKind::Sam:
        ok = within(e.TargetX, -64, 1032) && within(e.TargetY, 0, 420) && within(e.Y, e.TargetY - 1, 464) &&
             within(e.X, -200, 1170);
        break;
      case EntityKind::Aircraft: ok = within(e.Y, 51, 250) && within(e.X, -e.W - 10, 969 + 10); break;
      case EntityKind::Bomb: ok = within(e.X, -100, 1070) && within(e.Y, 51, 512); break;
      case EntityKind::SamBlast: ok = within(e.X, -100, 1005) && within(e.Y, -40, 480); break;
      case EntityKind::WreckA:
      case EntityKind::WreckB:
      case EntityKind::WreckC: ok = within(e.X, -500, 1500) && within(e.Y, -100, 900); break;
      case EntityKind::Crate:
        // It is drawn CrateLife + 1 times and goes at the update after.
        ok = within(e.X, 50, 919) && within(e.Y, 50, 370) && e.Ticks <= e.LastFrame + 1;
        break;
      case EntityKind::Icbm:
        // An aircraft half beyond an edge still launches from the middle of its underside.
        ok = within(e.X, -70, 1040) && within(e.Y, 0, 399) && within(e.W, -70, 1040) && within(e.H, e.Y, 512) &&
             within(e.TargetX, 5, 964) && e.Speed >= s().IcbmSpeedMin - 1e-4f && e.Speed <= s().IcbmSpeedMax + 1e-4f;
        break;
      case EntityKind::CityFire: ok = slot < kCities && e.X == s().Cities[slot].X + 4 && e.Y == 460; break;
      case EntityKind::SiteBlast: ok = e.X == std::array<int, 3>{7, 460, 900}[slot] && e.Y == 432; break;
      case EntityKind::BombBlast: ok = within(e.X, -140, 1070) && within(e.Y, 0, 520); break;
      case EntityKind::CrateBlast: ok = within(e.X, 1, 870) && within(e.Y, 1, 321); break;
      default: ok = false;  // the reserved kinds never live
    }
    // An animation shows only its own frames.
    if (e.Animated && (e.Frame < 0 || e.Frame > e.LastFrame))
      Note("kind " + std::to_string(Index(kind)) + " slot " + std::to_string(slot) + " on frame " +
           std::to_string(e.Frame) + " of " + std::to_string(e.LastFrame));
    if (!ok)
      Note("kind " + std::to_string(Index(kind)) + " slot " + std::to_string(slot) + " out of place at (" +
           std::to_string(e.X) + ", " + std::to_string(e.Y) + ") size/head (" + std::to_string(e.W) + ", " +
           std::to_string(e.H) + ")");
  }

  // The news of battle is heard whole: an effect of key priority (a city or site lost, an
  // aircraft down, the siren, a crate...) is never dropped and its voice never taken over.
  // An effect is judged once no other can cut it any more (two seconds after its start).
  void CheckSounds() {
    const auto& log = t_.backend.SoundLog();
    for (; soundsJudged_ < log.size() && log[soundsJudged_].tick + 2000 <= Now(); ++soundsJudged_) {
      const auto& e = log[soundsJudged_];
      if ((e.what != "effect" && e.what != "dropped") || EffectPriorityOf(e.path) != platform::EffectPriority::Key)
        continue;
      Check(e.what == "effect", "key sound dropped: " + e.path);
      Check(!e.cut, "key sound cut short: " + e.path);
    }
  }

  void CheckTables() {
    auto& st = s();
    const auto& table = st.Entities;
    int icbms = 0, aircraft = 0, crates = 0;
    for (int row = 0; row < kKinds; ++row)
      for (int slot = 0; slot < kSlots; ++slot) {
        const Entity& e = table.rows[row][slot];
        if (!e.Active) continue;
        if (slot >= kSlotCount[row]) {
          Note("kind " + std::to_string(row) + " active in slot " + std::to_string(slot) + " beyond its " +
               std::to_string(kSlotCount[row]));
          continue;
        }
        const auto kind = static_cast<EntityKind>(row);
        CheckPlace(kind, slot, e);
        icbms += kind == EntityKind::Icbm;
        if (kind == EntityKind::Aircraft) {
          ++aircraft;
          Check(slot == st.AircraftType, "the aircraft in play is not of type AircraftType");
        }
        if (kind == EntityKind::Crate) {
          ++crates;
          Check(slot == st.CrateType, "the crate in play is not of type CrateType");
        }
      }
    Check(!table[EntityKind::Bomb][0].Active, "bomb slot 0 in use");
    Check(aircraft <= 1 && crates <= 1, "more than one aircraft or crate in play");
    Check(icbms == st.IcbmCount,
          "IcbmCount " + std::to_string(st.IcbmCount) + " with " + std::to_string(icbms) + " enemy missiles active");
    int standing = 0;
    for (const Entity& c : st.Cities) {
      Check(c.Active == (c.Frame != -1), "a city stands without a picture, or lies with one");
      standing += c.Active;
    }
    Check(standing == st.CityCount,
          "CityCount " + std::to_string(st.CityCount) + " with " + std::to_string(standing) + " cities standing");
    for (int i = 0; i < 3; ++i) {
      Check(st.Missiles(i) >= -1, "a launcher count below -1");
      Check(st.Site(i)[st.SiteStyle].Active == (st.Missiles(i) != -1),
            "launcher " + std::to_string(i) + "'s site and its count disagree");
    }
    Check(
        st.GamePlay == PlayState::Running || st.GamePlay == PlayState::PauseAsked || st.GamePlay == PlayState::AllClear,
        "a frame ran with GamePlay " + std::to_string(static_cast<int>(st.GamePlay)));
    if (st.LevelNum < 3) Check(m().LblScore->caption == "0", "a training mission shows a score");
    // The frame cap is the difficulty's, lifted (1 ms) only once no launcher had a missile left.
    if (st.MissilesL <= 0 && st.MissilesM <= 0 && st.MissilesR <= 0) allEmptySeen_ = true;
    Check(st.FrameInterval == st.BaseFrameInterval || (st.FrameInterval == 1 && allEmptySeen_),
          "frame interval " + NumText(st.FrameInterval) + " with " + std::to_string(st.MissilesL) + "/" +
              std::to_string(st.MissilesM) + "/" + std::to_string(st.MissilesR) + " missiles");
  }

  // What one frame changed against what it started from: the score only by the amounts of
  // what it destroyed or collected, the launchers' counts only by a collected crate.
  void CheckFrameChanges() {
    auto& st = s();
    const auto& table = st.Entities;

    // The aircraft: shot down is worth +160 (-700 for the civil types); flying off is worth nothing.
    std::vector<long> aircraftValues{0};
    const Entity& plane = pre_.aircraft[pre_.bType];
    if (plane.Active && !table[EntityKind::Aircraft][pre_.bType].Active) {
      const long value = pre_.bType == 3 || pre_.bType == 10 ? -700 : 160;
      const bool right = plane.MoverFacing() == Facing::Right;
      const int x = right ? Round(plane.X + plane.Speed) : Round(plane.X - plane.Speed);
      const bool gone = right ? x > 969 : x + plane.W < 0;
      aircraftValues = gone ? std::vector<long>{0, value} : std::vector<long>{value};
    }
    // The crate: collected pays by its type; expired pays nothing.
    long crateValue = 0;
    int crateType = -1;
    for (int type = 0; type < 10; ++type) {
      const Entity& c = pre_.crates[type];
      if (c.Active && !table[EntityKind::Crate][type].Active && c.Ticks <= c.LastFrame) {
        crateType = type;
        crateValue = CratePoints(type);
      }
    }
    // Enemy missiles: one that ended above the ground band was shot down (+30); one that
    // ended in the band may have been shot or may have struck; a salvo launched in this
    // frame may have been caught at once.
    int killsLo = 0, killsHi = 0;
    for (int slot = 0; slot < 30; ++slot) {
      const Entity& before = pre_.icbm[slot];
      if (!Ended(before, table[EntityKind::Icbm][slot]) || before.H >= 505) continue;
      ++killsHi;
      if (before.H < 464) ++killsLo;
    }
    if (plane.Active && MissileAircraft(pre_.bType) && plane.Ticks + 1 >= plane.LastFrame) killsHi += plane.Frame;
    // Bombs: each that ended may have been shot (+50).
    int bombsHi = 0;
    for (int slot = 1; slot < 20; ++slot) {
      const Entity& before = pre_.bombs[slot];
      const Entity& now = table[EntityKind::Bomb][slot];
      if (before.Active && (!now.Active || now.Speed != before.Speed || now.Y != Round(before.Y + before.Speed)))
        ++bombsHi;
    }

    const double base = st.LevelNum < 3 ? 0.0 : pre_.score;
    const double delta = st.Score - base;
    bool explained = delta == std::floor(delta);
    if (explained) {
      explained = false;
      const long d = static_cast<long>(delta);
      for (long aircraftValue : aircraftValues)
        for (int bombs = 0; bombs <= bombsHi && !explained; ++bombs) {
          const long rest = d - aircraftValue - crateValue - 50L * bombs;
          explained = rest % 30 == 0 && rest / 30 >= killsLo && rest / 30 <= killsHi;
        }
    }
    if (!explained)
      Note("score moved by " + NumText(delta) + " in a frame (missiles " + std::to_string(killsLo) + " to " +
           std::to_string(killsHi) + ", bombs up to " + std::to_string(bombsHi) + ", crate " +
           std::to_string(crateType) + ")");

    // Launchers: a count moves in a frame only when its site falls (-1) or a crate adds to it.
    for (int i = 0; i < 3; ++i) {
      const int before = pre_.missiles[i], now = st.Missiles(i);
      if (now == before || now == -1) continue;
      bool ok = false;
      if (before >= 0) {
        if (crateType == 6) ok = now == before + 5;
        if (crateType == 2 || crateType == 4)
          ok = (i == pre_.siteSel || i == st.ShotLauncher) && now == before + (crateType == 2 ? 5 : 10);
      }
      Check(ok, "launcher " + std::to_string(i) + " went from " + std::to_string(before) + " to " +
                    std::to_string(now) + " missiles in a frame");
    }
  }

  // After a click or a key on the play field: at most the chosen launcher's count changed,
  // by what its weapon and the free missile slots make of one shot.
  void AfterShot(long framesBefore) {
    PollPlayState();
    // The space bar resumes play from the key handler, and the game then runs inside it.
    if (frames_ != framesBefore) return;
    auto& st = s();
    if (st.MissilesL <= 0 && st.MissilesM <= 0 && st.MissilesR <= 0) allEmptySeen_ = true;
    for (int i = 0; i < 3; ++i) {
      const int before = pre_.missiles[i], now = st.Missiles(i);
      if (now == before) continue;
      // One missile a shot: the instant blast always, a shot in flight when at least one of
      // its missiles finds a free slot (a double or triple shot no more than a single one).
      const int weapon = pre_.siteType[i];
      const int expected = weapon == 1 || pre_.freeSams > 0 ? before - 1 : before;
      Check(i == st.ShotLauncher && now == expected, "a shot took launcher " + std::to_string(i) + " from " +
                                                         std::to_string(before) + " to " + std::to_string(now) +
                                                         " missiles (weapon " + std::to_string(weapon) + ")");
    }
    Check(st.Score == pre_.score || st.LevelNum < 3, "a shot changed the score");
    Snap();
  }

  CampaignPlan plan_;
  std::mt19937 rng_;  // the player's own choices; the game's sequence stays its own
  fs::path ownFolder_, userFolder_;
  testing::TestGame t_;
  testing::Gunner gunner_{t_};
  CampaignResult result_;
  std::vector<std::string> boxTexts_;
  std::string boardBefore_;
  Snapshot pre_;

  PlayState lastPlay_ = PlayState::None;
  bool started_ = false;
  bool gameOverChecked_ = false;
  std::uint32_t startTick_ = 0;
  std::uint32_t keyAt_ = 0;
  const char* pauseAsked_ = nullptr;
  bool abandon_ = false, abandonNow_ = false;
  long abandonFrame_ = 0;
  long gameFrames_ = 0;
  std::size_t readChars_ = 0;

  long frames_ = 0;
  bool inLevel_ = false;
  int level_ = 0;
  long levelFrames_ = 0;
  std::size_t soundsJudged_ = 0;  // sound log entries already checked
  double clockStart_ = 0;
  int seconds_ = 60;
  float interval_ = 100;
  long clockZeroFrame_ = -1;
  bool clockLate_ = false, clearLate_ = false;
  std::uint32_t pauseStart_ = 0;
  double pausedMs_ = 0;
  float speedMin_ = 1;
  bool allEmptySeen_ = false;

  int lastLevel_ = -1;
  float expectedScore_ = 0;
  int pendingTally_ = 0;
  int citiesAtEnd_ = 8, reserveAtEnd_ = 0;
  float minRCAtEnd_ = 0, extraCityAtEnd_ = 0;
};

}  // namespace

CampaignResult PlayCampaign(const CampaignPlan& plan) {
  Campaign campaign(plan);
  return campaign.Run();
}

std::string Describe(const Violation& v) {
  return "seed " + std::to_string(v.seed) + " mission " + std::to_string(v.level) + " frame " +
         std::to_string(v.frame) + ": " + v.what;
}

}  // namespace bastiron::soak
