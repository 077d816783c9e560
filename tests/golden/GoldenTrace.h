#pragma once
// Golden traces: whole scripted games on the headless back end, kept as digests. A run records,
// after every frame, a digest of the game's state and, after every presentation, a digest of
// the screen as the player sees it, each with its virtual time; the heard log goes into both.
// The stored trace of a scenario holds the input the run was given (every event at its
// virtual time) and those digests; replaying the input must give the same digests, frame by
// frame. A change of structure that keeps the game's behaviour keeps its traces.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace bastiron::golden {

// One line of a trace: a frame ('f': the state after it, in five parts of eight bits, and the
// screens presented since the frame before) or a group of screens presented outside the frames
// ('p': `count` of them, at most 64, with their virtual times).
struct TraceRecord {
  char kind = 'f';
  int count = 0;
  std::uint64_t digest = 0;
  bool operator==(const TraceRecord&) const = default;
};

struct TimedInput {
  std::uint32_t tick = 0;
  platform::InputEvent event;
};

struct Trace {
  std::uint32_t endTick = 0;  // the virtual time at which the run stops
  std::vector<TimedInput> input;
  std::vector<TraceRecord> records;
  std::uint64_t heard = 0;  // every field of the whole heard log at the end
  // What the run came to, for the reader of the file (not compared).
  std::string outcome;
};

std::string WriteTrace(const Trace& trace);
// False with the line at fault in `error`.
bool ParseTrace(const std::string& text, Trace& trace, std::string& error);

// The scenarios, by name.
const std::vector<std::string>& ScenarioNames();

// Plays a scenario with its reactive player and returns its trace (input and digests).
Trace RecordScenario(const std::string& name);

// Replays a trace's input and compares the digests as they come; "" when every record matches,
// else a report of the first difference (record, frame, mission, virtual time, parts).
std::string ReplayAndCompare(const std::string& name, const Trace& expected, Trace* actual = nullptr);

}  // namespace bastiron::golden
