// The music notation reader (timing, pitches, ties, transposition, generated
// parts, faults) and the mastering of sample buffers; every composition of the
// game reads cleanly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/audio/Score.h"
#include "assets/audio/Wave.h"

namespace {

using bastiron::audio::MidiEvent;
using bastiron::audio::ReadScore;
using bastiron::audio::Song;

struct Struck {
  double seconds;
  int key;
  double length;
};

// Notes of one channel as (start, key, sounding length).
std::vector<Struck> Notes(const Song& song, int channel) {
  std::vector<Struck> out;
  for (size_t i = 0; i < song.events.size(); ++i) {
    const MidiEvent& on = song.events[i];
    if (on.kind != 1 || on.channel != channel) continue;
    double off = -1;
    for (size_t k = i + 1; k < song.events.size(); ++k) {
      const MidiEvent& e = song.events[k];
      if (e.kind == 0 && e.channel == channel && e.a == on.a) {
        off = e.seconds;
        break;
      }
    }
    out.push_back({on.seconds, on.a, off - on.seconds});
  }
  return out;
}

// One voice at 120 quarter notes a minute (half a second a beat) over the given chords.
std::string Piece(const std::string& chords, const std::string& part, const std::string& form = "A") {
  return "tempo 120\nvoice lead 56\nsection A\n  chords " + chords + "\n  lead " + part + "\nform " + form + "\n";
}

TEST(MusicNotation, WrittenNotesKeepTimeAndPitch) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Struck> expected;  // lengths: the written length less the release gap
  };
  const Case cases[] = {
      {"octave and length carry over",
       Piece("C", "c4q e g c5q"),
       {{0.0, 60, 0.495}, {0.5, 64, 0.495}, {1.0, 67, 0.495}, {1.5, 72, 0.495}}},
      {"sharps, flats, dots and rests", Piece("D", "f#4q. bb3e rh"), {{0.0, 66, 0.745}, {0.75, 58, 0.245}}},
      {"a tie joins two notes", Piece("C | C", "c4h~ c4h e4w"), {{0.0, 60, 1.995}, {2.0, 64, 1.995}}},
      {"triplets",
       Piece("C", "c4qt d e c4h"),
       {{0.0, 60, 1 / 3.0 - 0.005}, {1 / 3.0, 62, 1 / 3.0 - 0.005}, {2 / 3.0, 64, 1 / 3.0 - 0.005}, {1.0, 60, 0.995}}},
      {"a bracketed chord", Piece("C", "[c4 e4 g4]w"), {{0.0, 60, 1.995}, {0.0, 64, 1.995}, {0.0, 67, 1.995}}},
      {"the form transposes and repeats", Piece("C", "c4w", "A^2*2"), {{0.0, 62, 1.995}, {2.0, 62, 1.995}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Song song = ReadScore(c.text);
    auto notes = Notes(song, 0);
    std::sort(notes.begin(), notes.end(), [](const Struck& a, const Struck& b) {
      return a.seconds != b.seconds ? a.seconds < b.seconds : a.key < b.key;
    });
    ASSERT_EQ(notes.size(), c.expected.size());
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_NEAR(notes[i].seconds, c.expected[i].seconds, 1e-9) << i;
      EXPECT_EQ(notes[i].key, c.expected[i].key) << i;
      EXPECT_NEAR(notes[i].length, c.expected[i].length, 1e-9) << i;
    }
    EXPECT_TRUE(song.warnings.empty());
  }
}

TEST(MusicNotation, GeneratedPartsFollowTheChords) {
  const std::string text =
      "tempo 120\nvoice bass 33\nvoice pad 48\nvoice drums kit 0\n"
      "section A\n  chords C | G/B\n  bass pulse8\n  pad hold\n  drums rock\nform A\n";
  Song song = ReadScore(text);
  // Bass: eighths on the chord's lowest note, C2 then B1 taken in the C2 octave band (B2).
  auto bass = Notes(song, 0);
  ASSERT_EQ(bass.size(), 16u);
  for (size_t i = 0; i < bass.size(); ++i) {
    EXPECT_NEAR(bass[i].seconds, 0.25 * double(i), 1e-9);
    EXPECT_EQ(bass[i].key, i < 8 ? 36 : 47);
  }
  // Pad: the chord held, voiced around middle E and moving by the nearest steps.
  auto pad = Notes(song, 1);
  std::vector<int> first, second;
  for (const Struck& n : pad) (n.seconds < 1 ? first : second).push_back(n.key % 12);
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  EXPECT_EQ(first, (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(second, (std::vector<int>{2, 7, 11}));
  for (const Struck& n : pad) EXPECT_TRUE(n.key >= 50 && n.key <= 76) << n.key;
  // Drums on the drum channel: the rock kick (beats one, three and the and of three).
  int kicks = 0;
  for (const Struck& n : Notes(song, 9))
    if (n.key == 36) ++kicks;
  EXPECT_EQ(kicks, 6);  // x.......x.x..... per bar
  EXPECT_NEAR(song.endSeconds, 4.0, 1e-9);
}

TEST(MusicNotation, SectionsInheritAndSlowDown) {
  const std::string text =
      "tempo 120\nvoice lead 56\nvoice bass 33\n"
      "section A\n  chords C\n  lead c5w\n  bass whole\n"
      "section B from A\n  lead off\n  rit 60\n"
      "form A B\n";
  Song song = ReadScore(text);
  EXPECT_EQ(Notes(song, 0).size(), 1u);  // B drops the lead
  EXPECT_EQ(Notes(song, 1).size(), 2u);  // and keeps A's bass
  // A bar slowing evenly from 120 to 60: 4 beats take 60 * 4 / (60 - 120) * ln(60 / 120) seconds.
  EXPECT_NEAR(song.endSeconds, 2.0 + 4.0 * std::log(2.0), 1e-6);
}

TEST(MusicNotation, SlipsOfThePenAreReported) {
  EXPECT_EQ(ReadScore(Piece("C", "f4w")).warnings.size(), 1u);             // a held F against C major
  EXPECT_EQ(ReadScore(Piece("C", "c7w")).warnings.size(), 1u);             // far above a trumpet
  EXPECT_TRUE(ReadScore(Piece("C", "d4e f4e e4h g4q")).warnings.empty());  // passing notes are fine
}

TEST(MusicNotation, FaultsNameTheirLine) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {Piece("C | C", "c4h | c4h c4w"), "line 5: bar line at beat 2"},
      {Piece("C", "c4h"), "line 5: part lasts 2"},
      {Piece("Cxyz", "c4w"), "line 4: not a chord: Cxyz"},
      {Piece("C", "c4w", "A Z"), "line 6: unknown section in form: Z"},
      {Piece("C", "h4w"), "line 5: cannot read note"},
      {"tempo 120\nvoice lead 56\nsection A\n  chords C\n  horn c4w\nform A\n", "line 5: unknown voice horn"},
      {"tempo 120\nvoice lead 56\nsection A\n  chords C\n  lead copy horn\nform A\n",
       "line 5: copy of a voice not yet written"},
      {"tempo 120\nvoice lead 56\nsection A\n  chords C\n  lead c4w\n", "no form"},
  };
  for (const Case& c : cases) {
    try {
      ReadScore(c.text);
      ADD_FAILURE() << "no fault for: " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(MusicNotation, EveryCompositionOfTheGameReadsCleanly) {
  const std::filesystem::path dir = std::filesystem::path(BASTIRON_SOURCE_DIR) / "assets/audio/music";
  int read = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() != ".txt") continue;
    SCOPED_TRACE(f.path().filename().string());
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    Song song;
    ASSERT_NO_THROW(song = ReadScore(text.str()));
    for (const auto& w : song.warnings) ADD_FAILURE() << w;
    EXPECT_GT(song.endSeconds, 5.0);
    // The mission tracks restart during play, so they are written as loops; the
    // others (title, victory, defeat, closing) keep their endings.
    const std::string name = f.path().stem().string();
    EXPECT_EQ(song.loop, name[0] == 'm') << name;
    if (song.loop) {
      EXPECT_NEAR(song.formSeconds, song.endSeconds, 1e-6);  // no note is written past the last bar line
    }
    ++read;
  }
  EXPECT_EQ(read, 4 + 21 + 3);  // title tracks, missions, victory, defeat, closing
}

TEST(Mastering, BringsPeakySoundsToLoudnessUnderTheCeiling) {
  using namespace bastiron::audio;
  const int rate = 22050;
  Samples s(rate / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = float(0.05 * std::sin(0.1 * double(i)));
  for (size_t i = 1000; i < 1040; ++i) s[i] = 0.9f;  // a spike far above the body
  Master(
      s, -14.0, [&](const Samples& x) { return WindowedLoudness(x, rate); }, rate, -1.0);
  EXPECT_NEAR(GainToDb(WindowedLoudness(s, rate)), -14.0, 0.3);
  EXPECT_LE(Peak(s), DbToGain(-1.0) + 1e-6);
}

}  // namespace
