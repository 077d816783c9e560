#pragma once
// A journal of one session: every answer the game took from outside (clock readings, input
// events, focus, cursor position, whether sounds play, the display), in the order it asked,
// with the player's files as they were at the start. Replaying the answers in order makes
// the game take exactly the same path, whatever the speed of the machine. The file format is
// described in HACKING.md ("Replays").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace bastiron::platform {

// What the game asked of the window system; the letter is the record's tag in the file.
enum class Ask : char {
  Tick = 't',           // TickCount: value[0]
  Input = 'i',          // PollInput: event, or none
  Focus = 'f',          // HasFocus: value[0]
  Frames = 'w',         // WantsFrames: value[0]
  Cursor = 'c',         // GetCursorPos: value[0], value[1]
  Effect = 'e',         // PlayEffect: value[0]
  EffectPlaying = 'p',  // EffectPlaying: value[0]
  MusicOpen = 'o',      // OpenMusic: value[0]
  MusicPlay = 'm',      // PlayMusic: value[0]
  MusicPlaying = 'q',   // MusicPlaying: value[0]
  Display = 'd',        // CurrentDisplayMode: width, height, bits per pixel
  TestDisplay = 'x',    // TestDisplayMode: value[0]
  SetDisplay = 's',     // SetDisplayMode: value[0]
  UserArrow = 'u',      // UserArrowCursor: text
};
const char* AskName(Ask ask);

struct JournalEntry {
  Ask ask = Ask::Tick;
  std::int64_t value[3] = {0, 0, 0};
  std::optional<InputEvent> event;  // Input
  std::string text;                 // UserArrow
  bool operator==(const JournalEntry&) const;
};

// How the recorded session ended, as the recording game saw it.
struct JournalResult {
  long long score = 0;
  int mission = 0;
  std::uint32_t checksum = 0;
  bool operator==(const JournalResult&) const = default;
};

struct Journal {
  std::string version;  // the program that recorded it ("Bastiron 1.0")
  // The player's files at the start, by name relative to the player's folder ("misc/config.txt").
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<JournalEntry> entries;
  JournalResult result;
};

std::string FormatJournal(const Journal& journal);
// Reads a journal; on damage or truncation, nullopt and a message naming the line at fault.
std::optional<Journal> ParseJournal(std::string_view bytes, std::string& error);
// Reads a journal file (at most kMaxJournalBytes); nullopt and a message when it cannot.
std::optional<Journal> ReadJournalFile(const std::string& path, std::string& error);

constexpr std::size_t kMaxJournalBytes = std::size_t{1} << 30;
constexpr std::size_t kMaxJournalEntries = std::size_t{1} << 22;    // hours of play
constexpr std::size_t kMaxJournalFileBytes = std::size_t{1} << 20;  // one player's file

}  // namespace bastiron::platform
