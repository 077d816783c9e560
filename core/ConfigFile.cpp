#include "core/ConfigFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"

namespace bastiron {

namespace fs = std::filesystem;
using platform::MsgBoxStyle::Information;

namespace {

constexpr int kLines = 25;
constexpr int kFirstCallsign = 5;  // zero-based index of line 6
constexpr int kFirstScore = 15;    // zero-based index of line 16
// Beyond this a score line is no score the game can have reached: the file is damaged.
constexpr double kLargestScore = 9.0e18;

std::optional<std::vector<std::string>> ReadLines(const std::string& path) { return platform::ReadTextLines(path); }
std::optional<std::vector<std::string>> ReadLines(Game& g) { return ReadLines(ConfigFilePath(g)); }

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::error_code ec;
  fs::create_directories(platform::PathOf(path).parent_path(), ec);
  return platform::WriteTextLinesAtomic(path, lines);
}

// The folder whose lock guards every change of the file.
std::string FolderOf(const std::string& path) { return platform::FolderOfFile(path); }

using platform::Trim;

// Upper case as the game's text rules have it, Windows-1252 letters included.
std::string UpperCase(const std::string& utf8) {
  std::string s = platform::Utf8ToCp1252(utf8);
  for (char& ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z')
      c = static_cast<unsigned char>(c - 32);
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
      c = static_cast<unsigned char>(c - 32);
    else if (c == 0x9A || c == 0x9C || c == 0x9E)
      c = static_cast<unsigned char>(c - 16);
    else if (c == 0xFF)
      c = 0x9F;
    ch = static_cast<char>(c);
  }
  return platform::Cp1252ToUtf8(s);
}

// The first five lines of a new file: the header, then the keys and mode in force.
std::vector<std::string> KeyLines(const GameState& s) {
  return {kConfigHeader, s.KeyLeft, s.KeyMiddle, s.KeyRight, s.ControlMode};
}

bool ReadKeys(Game& g) {
  const auto lines = ReadLines(g);
  if (!lines || lines->size() < 5) return false;
  auto& s = g.state;
  s.KeyLeft = UpperCase(Trim((*lines)[1]));
  s.KeyMiddle = UpperCase(Trim((*lines)[2]));
  s.KeyRight = UpperCase(Trim((*lines)[3]));
  s.ControlMode = Trim((*lines)[4]);
  return true;
}

}  // namespace

std::string ConfigFilePath(Game& g) {
  const std::string path = g.ws.UserDataPath(datafiles::ConfigFile());
  const std::string shipped = g.ws.DataPath(datafiles::ConfigFile());
  std::error_code ec;
  if (path != shipped && !fs::exists(platform::PathOf(path), ec)) {
    // First run from the player's own data folder: start from the shipped file, or the defaults.
    // Written whole beside and renamed into place, so that an interrupted first run leaves no half copy.
    fs::create_directories(platform::PathOf(path).parent_path(), ec);
    platform::FolderLock lock(FolderOf(path));
    if (!fs::exists(platform::PathOf(path), ec)) {  // another game may have made it while this one waited
      const auto lines = platform::ReadTextLines(shipped);
      platform::WriteTextLinesAtomic(path, lines ? *lines : DefaultConfigLines());
    }
  }
  return path;
}

std::vector<std::string> DefaultConfigLines() {
  std::vector<std::string> lines{kConfigHeader, "A", "S", "D", "km"};
  for (int i = 0; i < 10; ++i) lines.emplace_back("Corvane");
  for (int score = 10000; score >= 1000; score -= 1000) lines.push_back(std::to_string(score));
  return lines;
}

std::string ScorePrintForm(long long score) {
  if (score < 0) return "-" + std::to_string(-static_cast<unsigned long long>(score)) + " ";
  return " " + std::to_string(score) + " ";
}

std::string BoardScoreText(const std::string& line) { return Trim(line); }

namespace {
// The damaged-file message, shown for a file that reads as damaged and for one that cannot be replaced.
void ReportConfigFileError(Game& g) {
  g.ws.MsgBox(
      "The configuration file is corrupt, tampered with, or property is set to ReadOnly.\r\n"
      "If you are playing the game on a read-only disk (CD-ROM), you will loose all configuration settings the "
      "next time you start up and you will not be able to save any highscores.\r\n"
      "...Trying to ReWrite new configuration file...",
      Information, "Open File Error");
}
}  // namespace

void ResetConfigFile(Game& g) {
  ReportConfigFileError(g);
  const std::string path = ConfigFilePath(g);
  platform::FolderLock lock(FolderOf(path));
  WriteLines(path, DefaultConfigLines());
}

void ReadStartupConfig(Game& g) {
  if (ReadKeys(g)) return;
  ResetConfigFile(g);
  if (ReadKeys(g)) return;
  // Neither readable nor rewritable: the keys have no stored value, so the defaults rule.
  auto& s = g.state;
  s.KeyLeft = "A";
  s.KeyMiddle = "S";
  s.KeyRight = "D";
  s.ControlMode = "km";
}

bool ReadBoardLines(Game& g, BoardLines& board) {
  const auto lines = ReadLines(g);
  if (!lines || lines->size() < kLines) return false;
  for (int i = 0; i < 10; ++i) {
    board.callsigns[i] = (*lines)[kFirstCallsign + i];
    board.scores[i] = (*lines)[kFirstScore + i];
  }
  return true;
}

BoardLines ReadBoard(Game& g) {
  BoardLines board;
  if (ReadBoardLines(g, board)) return board;
  ResetConfigFile(g);
  if (ReadBoardLines(g, board)) return board;
  // The file can be neither read nor rewritten: show the board it should have held.
  const auto defaults = DefaultConfigLines();
  for (int i = 0; i < 10; ++i) {
    board.callsigns[i] = defaults[kFirstCallsign + i];
    board.scores[i] = defaults[kFirstScore + i];
  }
  return board;
}

bool RewriteKeys(Game& g) {
  const std::string path = ConfigFilePath(g);
  bool damaged = false, written = false;
  {
    platform::FolderLock lock(FolderOf(path));
    const auto lines = ReadLines(path);
    damaged = !lines || lines->size() < kLines;
    if (!damaged) {
      std::vector<std::string> out = KeyLines(g.state);
      out.insert(out.end(), lines->begin() + kFirstCallsign, lines->begin() + kLines);
      written = WriteLines(path, out);
    }
  }
  // The message waits for the player: it is shown with the lock given up.
  if (damaged)
    ResetConfigFile(g);
  else if (!written)
    ReportConfigFileError(g);  // the board in the file stays as it was
  return written;
}

int RecordHighScore(Game& g, const std::string& callsign, double score) {
  const std::string path = ConfigFilePath(g);
  enum class Outcome { Entered, OffTheBoard, Damaged, NotWritten } outcome = Outcome::Entered;
  int place = -1;
  {
    platform::FolderLock lock(FolderOf(path));
    const auto lines = ReadLines(path);
    std::array<std::string, 10> names;
    std::array<long long, 10> scores{};
    if (!lines || lines->size() < kLines) outcome = Outcome::Damaged;
    for (int i = 0; i < 10 && outcome != Outcome::Damaged; ++i) {
      names[i] = (*lines)[kFirstCallsign + i];
      // The place is found while the scores are read: the first whose score is not above the new one.
      double value = 0;
      if (!platform::ParseNumberField((*lines)[kFirstScore + i], value) || !std::isfinite(value) ||
          std::fabs(value) > kLargestScore) {
        outcome = Outcome::Damaged;
        break;
      }
      scores[i] = static_cast<long long>(std::nearbyint(value));
      if (place == -1 && scores[i] <= score) place = i + 1;
    }
    if (outcome != Outcome::Damaged && place == -1) outcome = Outcome::OffTheBoard;
    if (outcome == Outcome::Entered) {
      for (int i = 9; i >= place; --i) {
        names[i] = names[i - 1];
        scores[i] = scores[i - 1];
      }
      names[place - 1] = callsign;
      scores[place - 1] = static_cast<long long>(std::nearbyint(std::clamp(score, -kLargestScore, kLargestScore)));
      std::vector<std::string> out = KeyLines(g.state);
      out.insert(out.end(), names.begin(), names.end());
      for (long long s : scores) out.push_back(ScorePrintForm(s));
      if (!WriteLines(path, out)) outcome = Outcome::NotWritten;
    }
  }
  // A board that reads as damaged is replaced by the default one; a board that could not be
  // rewritten (a read-only file, a full disk) keeps every entry it had. Either way the score is
  // not on the board, so the player is not told of a place.
  if (outcome == Outcome::Damaged) ResetConfigFile(g);
  if (outcome == Outcome::NotWritten) ReportConfigFileError(g);
  return outcome == Outcome::Entered ? place : -1;
}

}  // namespace bastiron
