// The journal's file form: every kind of record survives writing and reading, repeated
// records are counted, and a damaged or cut journal is refused with a message naming the line.
#include <gtest/gtest.h>

#include "platform/Journal.h"

namespace bastiron::platform {
namespace {

// Sets the kind and up to three numbers; event and text keep their defaults, so callers that need
// them fill them in afterwards.
JournalEntry Entry(Ask ask, std::int64_t a = 0, std::int64_t b = 0, std::int64_t c = 0) {
  JournalEntry e;
  e.ask = ask;
  e.value[0] = a;
  e.value[1] = b;
  e.value[2] = c;
  return e;
}

// Holds 25 records: 7 ticks, 5 inputs, 9 flags, a cursor, a display and 2 arrows. The damage cases
// search for that count and for several of these values in the written text, so a change here must
// be matched there.
Journal Sample() {
  Journal j;
  j.version = "Bastiron 1.0";
  // The second file is 8 bytes long, the size the damage cases look for. Its blank line and the
  // first file's \r\n must come back byte for byte.
  j.files = {{"misc/config.txt", "DO NOT MODIFY THIS FILE\r\nA\r\n"}, {"misc/settings.txt", "x\n\nline\n"}};
  j.entries.push_back(Entry(Ask::Tick, 0xFFFFFFF0u));  // the clock wraps past 2^32
  j.entries.push_back(Entry(Ask::Tick, 5));
  j.entries.push_back(Entry(Ask::Tick, 5));
  j.entries.push_back(Entry(Ask::Tick, 5));
  for (int tick : {15, 25, 35}) j.entries.push_back(Entry(Ask::Tick, tick));  // a steady clock: one step, repeated
  // push_back stores a copy, so this first input record stays without an event while the variable
  // is reused for the next ones.
  JournalEntry input = Entry(Ask::Input);
  j.entries.push_back(input);
  input.event = InputEvent{InputEvent::Type::MouseDown, 0, 1, 0, 1, 300, -2};
  j.entries.push_back(input);
  input.event = InputEvent{InputEvent::Type::Char, 0, 0, 233, 0, 0, 0};
  j.entries.push_back(input);
  input.event = InputEvent{.type = InputEvent::Type::TouchDown, .x = 500, .y = 300, .finger = 17};
  j.entries.push_back(input);
  // Only the type changes, so the release keeps the finger and position of the touch.
  input.event->type = InputEvent::Type::TouchUp;
  j.entries.push_back(input);
  for (Ask flag : {Ask::Focus, Ask::Frames, Ask::Effect, Ask::EffectPlaying, Ask::MusicOpen, Ask::MusicPlay,
                   Ask::MusicPlaying, Ask::TestDisplay, Ask::SetDisplay})
    j.entries.push_back(Entry(flag, 1));
  j.entries.push_back(Entry(Ask::Cursor, 1023, 0));
  j.entries.push_back(Entry(Ask::Display, 1920, 1080, 32));
  JournalEntry arrow = Entry(Ask::UserArrow);
  arrow.text = "%SYSTEMROOT%\\Cursors\\arrow m.cur";
  j.entries.push_back(arrow);
  // A record of this kind with an empty text must survive as well.
  j.entries.push_back(Entry(Ask::UserArrow));
  j.result = {123456, 7, 0xDEADBEEFu};
  return j;
}

TEST(Journal, EveryRecordIsReadBackAsWritten) {
  const Journal j = Sample();
  const std::string text = FormatJournal(j);
  // Ticks are written as signed 32-bit steps from the one before, starting at 0: 0xFFFFFFF0 gives
  // -16, then 5 gives 21 across the wrap. The next two 5s give t 0 and one repeat, *1; 15, 25 and
  // 35 give t 10 and *2.
  EXPECT_NE(text.find("\nt -16\nt 21\nt 0\n*1\nt 10\n*2\n"), std::string::npos) << "repeated records are counted:\n"
                                                                                << text;
  std::string error;
  const auto back = ParseJournal(text, error);
  // Ends the test on failure, because the checks below dereference the result.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->version, j.version);
  EXPECT_EQ(back->files, j.files);
  EXPECT_EQ(back->entries, j.entries);
  EXPECT_EQ(back->result, j.result);
}

TEST(Journal, DamageIsRefusedWithTheLine) {
  const std::string good = FormatJournal(Sample());
  // Changes the first match only, in a fresh copy of the good text. If the text is not found, the
  // check reports it and replace then throws std::out_of_range, because npos lies past the end.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"", "line 0: not a Bastiron journal"},
      {"PK\x03\x04", "not a Bastiron journal"},
      {replaced("version Bastiron 1.0\n", ""), "no version line"},
      {replaced("file misc/config.txt", "file ../../.bashrc"), "not one of the player's files"},
      {replaced("file misc/settings.txt", "file misc/config.txt"), "given twice"},
      {replaced("file misc/settings.txt 8", "file misc/settings.txt 80"), "cut short"},
      {replaced("file misc/settings.txt 8", "file misc/settings.txt -1"), "bad size"},
      {replaced("begin\n", ""), "neither a player's file"},
      {replaced("\nt 21\n", "\nt five\n"), "damaged record"},
      {replaced("\nt 21\n", "\nz 5\n"), "damaged record"},
      {replaced("\nf 1\n", "\nf 2\n"), "damaged record"},
      {replaced("\nc 1023 0\n", "\nc 1023\n"), "damaged record"},
      {replaced("\nc 1023 0\n", "\nc 1023 0 \n"), "damaged record"},
      {replaced("\nt 21\n", "\nt 99999999999\n"), "damaged record"},
      {replaced("\ni 3 ", "\ni 11 "), "damaged record"},
      {replaced("u 32 ", "u 31 "), "damaged record"},
      {replaced("*1\n", "*0\n"), "bad repeat count"},
      {replaced("*1\n", "*99999999999999\n"), "too many records"},
      {replaced("begin\n", "begin\n*3\n"), "bad repeat count"},
      {replaced("end 25 ", "end 24 "), "counts 24 records, the journal holds 25"},
      {replaced("deadbeef\n", "deadbeeg\n"), "damaged checksum"},
      {replaced("deadbeef\n", "deadbeef\nt 1\n"), "lines after the end line"},
      {good.substr(0, good.size() - 1), "cut short (no end line)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJournal(c.bytes, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "wanted '" << c.message << "', got '" << error << "'";
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
  // Cut anywhere, a journal is refused, never half read.
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::string error;
    // The longest cut lacks just the final newline and must still be refused, so an end line
    // counts only once it is terminated.
    EXPECT_FALSE(ParseJournal(std::string_view(good).substr(0, n), error)) << n;
  }
}

TEST(Journal, AMissingFileIsReportedByName) {
  std::string error;
  EXPECT_FALSE(ReadJournalFile("/nonexistent/session.journal", error));
  // The whole message is compared: a file that cannot be opened gets no line number, unlike the
  // parse errors above.
  EXPECT_EQ(error, "cannot open /nonexistent/session.journal");
}

}  // namespace
}  // namespace bastiron::platform
