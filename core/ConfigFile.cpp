#include "core/ConfigFile.h"

#include <array>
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

std::optional<std::vector<std::string>> ReadLines(const std::string& path) { return platform::ReadTextLines(path); }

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

// Lines 2 to 5: the launcher keys and the control mode.
using KeyLines = std::array<std::string, 4>;
KeyLines KeysInForce(const GameState& s) { return {s.KeyLeft, s.KeyMiddle, s.KeyRight, s.ControlMode.StoredText()}; }

// The whole file: the header, the keys and the mode, then the board.
std::vector<std::string> FileLines(const KeyLines& keys, const ScoreBoard& board) {
  std::vector<std::string> lines{kConfigHeader};
  lines.insert(lines.end(), keys.begin(), keys.end());
  const auto boardLines = board.Lines();
  lines.insert(lines.end(), boardLines.begin(), boardLines.end());
  return lines;
}

// The board of the file; nullopt when it cannot be read or holds fewer than 25 lines.
std::optional<ScoreBoard> ReadStoredBoard(const std::string& path) {
  const auto lines = ReadLines(path);
  return lines ? ScoreBoard::Parse(*lines) : std::nullopt;
}

bool ReadKeys(const std::string& path, GameState& s) {
  const auto lines = ReadLines(path);
  if (!lines || lines->size() < 5) return false;
  s.KeyLeft = UpperCase(Trim((*lines)[1]));
  s.KeyMiddle = UpperCase(Trim((*lines)[2]));
  s.KeyRight = UpperCase(Trim((*lines)[3]));
  s.ControlMode = ControlMode::FromStoredText(Trim((*lines)[4]));
  return true;
}

}  // namespace

std::string ConfigFilePath(Game& g) { return g.ws.UserDataPath(datafiles::ConfigFile()); }

platform::Sequence<std::string> EnsureConfigFile(Game& g) {
  const std::string path = ConfigFilePath(g);
  const std::string shipped = g.ws.DataPath(datafiles::ConfigFile());
  std::error_code ec;
  if (path != shipped && !fs::exists(platform::PathOf(path), ec)) {
    // First run from the player's own data folder: start from the shipped file, or the defaults.
    // Written whole beside and renamed into place, so that an interrupted first run leaves no half copy.
    fs::create_directories(platform::PathOf(path).parent_path(), ec);
    const auto lock = co_await platform::FolderLock::Take(g.ws, FolderOf(path));
    if (!fs::exists(platform::PathOf(path), ec)) {  // another game may have made it while this one waited
      const auto lines = platform::ReadTextLines(shipped);
      platform::WriteTextLinesAtomic(path, lines ? *lines : DefaultConfigLines());
    }
  }
  co_return path;
}

std::vector<std::string> DefaultConfigLines() { return FileLines({"A", "S", "D", "km"}, ScoreBoard::Default()); }

namespace {
// The damaged-file message, shown for a file that reads as damaged and for one that cannot be replaced.
platform::Sequence<> ReportConfigFileError(Game& g) {
  co_await g.ws.Ask(
      "The configuration file is corrupt, tampered with, or property is set to ReadOnly.\r\n"
      "If you are playing the game on a read-only disk (CD-ROM), you will loose all configuration settings the "
      "next time you start up and you will not be able to save any highscores.\r\n"
      "...Trying to ReWrite new configuration file...",
      Information, "Open File Error");
}
}  // namespace

platform::Sequence<> ResetConfigFile(Game& g) {
  co_await ReportConfigFileError(g);
  const std::string path = co_await EnsureConfigFile(g);
  const auto lock = co_await platform::FolderLock::Take(g.ws, FolderOf(path));
  WriteLines(path, DefaultConfigLines());
}

platform::Sequence<> ReadStartupConfig(Game& g) {
  const std::string path = co_await EnsureConfigFile(g);
  if (ReadKeys(path, g.state)) co_return;
  co_await ResetConfigFile(g);
  if (ReadKeys(path, g.state)) co_return;
  // Neither readable nor rewritable: the keys have no stored value, so the defaults rule.
  auto& s = g.state;
  s.KeyLeft = "A";
  s.KeyMiddle = "S";
  s.KeyRight = "D";
  s.ControlMode = ControlMode::Option::KeysAndMouse;
}

platform::Sequence<ScoreBoard> ReadBoard(Game& g) {
  const std::string path = co_await EnsureConfigFile(g);
  if (auto board = ReadStoredBoard(path)) co_return *board;
  co_await ResetConfigFile(g);
  if (auto board = ReadStoredBoard(path)) co_return *board;
  // The file can be neither read nor rewritten: show the board it should have held.
  co_return ScoreBoard::Default();
}

platform::Sequence<bool> RewriteKeys(Game& g) {
  const std::string path = co_await EnsureConfigFile(g);
  bool damaged = false, written = false;
  {
    const auto lock = co_await platform::FolderLock::Take(g.ws, FolderOf(path));
    const auto board = ReadStoredBoard(path);
    damaged = !board;
    if (board) written = WriteLines(path, FileLines(KeysInForce(g.state), *board));  // the board's lines kept verbatim
  }
  // The message waits for the player: it is shown with the lock given up.
  if (damaged)
    co_await ResetConfigFile(g);
  else if (!written)
    co_await ReportConfigFileError(g);  // the board in the file stays as it was
  co_return written;
}

platform::Sequence<int> RecordHighScore(Game& g, std::string callsign, double score) {
  const std::string path = co_await EnsureConfigFile(g);
  ScoreBoard::Entry entry{ScoreBoard::Outcome::Damaged};
  bool written = false;
  {
    const auto lock = co_await platform::FolderLock::Take(g.ws, FolderOf(path));
    auto board = ReadStoredBoard(path);
    if (board) entry = board->Insert(callsign, score);
    // A score off the board leaves the file byte for byte.
    if (entry.outcome == ScoreBoard::Outcome::Placed)
      written = WriteLines(path, FileLines(KeysInForce(g.state), *board));
  }
  // A board that reads as damaged is replaced by the default one; a board that could not be
  // rewritten (a read-only file, a full disk) keeps every entry it had. Either way the score is
  // not on the board, so the player is not told of a place.
  if (entry.outcome == ScoreBoard::Outcome::Damaged) co_await ResetConfigFile(g);
  if (entry.outcome == ScoreBoard::Outcome::Placed && !written) co_await ReportConfigFileError(g);
  co_return written ? entry.place : -1;
}

}  // namespace bastiron
