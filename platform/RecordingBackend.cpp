#include "platform/RecordingBackend.h"

namespace bastiron::platform {

void RecordingBackend::Add(JournalEntry entry) {
  // A session longer than a journal holds stops being recorded; the journal then ends there.
  if (recording_ && journal_.entries.size() < kMaxJournalEntries) journal_.entries.push_back(std::move(entry));
}

bool RecordingBackend::Flag(Ask ask, bool answer) {
  JournalEntry e;
  e.ask = ask;
  e.value[0] = answer ? 1 : 0;
  Add(std::move(e));
  return answer;
}

std::uint32_t RecordingBackend::TickCount() {
  const std::uint32_t tick = inner_.TickCount();
  JournalEntry e;
  e.ask = Ask::Tick;
  e.value[0] = tick;
  Add(std::move(e));
  return tick;
}

std::optional<InputEvent> RecordingBackend::PollInput() {
  auto event = inner_.PollInput();
  JournalEntry e;
  e.ask = Ask::Input;
  e.event = event;
  Add(std::move(e));
  return event;
}

void RecordingBackend::GetCursorPos(int& x, int& y) {
  inner_.GetCursorPos(x, y);
  JournalEntry e;
  e.ask = Ask::Cursor;
  e.value[0] = x;
  e.value[1] = y;
  Add(std::move(e));
}

DisplayMode RecordingBackend::CurrentDisplayMode() {
  const DisplayMode mode = inner_.CurrentDisplayMode();
  JournalEntry e;
  e.ask = Ask::Display;
  e.value[0] = mode.width;
  e.value[1] = mode.height;
  e.value[2] = mode.bitsPerPixel;
  Add(std::move(e));
  return mode;
}

std::string RecordingBackend::UserArrowCursor() {
  std::string path = inner_.UserArrowCursor();
  // No real cursor file name is that long or holds a line end; the journal keeps names on one line.
  if (path.size() > 4096 || path.find('\n') != std::string::npos) path.clear();
  JournalEntry e;
  e.ask = Ask::UserArrow;
  e.text = path;
  Add(std::move(e));
  return path;
}

}  // namespace bastiron::platform
