#pragma once
// Entry points that hand arbitrary bytes to every reader of a file that a player or a damaged
// disk can give the game: the configuration file (start-up read of the keys, the board read,
// the entry of a high score), the new-game settings file, the cursor files, the text-file
// layer, the sound-length reader and the replay journal. Each entry returns "" when the game
// handled the bytes as it must (its own message and the defaults, never a file left half
// written), or what it did wrong. The libFuzzer targets call them, and the normal test suite replays the corpus files
// of tests/fuzz/corpus/<target>/ through them.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "platform/CursorFile.h"
#include "platform/FolderLock.h"
#include "platform/Journal.h"
#include "platform/Media.h"
#include "platform/TextFile.h"
#include "platform/Toolkit.h"
#include "platform/WaveFile.h"
#include "platform/WindowSystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Assembly.h"
#include "shell/Dialogs.h"

namespace bastiron::fuzz {

using Bytes = std::span<const std::uint8_t>;
namespace fs = std::filesystem;

// One scratch folder per process (in memory when the system has /dev/shm, so that the
// flushes of the file writes cost nothing) holding misc/, and one headless game whose
// program folder and player folder are both that folder.
class Bench {
 public:
  static Bench& Get() {
    static Bench bench;
    return bench;
  }

  fs::path folder;
  fs::path misc;
  platform::HeadlessBackend backend;
  platform::WindowSystem ws;
  Game game;
  std::vector<std::string> titles;  // titles of the message boxes shown since the last Reset

  // Fresh keys in force, no messages, an empty misc folder.
  void Reset() {
    titles.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(misc, ec)) fs::remove_all(entry.path(), ec);
    auto& s = game.state;
    s.KeyLeft = "Q";
    s.KeyMiddle = "W";
    s.KeyRight = "E";
    s.ControlMode = ControlMode::Option::KeysOnly;
  }

  fs::path Put(const std::string& name, Bytes bytes) {
    const fs::path path = misc / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Files in misc/ other than the ones named and the lock: a half-written temporary left behind.
  std::string Leftovers(std::initializer_list<const char*> expected) const {
    std::string found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(misc, ec)) {
      const std::string name = entry.path().filename().string();
      if (name == platform::FolderLock::kFileName) continue;  // the lock of the player's saves stays
      if (std::find_if(expected.begin(), expected.end(), [&](const char* e) { return name == e; }) == expected.end())
        found += name + " ";
    }
    return found.empty() ? "" : "left behind in misc: " + found;
  }

 private:
  static fs::path MakeFolder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("bastiron-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "misc");
    return dir;
  }

  Bench()
      : folder(MakeFolder()), misc(folder / "misc"), ws(backend, platform::CreateMedia(), folder.string()), game(ws) {
    backend.SetMedia(&ws.GetMedia());
    AssembleGame(game);
    ws.SetUserDataFolder(folder.string());
    ws.autoAnswer = [this](const std::string&, int, const std::string& title) {
      titles.push_back(title);
      return platform::MsgBoxResult::Ok;
    };
    static const std::string removeAtExit = folder.string();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(removeAtExit, ec);
    });
  }
};

// The file's lines as bytes, split at CR LF, LF or a lone CR, independently of the game's reader.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

inline std::string DefaultConfigBytes() {
  std::string s;
  for (const auto& line : DefaultConfigLines()) s += line + "\r\n";
  return s;
}

inline std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

inline int ResetMessages(const Bench& b) {
  return static_cast<int>(std::count(b.titles.begin(), b.titles.end(), std::string("Open File Error")));
}

// Start-up read of the keys, the board read and the control dialog's rewrite, on the file as given.
inline std::string ConfigRead(Bytes data) {
  Bench& b = Bench::Get();
  b.Reset();
  const std::string given(data.begin(), data.end());
  const fs::path path = b.Put("config.txt", data);
  const auto lines = SplitLines(given);
  const bool keysReadable = lines.size() >= 5;

  b.game.ws.RunToEnd(ReadStartupConfig(b.game));
  const auto& s = b.game.state;
  if (static_cast<int>(b.titles.size()) != (keysReadable ? 0 : 1) || ResetMessages(b) != (keysReadable ? 0 : 1))
    return "start-up read: " + std::to_string(b.titles.size()) + " messages for a file of " +
           std::to_string(lines.size()) + " lines";
  if (keysReadable) {
    if (Bench::Slurp(path) != given) return "start-up read changed a readable file";
    if (s.ControlMode.StoredText() != platform::Cp1252ToUtf8(TrimBlanks(lines[4])))
      return "start-up read: wrong control mode";
    if (s.KeyLeft.empty() != TrimBlanks(lines[1]).empty()) return "start-up read: wrong left key";
  } else {
    if (Bench::Slurp(path) != DefaultConfigBytes()) return "start-up read: damaged file not replaced by the defaults";
    if (s.KeyLeft != "A" || s.KeyMiddle != "S" || s.KeyRight != "D" || s.ControlMode.StoredText() != "km")
      return "start-up read: keys of a damaged file are not the defaults";
  }

  const std::string before = Bench::Slurp(path);
  const auto boardLines = SplitLines(before);
  const bool boardReadable = boardLines.size() >= 25;
  b.titles.clear();
  const ScoreBoard board = b.game.ws.RunToEnd(ReadBoard(b.game));
  if (static_cast<int>(b.titles.size()) != (boardReadable ? 0 : 1))
    return "board read: " + std::to_string(b.titles.size()) + " messages for a file of " +
           std::to_string(boardLines.size()) + " lines";
  const auto defaults = DefaultConfigLines();
  for (int i = 0; i < 10; ++i) {
    const std::string name = boardReadable ? platform::Cp1252ToUtf8(boardLines[5 + i]) : defaults[5 + i];
    const std::string score = boardReadable ? platform::Cp1252ToUtf8(boardLines[15 + i]) : defaults[15 + i];
    if (board.At(i + 1).callsign != name || board.At(i + 1).score != score)
      return "board read: place " + std::to_string(i + 1) + " not as stored";
  }
  if (!boardReadable && Bench::Slurp(path) != DefaultConfigBytes()) return "board read: damaged file not reset";

  // The control dialog's rewrite: the keys in force, then the twenty board lines kept verbatim.
  const auto kept = SplitLines(Bench::Slurp(path));
  b.titles.clear();
  if (!b.game.ws.RunToEnd(RewriteKeys(b.game)) || !b.titles.empty()) return "rewrite of a readable file failed";
  std::string want = std::string(kConfigHeader) + "\r\n";
  for (const std::string& key : {s.KeyLeft, s.KeyMiddle, s.KeyRight, s.ControlMode.StoredText()})
    want += platform::Utf8ToCp1252(key) + "\r\n";
  for (int i = 5; i < 25; ++i) want += kept[i] + "\r\n";
  if (Bench::Slurp(path) != want) return "rewrite did not keep the board lines verbatim";
  return b.Leftovers({"config.txt"});
}

// A finished game entered on the board. The first five bytes choose the score; the rest is the file.
inline std::string HighScore(Bytes data) {
  Bench& b = Bench::Get();
  b.Reset();
  double score = 5000;
  if (data.size() >= 5) {
    std::int32_t whole;
    std::memcpy(&whole, data.data(), 4);
    score = static_cast<float>(whole + ((data[4] & 1) ? 0.5 : 0.0));
    data = data.subspan(5);
  }
  const std::string given(data.begin(), data.end());
  const fs::path path = b.Put("config.txt", data);
  const auto lines = SplitLines(given);

  // What the game must make of the file: damaged, or ten scores and the place the new one takes.
  bool damaged = lines.size() < 25;
  std::vector<long long> scores;
  int expected = -1;
  for (int i = 0; i < 10 && !damaged; ++i) {
    double v = 0;
    if (!platform::ParseNumberField(lines[15 + i], v) || !std::isfinite(v) || std::fabs(v) > 9.0e18) {
      damaged = true;
      break;
    }
    scores.push_back(static_cast<long long>(std::nearbyint(v)));
    if (expected == -1 && scores.back() <= score) expected = i + 1;
  }

  const std::string callsign = "Fuzz\xC3\xA9";  // "Fuzzé": one letter beyond ASCII
  const int place = b.game.ws.RunToEnd(RecordHighScore(b.game, callsign, score));
  if (place != -1 && (place < 1 || place > 10)) return "place out of range: " + std::to_string(place);
  const std::string after = Bench::Slurp(path);
  if (damaged) {
    if (b.titles.size() != 1 || ResetMessages(b) != 1)
      return "damaged file: " + std::to_string(b.titles.size()) + " messages instead of one";
    if (after != DefaultConfigBytes()) return "damaged file not replaced by the defaults";
    if (place != -1) return "a place given for a score that was not entered";
    return b.Leftovers({"config.txt"});
  }
  if (!b.titles.empty()) return "readable file reported as damaged";
  if (place != expected) return "place " + std::to_string(place) + " instead of " + std::to_string(expected);
  if (place == -1) return after == given ? b.Leftovers({"config.txt"}) : "file changed by a score off the board";

  std::string want = std::string(kConfigHeader) + "\r\nQ\r\nW\r\nE\r\nko\r\n";
  std::vector<std::string> names(lines.begin() + 5, lines.begin() + 15);
  for (auto& n : names) n = platform::Cp1252ToUtf8(n);
  names.insert(names.begin() + (place - 1), callsign);
  scores.insert(scores.begin() + (place - 1), static_cast<long long>(std::nearbyint(score)));
  for (int i = 0; i < 10; ++i) want += platform::Utf8ToCp1252(names[i]) + "\r\n";
  for (int i = 0; i < 10; ++i) want += ScorePrintForm(scores[i]) + "\r\n";
  if (after != want) return "board file not rewritten as it must be";
  return b.Leftovers({"config.txt"});
}

// The new-game settings file: read, and what is read written back and read again unchanged.
inline std::string SettingsRead(Bytes data) {
  Bench& b = Bench::Get();
  b.Reset();
  const fs::path path = b.Put("settings.txt", data);
  const auto lines = SplitLines(std::string(data.begin(), data.end()));
  const auto settings = ReadSettingsFile(path.string());
  if (lines.size() < 3 && settings) return "settings read from a file of fewer than three lines";
  if (!settings) return b.Leftovers({"settings.txt"});
  if (settings->skip != 0 && settings->skip != 1) return "skip flag neither 0 nor 1";
  // The callsign is line 1 as stored, cut to the characters the dialog's box takes.
  const std::string line1 = platform::Cp1252ToUtf8(lines[0]);
  std::size_t cut = 0;
  for (int n = 0; n < kCallsignLength && cut < line1.size(); ++n) cut = platform::NextChar(line1, cut);
  if (settings->callsign != line1.substr(0, cut)) return "callsign not line 1 as stored, cut to its length";
  // The stored callsign fills the dialog's box, and Go looks for the hidden codes in it.
  const CallsignCode code = ParseCallsignCode(settings->callsign);
  if (code.greenHilltop && (code.startMission < 3 || code.startMission > 21)) return "start mission out of range";
  std::optional<int> diff;
  if (settings->diffMode == 0 || settings->diffMode == 1 || settings->diffMode == 2)
    diff = static_cast<int>(settings->diffMode);
  if (!WriteSettingsFile(path.string(), settings->callsign, diff, settings->skip)) return "settings not written";
  const auto again = ReadSettingsFile(path.string());
  if (diff) {
    if (!again || again->callsign != settings->callsign || again->diffMode != *diff || again->skip != settings->skip)
      return "settings written are not read back the same";
  }
  return b.Leftovers({"settings.txt"});
}

// A .cur or .ani file: refused, or a cursor whose every frame and step can be shown.
inline std::string CursorRead(Bytes data) {
  const auto anim = platform::ParseCursorFile(data);
  if (!anim) return "";
  if (anim->frames.empty()) return "cursor without frames";
  for (const auto& f : anim->frames) {
    if (f.width < 1 || f.height < 1 || f.width > 256 || f.height > 256) return "frame size out of range";
    if (f.argb.size() != static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height))
      return "frame pixels do not fill the frame";
    if (f.hotX < 0 || f.hotY < 0 || f.hotX >= f.width || f.hotY >= f.height) return "hot spot outside the frame";
  }
  if (anim->sequence.empty() || anim->sequence.size() != anim->delaysMs.size()) return "steps and delays differ";
  for (std::size_t i = 0; i < anim->sequence.size(); ++i) {
    if (anim->sequence[i] < 0 || static_cast<std::size_t>(anim->sequence[i]) >= anim->frames.size())
      return "step names a frame that does not exist";
    if (anim->delaysMs[i] < 0 || anim->delaysMs[i] > 60000) return "step delay out of range";
  }
  return "";
}

// The text-file layer: lines read, written back and read again the same; code page
// conversions that give every byte back; numbers the game writes read back.
inline std::string TextFileRead(Bytes data) {
  Bench& b = Bench::Get();
  b.Reset();
  const std::string given(data.begin(), data.end());
  const fs::path path = b.Put("text.txt", data);
  const auto lines = platform::ReadTextLines(path.string());
  if (!lines) return "an existing file not read";
  const auto raw = SplitLines(given);
  if (lines->size() != raw.size()) return "wrong number of lines";
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if ((*lines)[i] != platform::Cp1252ToUtf8(raw[i])) return "line not as stored";
    if (platform::Utf8ToCp1252((*lines)[i]) != raw[i]) return "code page round trip loses bytes";
  }
  if (!platform::WriteTextLinesAtomic(path.string(), *lines)) return "lines not written";
  if (platform::ReadTextLines(path.string()) != lines) return "lines written are not read back the same";

  // Any bytes taken as UTF-8 become Windows-1252 and come back as valid UTF-8 of the same length in characters.
  const std::string cp = platform::Utf8ToCp1252(given);
  if (platform::Utf8ToCp1252(platform::Cp1252ToUtf8(cp)) != cp) return "conversion of converted text not stable";

  for (const auto& line : *lines) {
    double v = 0;
    if (!platform::ParseNumberField(line, v) || std::isnan(v)) continue;
    const std::string printed = platform::NumberPrintForm(v);
    double back = 0;
    if (std::isinf(v)) continue;
    if (!platform::ParseNumberField(printed, back)) return "number print form not read back: " + printed;
    // Whole numbers of up to seven digits print exactly in either precision.
    if (std::fabs(v) < 1.0e7 && v == std::nearbyint(v) && back != v)
      return "whole number not read back exactly: " + printed;
  }
  return b.Leftovers({"text.txt"});
}

// The length of a sound file, read from its header.
inline std::string WaveRead(Bytes data) {
  Bench& b = Bench::Get();
  b.Reset();
  const fs::path path = b.Put("sound.wav", data);
  const int ms = platform::WaveLengthMs(path.string());
  if (ms < 0) return "negative sound length";
  return "";
}

// A replay's journal: refused with a message, or read whole; what was read is written and read
// back the same.
inline std::string JournalRead(Bytes data) {
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  const auto journal = platform::ParseJournal(bytes, error);
  if (!journal) return error.empty() ? "journal refused without a message" : "";
  const auto again = platform::ParseJournal(platform::FormatJournal(*journal), error);
  if (!again) return "a journal written back is refused: " + error;
  if (again->version != journal->version || again->files != journal->files || again->entries != journal->entries ||
      !(again->result == journal->result))
    return "a journal written back reads differently";
  return "";
}

struct Target {
  const char* name;
  std::string (*run)(Bytes);
};

inline constexpr Target kTargets[] = {
    {"config", ConfigRead},      {"high_score", HighScore}, {"settings", SettingsRead}, {"cursor", CursorRead},
    {"text_file", TextFileRead}, {"wave", WaveRead},        {"journal", JournalRead},
};

}  // namespace bastiron::fuzz
