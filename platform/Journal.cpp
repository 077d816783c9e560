// The journal's text form: a header, the player's files, one line a record, an end line.
#include "platform/Journal.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>

#include "platform/Paths.h"

namespace bastiron::platform {

namespace {

// Turns a journal into text and back. FormatJournal writes the header, the files, one line per
// record and an end line. ParseJournal takes the same parts in the same order through Reader and
// ParseRecord, and ReadJournalFile hands it the bytes of a file. Clock records hold only the step
// from the clock record before, so both directions carry a running tick and must go through the
// records from the first to the last. The reader stops at the first thing it does not accept and
// returns no journal, only a message.
constexpr std::string_view kMagic = "bastiron-journal 2";
// The player's files a journal may carry: a replay writes them into a scratch folder.
constexpr std::string_view kPlayerFiles[] = {"misc/config.txt", "misc/settings.txt"};
// ParseRecord accepts only the tags listed here. A tag is written as the first character of its
// line, so it must differ from the others and from '*', which begins a repeat count.
constexpr Ask kAsks[] = {Ask::Tick,    Ask::Input,         Ask::Focus,      Ask::Frames,    Ask::Cursor,
                         Ask::Effect,  Ask::EffectPlaying, Ask::MusicOpen,  Ask::MusicPlay, Ask::MusicPlaying,
                         Ask::Display, Ask::TestDisplay,   Ask::SetDisplay, Ask::UserArrow};

// How many numbers follow each tag (the text of UserArrow and the event of Input aside).
int ValueCount(Ask ask) {
  // FormatRecord and ParseRecord both loop by this count, so changing one changes the text form in
  // both directions.
  switch (ask) {
    case Ask::Cursor: return 2;
    case Ask::Display: return 3;
    case Ask::Input:
    case Ask::UserArrow: return 0;
    default: return 1;
  }
}

// Records whose one number must be 0 or 1; ParseRecord refuses any other value for them.
bool IsFlag(Ask ask) { return ValueCount(ask) == 1 && ask != Ask::Tick; }

std::string FormatRecord(const JournalEntry& e, std::uint32_t& lastTick) {
  std::string line(1, static_cast<char>(e.ask));
  if (e.ask == Ask::Tick) {
    const auto tick = static_cast<std::uint32_t>(e.value[0]);
    // The step is subtracted unsigned and written signed, so it survives the clock's wrap: from
    // 4294967290 to 4 is written as 10, and from 100 back to 90 as -10.
    line += ' ' + std::to_string(static_cast<std::int32_t>(tick - lastTick));
    lastTick = tick;
  } else if (e.ask == Ask::Input) {
    // Input without an event is the tag alone, which ParseRecord reads back as no event.
    if (e.event) {
      const InputEvent& v = *e.event;
      // A touch keeps its finger where a mouse event keeps its button.
      const int buttonOrFinger = IsTouch(v.type) ? v.finger : v.button;
      for (int n : {static_cast<int>(v.type), v.key, v.shift, v.character, buttonOrFinger, v.x, v.y})
        line += ' ' + std::to_string(n);
    }
  } else if (e.ask == Ask::UserArrow) {
    // The text goes in unescaped after its length. It must hold no line break, since a record is
    // read as one line, and at most 4096 bytes.
    line += ' ' + std::to_string(e.text.size()) + ' ' + e.text;
  } else {
    for (int i = 0; i < ValueCount(e.ask); ++i) line += ' ' + std::to_string(e.value[i]);
  }
  return line;
}

// Splits off the next blank-separated number of `rest`; false unless it is a whole number in range.
bool TakeNumber(std::string_view& rest, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  // Exactly one blank goes before a number; a second one makes from_chars fail. Characters after
  // the digits stay in `rest`: " 12x" gives 12 and leaves "x" for the caller to refuse. On failure
  // `out` is untouched, but the blank may already be gone.
  if (rest.empty() || rest.front() != ' ') return false;
  rest.remove_prefix(1);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
  if (ec != std::errc() || end == rest.data() || v < lo || v > hi) return false;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  out = v;
  return true;
}

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();

// Walks over the caller's bytes without copying them, so they must outlive it. The position never
// passes the end of the bytes, which keeps the subtraction in Block from wrapping.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // The next line without its end; false at the end of the bytes or when the line has no end.
  bool Line(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    const std::size_t end = bytes_.find('\n', pos_);
    if (end == std::string_view::npos) return false;
    line = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++lineNo_;
    return true;
  }
  // `n` raw bytes followed by a line end.
  bool Block(std::size_t n, std::string& out) {
    // The content is taken by length because it may hold line breaks itself. The one after it must
    // be there too, hence n + 1.
    if (bytes_.size() - pos_ < n + 1 || bytes_[pos_ + n] != '\n') return false;
    out.assign(bytes_.substr(pos_, n));
    // Breaks inside the content count as well, so that later messages name the true line: "a", a
    // break and "b" make two lines.
    for (std::size_t i = pos_; i < pos_ + n; ++i)
      if (bytes_[i] == '\n') ++lineNo_;
    pos_ += n + 1;
    ++lineNo_;
    return true;
  }
  // The number of the line last read, from 1; 0 before the first.
  int LineNo() const { return lineNo_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int lineNo_ = 0;
};

bool ParseRecord(std::string_view line, std::uint32_t& lastTick, JournalEntry& e) {
  if (line.empty()) return false;
  bool known = false;
  for (Ask a : kAsks) known = known || static_cast<char>(a) == line.front();
  if (!known) return false;
  e = JournalEntry{};
  e.ask = static_cast<Ask>(line.front());
  std::string_view rest = line.substr(1);
  if (e.ask == Ask::Tick) {
    std::int64_t delta = 0;
    if (!TakeNumber(rest, kIntMin, kIntMax, delta)) return false;
    // Unsigned addition wraps and so undoes FormatRecord's subtraction: -10 added to 100 gives 90
    // again.
    lastTick += static_cast<std::uint32_t>(delta);
    e.value[0] = lastTick;
  } else if (e.ask == Ask::Input) {
    if (!rest.empty()) {
      std::int64_t n[7] = {};
      for (auto& v : n)
        if (!TakeNumber(rest, kIntMin, kIntMax, v)) return false;
      // Checked before the cast to the enum. This relies on TouchUp being the last type; one added
      // after it would be refused here.
      if (n[0] < 0 || n[0] > static_cast<int>(InputEvent::Type::TouchUp)) return false;
      InputEvent ev;
      ev.type = static_cast<InputEvent::Type>(n[0]);
      ev.key = static_cast<int>(n[1]);
      ev.shift = static_cast<int>(n[2]);
      ev.character = static_cast<int>(n[3]);
      (IsTouch(ev.type) ? ev.finger : ev.button) = static_cast<int>(n[4]);
      ev.x = static_cast<int>(n[5]);
      ev.y = static_cast<int>(n[6]);
      e.event = ev;
    }
  } else if (e.ask == Ask::UserArrow) {
    std::int64_t size = 0;
    // What remains must be one blank and exactly `size` bytes: for "3 abc", " abc" is left, four
    // bytes for a size of 3.
    if (!TakeNumber(rest, 0, 4096, size) || rest.size() != static_cast<std::size_t>(size) + 1 || rest.front() != ' ')
      return false;
    e.text.assign(rest.substr(1));
    rest = {};
  } else {
    for (int i = 0; i < ValueCount(e.ask); ++i)
      if (!TakeNumber(rest, IsFlag(e.ask) ? 0 : kIntMin, IsFlag(e.ask) ? 1 : kIntMax, e.value[i])) return false;
  }
  // Anything left over, such as one number too many, makes the record damaged.
  return rest.empty();
}

}  // namespace

const char* AskName(Ask ask) {
  switch (ask) {
    case Ask::Tick: return "the clock";
    case Ask::Input: return "input";
    case Ask::Focus: return "the focus";
    case Ask::Frames: return "whether frames are shown";
    case Ask::Cursor: return "the cursor position";
    case Ask::Effect: return "a sound effect";
    case Ask::EffectPlaying: return "whether an effect plays";
    case Ask::MusicOpen: return "a music track";
    case Ask::MusicPlay: return "music to play";
    case Ask::MusicPlaying: return "whether music plays";
    case Ask::Display: return "the display mode";
    case Ask::TestDisplay: return "a display mode test";
    case Ask::SetDisplay: return "a display mode change";
    case Ask::UserArrow: return "the desktop's arrow cursor";
  }
  return "?";
}

bool JournalEntry::operator==(const JournalEntry& o) const {
  auto sameEvent = [](const std::optional<InputEvent>& a, const std::optional<InputEvent>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->type == b->type && a->key == b->key && a->shift == b->shift && a->character == b->character &&
           a->button == b->button && a->finger == b->finger && a->x == b->x && a->y == b->y;
  };
  return ask == o.ask && value[0] == o.value[0] && value[1] == o.value[1] && value[2] == o.value[2] &&
         sameEvent(event, o.event) && text == o.text;
}

std::string FormatJournal(const Journal& j) {
  std::string out;
  out += kMagic;
  out += "\nversion " + j.version + "\n";
  for (const auto& [name, bytes] : j.files)
    out += "file " + name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
  out += "begin\n";
  // A record the same as the one before is counted ("*3": three more of it), not repeated.
  std::uint32_t lastTick = 0;
  // No record line is empty, so the first record never counts as a repeat.
  std::string previous;
  long repeats = 0;
  // Has to run before each new line and once after the loop, or the pending count would be lost or
  // stand after the wrong record.
  auto flush = [&] {
    if (repeats > 0) out += "*" + std::to_string(repeats) + "\n";
    repeats = 0;
  };
  for (const auto& e : j.entries) {
    std::string line = FormatRecord(e, lastTick);
    // The written lines are compared, not the entries, so a steady clock folds too: ticks 16, 32
    // and 48 become a step of 16 and "*2". At the limit the line is written out again and counting
    // starts anew.
    if (line == previous && repeats < kIntMax) {
      ++repeats;
      continue;
    }
    flush();
    out += line + "\n";
    previous = std::move(line);
  }
  flush();
  char checksum[16];
  std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(j.result.checksum));
  // The count is of entries, with folded repeats counted singly, as ParseJournal has them after
  // unfolding.
  out += "end " + std::to_string(j.entries.size()) + " " + std::to_string(j.result.score) + " " +
         std::to_string(j.result.mission) + " " + checksum + "\n";
  return out;
}

std::optional<Journal> ParseJournal(std::string_view bytes, std::string& error) {
  Reader in(bytes);
  Journal j;
  std::string_view line;
  // When a line could not be read, the number is that of the last line that could.
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(in.LineNo()) + ": " + what;
    return std::nullopt;
  };
  if (!in.Line(line) || line != kMagic) return fail("not a Bastiron journal");
  if (!in.Line(line) || line.substr(0, 8) != "version " || line.size() > 200) return fail("no version line");
  j.version.assign(line.substr(8));
  for (;;) {
    if (!in.Line(line)) return fail("the journal ends before its records begin");
    if (line == "begin") break;
    if (line.substr(0, 5) != "file ") return fail("neither a player's file nor the beginning of the records");
    std::string_view rest = line.substr(5);
    // The last blank is the separator, and it stays in `rest` below because TakeNumber expects it.
    const auto blank = rest.rfind(' ');
    if (blank == std::string_view::npos) return fail("a player's file without its size");
    const std::string name(rest.substr(0, blank));
    bool allowed = false;
    for (auto known : kPlayerFiles) allowed = allowed || name == known;
    if (!allowed) return fail("'" + name + "' is not one of the player's files");
    for (const auto& f : j.files)
      if (f.first == name) return fail("'" + name + "' is given twice");
    rest = rest.substr(blank);
    std::int64_t size = 0;
    if (!TakeNumber(rest, 0, kMaxJournalFileBytes, size) || !rest.empty()) return fail("a player's file of a bad size");
    std::string content;
    if (!in.Block(static_cast<std::size_t>(size), content)) return fail("a player's file cut short");
    j.files.emplace_back(name, std::move(content));
  }
  // lastStep is the step of the latest clock record, kept for a repeat count that follows it.
  std::uint32_t lastTick = 0, lastStep = 0;
  for (;;) {
    if (!in.Line(line)) return fail("the journal is cut short (no end line)");
    if (line.substr(0, 4) == "end ") break;
    if (!line.empty() && line.front() == '*') {
      std::string_view rest = line;
      rest.remove_prefix(1);
      std::int64_t count = 0;
      const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
      if (ec != std::errc() || end != rest.data() + rest.size() || count < 1 || j.entries.empty())
        return fail("a bad repeat count");
      // A repeat may not make more records than the file could hold written out one a line.
      if (static_cast<std::size_t>(count) > kMaxJournalEntries - j.entries.size()) return fail("too many records");
      // The repeated record is the line: a clock record repeats its step, so the clock goes on.
      JournalEntry last = j.entries.back();
      if (last.ask != Ask::Tick) {
        j.entries.insert(j.entries.end(), static_cast<std::size_t>(count), last);
        continue;
      }
      // A step of 16 that reached tick 16, followed by "*2", gives 32 and 48.
      for (std::int64_t n = 0; n < count; ++n) {
        lastTick += lastStep;
        last.value[0] = lastTick;
        j.entries.push_back(last);
      }
      continue;
    }
    if (j.entries.size() >= kMaxJournalEntries) return fail("too many records");
    JournalEntry e;
    const std::uint32_t tickBefore = lastTick;
    if (!ParseRecord(line, lastTick, e)) return fail("a damaged record");
    if (e.ask == Ask::Tick) lastStep = lastTick - tickBefore;
    j.entries.push_back(std::move(e));
  }
  // `line` still holds the end line that broke the loop; the blank after "end" is kept for
  // TakeNumber.
  std::string_view rest = line.substr(3);
  std::int64_t count = 0, score = 0, mission = 0;
  if (!TakeNumber(rest, 0, std::numeric_limits<std::int64_t>::max(), count) ||
      !TakeNumber(rest, std::numeric_limits<std::int64_t>::min() / 2, std::numeric_limits<std::int64_t>::max() / 2,
                  score) ||
      !TakeNumber(rest, kIntMin, kIntMax, mission) || rest.size() != 9 || rest.front() != ' ')
    return fail("a damaged end line");
  std::uint32_t checksum = 0;
  // Exactly eight hex digits after the blank, as "%08x" writes them, so the value fits 32 bits. It
  // is only stored here, not compared with anything.
  const auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), checksum, 16);
  if (ec != std::errc() || end != rest.data() + rest.size()) return fail("a damaged checksum");
  // Catches records dropped or added in a journal whose lines are all well formed.
  if (static_cast<std::size_t>(count) != j.entries.size())
    return fail("the end line counts " + std::to_string(count) + " records, the journal holds " +
                std::to_string(j.entries.size()));
  if (in.Line(line)) return fail("lines after the end line");
  j.result = {score, static_cast<int>(mission), checksum};
  return j;
}

std::optional<Journal> ReadJournalFile(const std::string& path, std::string& error) {
  // Binary, because the sizes of the player's files count bytes and line-end translation would
  // shift them.
  std::ifstream file(PathOf(path), std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::string bytes;
  char buf[65536];
  // The last, partly filled read fails but still delivers bytes, so gcount decides whether to go
  // on. The size is checked after each piece, before an oversized file is read whole.
  while (file.read(buf, sizeof buf) || file.gcount() > 0) {
    bytes.append(buf, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kMaxJournalBytes) {
      error = path + ": too large for a journal";
      return std::nullopt;
    }
  }
  // The loop ends the same way at the end of the file and on a read error; only bad() tells them
  // apart.
  if (file.bad()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  auto journal = ParseJournal(bytes, error);
  if (!journal) error = path + ": " + error;
  return journal;
}

}  // namespace bastiron::platform
