// The arranger of the game's music notation (see Score.h): it plays a composition's form
// (read by Composition.cpp), reads each section's chords and written notes, turns chords into
// bass lines, pads, arpeggios and drum grooves, and times every note as events.

#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "Composition.h"

namespace bastiron::audio {
namespace {

using score::Composition;
using score::Fail;
using score::kDrumChannel;
using score::Line;
using score::Section;
using score::Split;
using score::ToInt;
using score::ToReal;
using score::Turn;

// A note in section time, measured in beats; Expand turns beats into seconds once the section's
// tempo is known. The key already includes the transposition, while the velocity still lacks the
// section's dynamics.
struct Note {
  double beat;  // from the start of the section
  double length;
  int key;
  int velocity;
};

// One chord symbol with its place in the section. ReadChords fills it as written, then Expand
// shifts root and bass by the transposition, so Generate and ReadNotes see sounding pitch classes.
struct Chord {
  double beat = 0, length = 0;
  int root = 0;                // pitch class
  int bass = 0;                // pitch class of the lowest note
  // Semitones, lowest first, and they may pass the octave: a ninth is 14, so users reduce root +
  // interval modulo 12. Empty when `none` is set.
  std::vector<int> intervals;  // above the root
  bool none = false;           // no chord: generated parts rest
  // Tells whether a pitch class belongs to the chord. pc may be negative or above 11, as ReadNotes
  // passes it unreduced and asks for neighbours with pc + 1 and pc + 11.
  bool Has(int pc) const {
    for (int i : intervals)
      if ((root + i) % 12 == ((pc % 12) + 12) % 12) return true;
    return false;
  }
};

// The letter indexes the table directly, so it must be a lowercase a to g; both callers check the
// range first.
int PitchClass(char letter) {
  static const int pcs[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return pcs[letter - 'a'];
}

// "F#m7/C#" -> chord. Returns false when the text is not a chord symbol.
bool ParseChord(const std::string& text, Chord& c) {
  // A rest in the harmony: the intervals stay empty, so `none` has to be tested before a chord
  // tone is picked.
  if (text == "N" || text == "-") {
    c.none = true;
    return true;
  }
  std::string s = text;
  std::string bass;
  if (auto slash = s.find('/'); slash != std::string::npos) {
    bass = s.substr(slash + 1);
    s = s.substr(0, slash);
  }
  // Reads a letter and an optional accidental, and reports in `used` how many characters that
  // took. A flat adds 11 instead of subtracting 1 to stay non-negative: "Cb" gives 0 + 11 = 11,
  // and "B#" gives 12 % 12 = 0. Returns -1 when there is no note letter.
  auto note = [](const std::string& t, size_t& used) -> int {
    if (t.empty() || t[0] < 'A' || t[0] > 'G') return -1;
    int pc = PitchClass(char(t[0] - 'A' + 'a'));
    used = 1;
    if (t.size() > 1 && t[1] == '#')
      pc += 1, used = 2;
    else if (t.size() > 1 && t[1] == 'b')
      pc += 11, used = 2;
    return pc % 12;
  };
  size_t used = 0;
  int root = note(s, used);
  if (root < 0) return false;
  // The whole suffix after the root must match a key here: "F#m7" uses two characters for the root
  // and looks up "m7". Keep the intervals ascending, because Voicing drops tones from the end.
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},
      {"m7b5", {0, 3, 6, 10}},
      {"dim", {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}},
      {"aug", {0, 4, 8}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
      {"7sus4", {0, 5, 7, 10}},
      {"9", {0, 4, 7, 10, 14}},
      {"m9", {0, 3, 7, 10, 14}},
      {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}},
      {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},
      {"5", {0, 7}},
      {"mM7", {0, 3, 7, 11}},
      {"maj9", {0, 4, 7, 11, 14}},
  };
  auto q = kQualities.find(s.substr(used));
  if (q == kQualities.end()) return false;
  c.root = root;
  c.intervals = q->second;
  c.bass = root;
  if (!bass.empty()) {
    size_t u = 0;
    int b = note(bass, u);
    // The bass must be a bare note with nothing after it: "C/G" passes, "C/Gm" is refused.
    if (b < 0 || u != bass.size()) return false;
    c.bass = b;
  }
  return true;
}

// Close voicing of a chord nearest to `previous` (or around `center`): smooth
// voice leading for pads.
std::vector<int> Voicing(const Chord& c, const std::vector<int>& previous, int center, int count) {
  std::vector<int> pcs;
  for (int i : c.intervals) pcs.push_back((c.root + i) % 12);
  if (pcs.size() > size_t(count)) pcs.resize(size_t(count));  // drop the highest extensions
  std::vector<int> best;
  double bestCost = 1e9;
  // Tries each chord tone as the lowest note. The bases span 17 semitones, from center - 14 to
  // center + 2, so each pitch class occurs at least once and a chord with tones gets a voicing.
  for (size_t inv = 0; inv < pcs.size(); ++inv) {
    for (int base = center - 14; base <= center + 2; ++base) {
      if ((base % 12 + 12) % 12 != pcs[inv]) continue;
      std::vector<int> v{base};
      for (size_t k = 1; k < pcs.size(); ++k) {
        int pc = pcs[(inv + k) % pcs.size()];
        // Stacks each further tone at the first matching key above the last one, which keeps the
        // voicing strictly ascending and free of doubled keys.
        int n = v.back() + 1;
        while ((n % 12 + 12) % 12 != pc) ++n;
        v.push_back(n);
      }
      double cost = 0;
      // With no chord to lead from, the voicing whose mean lies closest to the center wins. For C
      // major around 64, the keys 60, 64, 67 have a mean of 63.67 and cost 0.33, less than the
      // other inversions.
      if (previous.empty()) {
        double mean = 0;
        for (int n : v) mean += n;
        cost = std::fabs(mean / double(v.size()) - center);
      } else {
        // The cost is how far each voice lies from its nearest key in the previous chord. The
        // weaker pull towards the center added below keeps a long progression from drifting up or
        // down step by step.
        for (int n : v) {
          int nearest = 1000;
          for (int p : previous) nearest = std::min(nearest, std::abs(n - p));
          cost += nearest;
        }
        double mean = 0;
        for (int n : v) mean += n;
        cost += 0.3 * std::fabs(mean / double(v.size()) - center);
      }
      // The strict comparison keeps the first candidate on a tie, so the same chords give the same
      // voicing on each run.
      if (cost < bestCost) bestCost = cost, best = v;
    }
  }
  return best;
}

// Note of pitch class pc in the octave band starting at `low`.
int InBand(int pc, int low) {
  // The result lies between low and low + 11, and low itself counts: pitch class 0 from 36 gives
  // 36, pitch class 11 gives 47.
  int n = low;
  while ((n % 12 + 12) % 12 != ((pc % 12) + 12) % 12) ++n;
  return n;
}

// One drum's row in a pattern. Generate reads the steps modulo 16, so the string must hold at
// least 16 characters.
struct DrumLine {
  int key;
  const char* steps;  // four steps per beat: x hit, X accent, o ghost, . rest
};

// Grooves by name, each row one bar of four beats. Expand also looks names up here to tell a
// generated part from written notes, so a new name must not read like a note. "fill" and "fillsn"
// must stay, since Generate fetches them by name for its fill bars. "half" and "gallop" are bass
// styles as well; the voice decides which is meant.
const std::map<std::string, std::vector<DrumLine>>& DrumPatterns() {
  static const std::map<std::string, std::vector<DrumLine>> p = {
      {"rock", {{36, "x.......x.x....."}, {38, "....X.......X..."}, {42, "x.x.x.x.x.x.x.x."}}},
      {"drive", {{36, "x...x...x...x..."}, {38, "....X.......X..."}, {42, "xoxoxoxoxoxoxoxo"}}},
      {"half", {{36, "x.........x....."}, {38, "........X......."}, {42, "x.x.x.x.x.x.x.x."}}},
      {"march", {{36, "x.......x......."}, {38, "X.ox.ox.X.oxx.ox"}}},
      {"gallop", {{36, "x..x..x.x..x..x."}, {38, "....X.......X..."}, {42, "x.x.x.x.x.x.x.x."}}},
      {"tribal", {{36, "x.......x......."}, {45, "x..x..x...x..x.."}, {50, "....x.......x.x."}}},
      {"pulse", {{36, "x...x...x...x..."}}},
      {"heart", {{36, "X..x............"}}},
      {"ride", {{36, "x.......x......."}, {38, "....x.......x..."}, {51, "x.x.x.x.x.x.x.x."}}},
      {"shuffle", {{36, "x.....x.x......."}, {38, "....X.......X..."}, {42, "x..xx..xx..xx..x"}}},
      {"toms", {{41, "x..x..x.x..x..x."}, {45, "....x.......x..."}, {36, "x.......x......."}}},
      {"hats", {{42, "x.x.x.x.x.x.x.x."}, {44, "....x.......x..."}}},
      {"ticks", {{42, "..x...x...x...x."}}},
      // The late missions' own grooves.
      {"skip", {{36, "x..x....x.x....."}, {38, "....X..o....X..o"}, {42, "x.xxx.xxx.xxx.xx"}}},
      {"stomp", {{36, "x...x...x...x..."}, {39, "....x.......x..x"}, {46, "..x...x...x...x."}}},
      {"warpulse",
       {{36, "x...x...x...x..."}, {45, "x..x..x...x..x.."}, {41, "..x...x...x...x."}, {38, "....X.......X..."}}},
      {"double", {{36, "x.x...x.x.x...x."}, {38, "....X.......X..."}, {42, "xxxxxxxxxxxxxxxx"}}},
      {"break", {{36, "x.........x..x.."}, {38, "....X..x.o..X..."}, {42, "x.x.x.xxx.x.x.x."}}},
      {"halfstep",
       {{36, "x.....x........."}, {38, "........X......."}, {42, "x.x.x.x.x.x.x.x."}, {46, "..............x."}}},
      {"boom", {{36, "x..x.x....x..x.."}, {38, "....X.......X..."}, {51, "x.x.x.x.x.x.x.x."}}},
      {"tomroll",
       {{41, "x.x.x.x.x.x.x.x."}, {45, "....x.......x..."}, {36, "x..x..x.x..x..x."}, {38, "....X.......X..."}}},
      {"clave",
       {{36, "x.......x......."}, {37, "x..x..x...x.x..."}, {38, "....X.......X..."}, {42, "..x...x...x...x."}}},
      {"fill",
       {{36, "x..............."},
        {38, "....x.x.xoxoXXXX"},
        {50, "x.x............."},
        {45, "........x.x....."},
        {41, "............x.x."}}},
      {"fillsn", {{36, "x.......x......."}, {38, "x.xxx.xxXxXxXXXX"}}},
  };
  return p;
}

// Comfortable range (lowest, highest key) of the General MIDI instruments the
// compositions use; a part outside it sounds thin, strained or not at all.
bool Range(int program, int& low, int& high) {
  struct R {
    int program, low, high;
  };
  static const R kRanges[] = {
      {0, 21, 108},  {8, 60, 108}, {11, 53, 89},  {12, 45, 96},  {19, 24, 96},  {30, 40, 88},  {32, 28, 60},
      {33, 28, 60},  {38, 24, 64}, {39, 24, 64},  {42, 36, 76},  {43, 28, 60},  {44, 28, 100}, {45, 28, 96},
      {46, 24, 103}, {47, 38, 60}, {48, 28, 100}, {49, 28, 100}, {50, 28, 100}, {52, 40, 84},  {53, 40, 84},
      {55, 36, 96},  {56, 52, 88}, {57, 40, 74},  {58, 28, 60},  {60, 36, 79},  {61, 36, 88},  {62, 36, 88},
      {68, 58, 91},  {71, 50, 91}, {73, 60, 96},  {80, 36, 96},  {81, 36, 96},  {89, 36, 96},  {90, 36, 96},
      {92, 48, 96},  {94, 36, 96}, {102, 48, 96}, {116, 28, 60},
  };
  for (const R& r : kRanges)
    if (r.program == program) {
      low = r.low;
      high = r.high;
      return true;
    }
  // An instrument missing from the table leaves low and high untouched, and Expand then skips the
  // range check for it.
  return false;
}

// Mixes two numbers into a repeatable pseudo-random value, used to vary velocities slightly.
// Having no state or clock, it gives the same score the same velocities on each run. The unsigned
// products wrap by definition of the language.
uint32_t Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

// Turns one parsed composition into a Song. Build walks the form and calls Expand for each turn;
// Expand reads chords first, then gets each part's notes from ReadNotes or Generate and appends
// timed events. Build adds to song_ without clearing it, so an Arranger serves for one Build.
class Arranger {
 public:
  explicit Arranger(Composition piece) : piece_(std::move(piece)) {
    song_.voices = piece_.voices;
    song_.loop = piece_.loop;
  }
  Song Build();

 private:
  // `clock` is the section's start in seconds on entry and its end on return, which chains the
  // sections together.
  void Expand(const Section& s, double& clock, int transpose);
  // `beats` is an output: the section length that the chord line adds up to.
  std::vector<Chord> ReadChords(const Line& l, double& beats) const;
  // `first` is the index of the first note word, past the voice name. `where` only labels
  // warnings.
  std::vector<Note> ReadNotes(const Line& l, size_t first, double beats, const std::vector<Chord>& chords,
                              const std::string& where, int transpose);
  // `done` holds the parts already finished in this section, the source for the "copy" style.
  std::vector<Note> Generate(const Line& l, const std::string& voice, const std::vector<Chord>& chords, double beats,
                             const std::map<std::string, std::vector<Note>>& done);
  // Null for an unknown name. Expand refuses such voices before it calls Generate, which
  // dereferences the result unchecked.
  const Voice* FindVoice(const std::string& name) const {
    for (const Voice& v : song_.voices)
      if (v.name == name) return &v;
    return nullptr;
  }

  const Composition piece_;
  // Initialised from piece_, so it must stay declared after it: members are built in order of
  // declaration.
  const int meter_ = piece_.meter;  // quarter notes per bar, asked everywhere
  Song song_;
  // The last pad chord, from which the next one is led. The pad parts of a section share it, so a
  // second pad starts from the first pad's final chord.
  std::vector<int> lastVoicing_;
};

std::vector<Chord> Arranger::ReadChords(const Line& l, double& beats) const {
  std::vector<Chord> out;
  std::vector<std::vector<std::string>> bars(1);
  // Word 0 is the keyword "chords", so reading starts at 1.
  for (size_t i = 1; i < l.words.size(); ++i) {
    if (l.words[i] == "|")
      bars.emplace_back();
    else
      bars.back().push_back(l.words[i]);
  }
  // A closing "|" opens a bar that gets no chords; it is dropped here. An empty bar elsewhere is
  // an error below.
  if (!bars.empty() && bars.back().empty()) bars.pop_back();
  double at = 0;
  Chord previous;
  // Makes a "%" at the very start of the section a rest, as there is nothing to repeat yet.
  previous.none = true;
  for (const auto& bar : bars) {
    if (bar.empty()) Fail(l.number, "empty bar in chords");
    // Tokens may fix their beats ("Dm:3"); the others share what is left of the bar.
    double fixed = 0;
    int shared = 0;
    for (const auto& t : bar) {
      if (auto colon = t.find(':'); colon != std::string::npos)
        fixed += ToReal(t.substr(colon + 1), l.number);
      else
        ++shared;
    }
    // In a bar of 4, "Dm:3 G" fixes 3 beats and leaves one chord to share the rest, so G gets 1
    // beat. Fixed beats that already fill the bar leave 0 for a sharing chord, which the next
    // check refuses.
    double each = shared ? (meter_ - fixed) / shared : 0;
    if (fixed > meter_ + 1e-9 || (shared && each <= 0) || (!shared && std::fabs(fixed - meter_) > 1e-9))
      Fail(l.number, "chord beats do not fill the bar");
    for (const auto& t : bar) {
      std::string sym = t;
      double len = each;
      if (auto colon = t.find(':'); colon != std::string::npos) {
        sym = t.substr(0, colon);
        len = ToReal(t.substr(colon + 1), l.number);
      }
      Chord c;
      // "%" takes over the previous chord's harmony, across bar lines too; its own beat and length
      // are set just below.
      if (sym == "%")
        c = previous;
      else if (!ParseChord(sym, c))
        Fail(l.number, "not a chord: " + sym);
      c.beat = at;
      c.length = len;
      at += len;
      out.push_back(c);
      previous = c;
    }
  }
  beats = at;
  return out;
}

// The chord sounding at a beat, or null outside the chords. Spans are half open, with a little
// slack for rounding: beat 4 belongs to the chord that starts there, not to the one that ends
// there. The pointer lies inside `chords` and lives no longer than that vector.
const Chord* ChordAt(const std::vector<Chord>& chords, double beat) {
  for (const Chord& c : chords)
    if (beat >= c.beat - 1e-9 && beat < c.beat + c.length - 1e-9) return &c;
  return nullptr;
}

// Reads a written part word by word, with `at` as the running position. Octave, length and
// velocity carry over from note to note until a word changes them, so "c4q d e" gives three
// quarter notes in octave 4. The part must fill the section exactly.
std::vector<Note> Arranger::ReadNotes(const Line& l, size_t first, double beats, const std::vector<Chord>& chords,
                                      const std::string& where, int transpose) {
  std::vector<Note> out;
  double at = 0;
  int octave = 4;
  double length = 1;
  int velocity = 90;
  bool tieOpen = false;
  for (size_t i = first; i < l.words.size(); ++i) {
    std::string t = l.words[i];
    if (t == "|") {
      // A bar line takes no time; it only proves that the notes so far add up to whole bars, so a
      // miscounted rhythm is reported near its place.
      double bar = at / meter_;
      if (std::fabs(bar - std::round(bar)) > 1e-6)
        Fail(l.number, "bar line at beat " + std::to_string(at) + " is not on a bar");
      continue;
    }
    if (t[0] == 'v' && t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[1]))) {
      velocity = std::clamp(ToInt(t.substr(1), l.number), 1, 127);
      continue;
    }
    // Pitches: one letter, or a bracketed group of them sounding together.
    std::vector<std::string> pitches;
    std::string rest;
    if (t[0] == '[') {
      std::string group = t.substr(1);
      // The line was split at spaces, so a group may span several words. "[c4 e g]h" arrives as
      // three, is joined again, and yields the pitches c4, e, g and the remainder "h".
      while (group.find(']') == std::string::npos) {
        if (++i >= l.words.size()) Fail(l.number, "unclosed chord bracket");
        group += " " + l.words[i];
      }
      auto close = group.find(']');
      rest = group.substr(close + 1);
      pitches = Split(group.substr(0, close));
    } else {
      size_t p = 1;
      // A "b" after "r" is no flat, as a rest has no pitch. "c#5q." splits into the pitch "c#5"
      // and the remainder "q.".
      if (p < t.size() && (t[p] == '#' || (t[p] == 'b' && t[0] != 'r'))) ++p;
      while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p;
      pitches.push_back(t.substr(0, p));
      rest = t.substr(p);
    }
    // Duration and marks.
    bool tie = false;
    int accent = 0;
    if (!rest.empty()) {
      size_t p = 0;
      static const std::map<char, double> kDur = {{'w', 4}, {'h', 2}, {'q', 1}, {'e', 0.5}, {'s', 0.25}};
      // Dots and "t" count only after a duration letter, and the result becomes the new running
      // length. "q.." is 1 + 0.5 + 0.25 = 1.75 beats, and "et" is 0.5 * 2/3, a third of a beat.
      if (p < rest.size() && kDur.count(rest[p])) {
        length = kDur.at(rest[p++]);
        double dot = length / 2;
        while (p < rest.size() && rest[p] == '.') length += dot, dot /= 2, ++p;
        if (p < rest.size() && rest[p] == 't') length *= 2.0 / 3.0, ++p;
      }
      for (; p < rest.size(); ++p) {
        if (rest[p] == '~')
          tie = true;
        else if (rest[p] == '!')
          accent = 18;
        else if (rest[p] == '?')
          accent = -22;
        else
          Fail(l.number, "cannot read note " + t);
      }
    }
    bool isRest = pitches.size() == 1 && !pitches[0].empty() && pitches[0][0] == 'r';
    if (!isRest) {
      for (const std::string& ps : pitches) {
        char letter = ps[0];
        if (letter < 'a' || letter > 'g') Fail(l.number, "cannot read note " + ps);
        int pc = PitchClass(letter);
        size_t p = 1;
        // pc is left unreduced on purpose: "cb4" gives -1, hence key 12 * 5 - 1 = 59, just below
        // c4 at 60. Wrapping it here would move the note up an octave.
        if (p < ps.size() && ps[p] == '#')
          pc += 1, ++p;
        else if (p < ps.size() && ps[p] == 'b')
          pc -= 1, ++p;
        // The octave stays in force for later pitches, those of the same bracket included.
        if (p < ps.size()) octave = ToInt(ps.substr(p), l.number);
        pc += transpose;
        int key = 12 * (octave + 1) + pc;
        if (key < 0 || key > 127) Fail(l.number, "note out of range " + ps);
        // A tie from the previous note of the same key lengthens it.
        bool merged = false;
        if (tieOpen) {
          // Searches backwards for a note of this key that ends exactly here, and extends it
          // instead of striking again: "c4q~ c4h" becomes one note of 3 beats. A tied word with
          // another key finds no match and starts a new note.
          for (auto it = out.rbegin(); it != out.rend(); ++it) {
            if (it->key == key && std::fabs(it->beat + it->length - at) < 1e-6) {
              it->length += length;
              merged = true;
              break;
            }
          }
        }
        if (!merged) {
          // The hash of key and position moves the velocity by -3 to +3, so repeated notes do not
          // sound mechanical. An accented note at 90 lands between 105 and 111.
          int v = std::clamp(velocity + accent + int(Hash(uint32_t(key), uint32_t(at * 96)) % 7) - 3, 1, 127);
          out.push_back({at, length, key, v});
          // A long note on a strong beat that grinds a semitone against the
          // chord is almost always a slip of the pen: report it.
          const Chord* c = ChordAt(chords, at);
          double inBar = std::fmod(at, double(meter_));
          bool strong = std::fabs(inBar) < 1e-6 || std::fabs(inBar - meter_ / 2.0) < 1e-6;
          // An F on beat 0 over C major warns: pitch class 5 is not in the chord, but 5 + 11 wraps
          // to 4, its third. Both sides are already transposed, so they compare directly. The note
          // is kept all the same.
          if (c && !c->none && strong && length >= 1 && !c->Has(pc) && (c->Has(pc + 1) || c->Has(pc + 11)))
            song_.warnings.push_back(where + " line " + std::to_string(l.number) + " beat " + std::to_string(at) +
                                     ": " + ps + " clashes with the chord");
        }
      }
    }
    // A tie reaches just the next note or rest; bar lines and velocity words skip this line and
    // leave it open.
    tieOpen = tie;
    at += length;
  }
  if (std::fabs(at - beats) > 1e-6)
    Fail(l.number, "part lasts " + std::to_string(at) + " beats, section " + std::to_string(beats));
  return out;
}

// Builds a part from a style name: a copy of another voice, a drum groove laid out bar by bar, or
// a figure played over each chord. Words after the style are "+" flags or a shift in semitones.
std::vector<Note> Arranger::Generate(const Line& l, const std::string& voice, const std::vector<Chord>& chords,
                                     double beats, const std::map<std::string, std::vector<Note>>& done) {
  const std::string& style = l.words[1];
  std::vector<std::string> mods(l.words.begin() + 2, l.words.end());
  int shift = 0;
  std::vector<std::string> flags;
  for (const auto& m : mods) {
    // A leading "+" marks a flag, so an upward shift is written "12"; "+12" would become a flag
    // named "12".
    if (m[0] == '+')
      flags.push_back(m.substr(1));
    else if (style != "copy")
      shift = ToInt(m, l.number);
  }
  auto has = [&](const char* f) { return std::find(flags.begin(), flags.end(), f) != flags.end(); };
  std::vector<Note> out;
  // The common exit for generated notes: it applies the shift, limits the velocity, and silently
  // drops notes outside the MIDI keys or without length.
  auto add = [&](double beat, double len, int key, int vel) {
    if (key + shift >= 0 && key + shift <= 127 && len > 0)
      out.push_back({beat, len, key + shift, std::clamp(vel, 1, 127)});
  };

  if (style == "copy") {
    if (mods.empty()) Fail(l.number, "copy <voice> [semitones]");
    auto it = done.find(mods[0]);
    if (it == done.end()) Fail(l.number, "copy of a voice not yet written in this section: " + mods[0]);
    int semis = mods.size() > 1 ? ToInt(mods[1], l.number) : 0;
    // Works on a copy of each note, so the source part stays as it was. The source is already
    // transposed, hence only the requested semitones are added; 6 less velocity puts the copy
    // slightly behind it.
    for (Note n : it->second) {
      n.key += semis;
      n.velocity = std::clamp(n.velocity - 6, 1, 127);
      out.push_back(n);
    }
    return out;
  }

  // Drums need the section's length but no chords, so they also play in a section that gives only
  // "bars".
  if (voice == "drums" || FindVoice(voice)->channel == kDrumChannel) {
    const auto& patterns = DrumPatterns();
    auto it = patterns.find(style);
    if (it == patterns.end()) Fail(l.number, "unknown drum pattern " + style);
    int bars = int(std::lround(beats / meter_));
    int steps = meter_ * 4;
    for (int bar = 0; bar < bars; ++bar) {
      // A fill replaces the whole groove for its bar: the section's last bar, or bars 4, 8 and so
      // on with "fill4", or each second bar with "fill2".
      bool fill = (has("fill") && bar == bars - 1) || (has("fill4") && bar % 4 == 3) || (has("fill2") && bar % 2 == 1);
      const auto& lines = fill ? patterns.at(has("snfill") ? "fillsn" : "fill") : it->second;
      for (const DrumLine& d : lines) {
        for (int s = 0; s < steps; ++s) {
          // Patterns are 16 steps long: a bar of 3 beats plays the first 12, and a bar of more
          // than 4 beats starts the pattern over.
          char c = d.steps[s % 16];
          if (c == '.') continue;
          int vel = c == 'X' ? 118 : c == 'x' ? 96 : 62;
          add(bar * meter_ + s * 0.25, 0.25, d.key, vel + int(Hash(uint32_t(bar * 64 + s), uint32_t(d.key)) % 9) - 4);
        }
      }
      if (bar == 0 && has("crash")) add(0, 1, 49, 112);
      if (has("crash4") && bar % 4 == 0) add(bar * meter_, 1, bar % 8 == 0 ? 49 : 57, 100);
    }
    return out;
  }

  // A part over a section without chords comes out empty, and a "none" chord leaves a rest.
  for (const Chord& c : chords) {
    if (c.none) continue;
    const double end = c.beat + c.length;
    // Picks the k-th chord tone, wrapping round: in a triad, k = 3 is the root again.
    auto chordTone = [&](int k) { return (c.root + c.intervals[size_t(k) % c.intervals.size()]) % 12; };
    int root = InBand(c.bass, 36);  // C2 to B2
    int fifth = InBand((c.root + 7) % 12, root);
    bool hasFifth = c.Has(c.root + 7);
    // Chords without a perfect fifth use their highest listed tone instead: the diminished fifth
    // in "dim", the seventh in "m7b5".
    if (!hasFifth) fifth = InBand(chordTone(int(c.intervals.size()) - 1), root);
    // Calls f at each step of the chord with the start, the length and a counter that restarts per
    // chord. The last length is cut at the chord's end: a chord of 3 beats in steps of 2 gives
    // lengths 2 and 1.
    auto each = [&](double step, auto&& f) {
      int k = 0;
      for (double b = c.beat; b < end - 1e-9; b += step, ++k) f(b, std::min(step, end - b), k);
    };
    if (style == "whole") {
      add(c.beat, c.length * 0.98, root, 92);
    } else if (style == "half") {
      each(2, [&](double b, double len, int k) { add(b, len * 0.95, k % 2 ? fifth : root, 92); });
    } else if (style == "quarter") {
      each(1, [&](double b, double len, int) { add(b, len * 0.8, root, 90); });
    } else if (style == "pulse8") {
      each(0.5, [&](double b, double len, int k) { add(b, len * 0.8, root, k % 2 ? 78 : 96); });
    } else if (style == "oct8") {
      each(0.5, [&](double b, double len, int k) { add(b, len * 0.85, k % 2 ? root + 12 : root, k % 2 ? 82 : 98); });
    } else if (style == "gallop") {
      each(1, [&](double b, double len, int) {
        add(b, std::min(0.45, len), root, 98);
        if (len > 0.5) add(b + 0.5, 0.22, root, 80);
        if (len > 0.75) add(b + 0.75, 0.22, root, 84);
      });
    } else if (style == "drive16") {
      each(0.25, [&](double b, double len, int k) { add(b, len * 0.8, root, k % 4 == 0 ? 100 : 74); });
    } else if (style == "walk") {
      // Looks up the chord that begins where this one ends. After the last chord there is none,
      // and the line leads back to its own root.
      const Chord* next = ChordAt(chords, end);
      int target = next && !next->none ? InBand(next->bass, 36) : root;
      each(1, [&](double b, double len, int k) {
        // The last beat steps to a semitone from the next bass note. Four beats of C before F give
        // 36, 40, 43 and then 41 - 1 = 40. A chord of one beat just plays its root, since k == 0
        // is tested first.
        int key = k == 0 ? root : (b + 1 >= end - 1e-9) ? target + ((k % 2) ? -1 : 1) : InBand(chordTone(k), root);
        add(b, len * 0.9, key, k == 0 ? 96 : 84);
      });
    } else if (style == "syncop") {
      // Per two beats: dotted eighth on the root, sixteenth pickup, eighth octave.
      each(2, [&](double b, double len, int) {
        add(b, std::min(0.7, len), root, 100);
        if (len > 0.75) add(b + 0.75, 0.2, root, 80);
        if (len > 1.0) add(b + 1.0, 0.45, root + 12, 86);
        if (len > 1.5) add(b + 1.5, 0.45, fifth, 84);
      });
    } else if (style == "timp") {
      int t = InBand(c.root, 41);  // F2 to E3
      // The chord's fifth, placed below the root where key 40 or higher allows it: t = 45 gives
      // 40, while t = 41 would give 36 and so takes 48 above.
      int fifthBelow = t - 5 >= 40 ? t - 5 : t + 7;
      each(2, [&](double b, double len, int k) { add(b, len, k % 2 ? fifthBelow : t, k % 2 ? 84 : 104); });
    } else if (style == "roll") {
      int t = InBand(c.root, 41);
      each(0.25, [&](double b, double len, int) {
        // Progress through the chord, from 0 to just under 1, makes a crescendo from velocity 50:
        // over 4 beats the last stroke has p = 0.9375 and velocity 115.
        double p = (b - c.beat) / c.length;
        add(b, len, t, int(50 + 70 * p));
      });
    } else if (style == "hold" || style == "swell" || style == "high" || style == "low" || style == "stab" ||
               style == "pulse4" || style == "pulse8c" || style == "pulse16") {
      int center = style == "high" ? 76 : style == "low" ? 55 : 64;
      // Reads and then updates lastVoicing_, so the order in which pad parts are generated affects
      // how they are voiced.
      std::vector<int> v = Voicing(c, lastVoicing_, center, has("triad") ? 3 : 4);
      lastVoicing_ = v;
      auto chord = [&](double b, double len, int vel) {
        for (int key : v) add(b, len, key, vel);
      };
      if (style == "stab") {
        each(meter_, [&](double b, double len, int) {
          chord(b, std::min(0.4, len), 100);
          if (len > 1.5) chord(b + 1.5, std::min(0.4, len - 1.5), 88);
        });
      } else if (style == "pulse4") {
        each(1, [&](double b, double len, int k) { chord(b, len * 0.7, k % 2 ? 76 : 90); });
      } else if (style == "pulse8c") {
        each(0.5, [&](double b, double len, int k) { chord(b, len * 0.7, k % 2 ? 70 : 86); });
      } else if (style == "pulse16") {
        each(0.25, [&](double b, double len, int k) { chord(b, len * 0.7, k % 4 == 0 ? 86 : 64); });
      } else {
        chord(c.beat, c.length * 0.99, style == "swell" ? 70 : 80);
      }
    } else if (style == "up8" || style == "up16" || style == "updown16" || style == "down8" || style == "broken8" ||
               style == "up12") {
      // Arpeggios pass no previous chord and leave lastVoicing_ alone, so they neither follow the
      // pads nor disturb them.
      std::vector<int> v = Voicing(c, {}, 62, 4);
      std::vector<int> tones = v;
      for (int key : v) tones.push_back(key + 12);
      std::sort(tones.begin(), tones.end());
      std::vector<int> seq;
      if (style == "updown16") {
        seq = tones;
        // Adds the way down without the top and bottom tones, so neither sounds twice in a row
        // when the sequence repeats: six tones make a cycle of ten.
        for (size_t i = tones.size() - 1; i-- > 1;) seq.push_back(tones[i]);
      } else if (style == "down8") {
        seq.assign(tones.rbegin(), tones.rend());
      } else if (style == "broken8") {
        int r = InBand(c.root, 48);
        // For C this is 48, 55, 60, 64: root, fifth, octave, and the chord's second tone above it.
        seq = {r, InBand((c.root + 7) % 12, r), r + 12, InBand(chordTone(1), r + 12)};
      } else {
        seq = tones;
      }
      double step = style == "up8" || style == "down8" || style == "broken8" ? 0.5 : style == "up12" ? 1.0 / 3 : 0.25;
      each(step, [&](double b, double len, int k) {
        // The rounded 1 / step is the number of notes per beat (2, 3 or 4), so the louder velocity
        // falls on whole beats counted from the chord's start.
        add(b, len * 0.9, seq[size_t(k) % seq.size()], k % int(std::lround(1 / step)) == 0 ? 92 : 72);
      });
    } else {
      // Reached when a pitched voice is given a name that exists only as a drum pattern, such as
      // "rock".
      Fail(l.number, "unknown style " + style);
    }
  }
  return out;
}

// Plays one section once. It applies the settings, collects the parts in beats, and then converts
// them to events in seconds, as tempo, ritardando and dynamics must all be known by then.
void Arranger::Expand(const Section& s, double& clock, int transpose) {
  double tempo = piece_.tempo, rit = 0, dyn0 = 1, dyn1 = 1;
  // Negative means that no length is known yet; parts are refused until chords or bars set it.
  double beats = -1;
  std::vector<Chord> chords;
  std::map<std::string, std::vector<Note>> parts;
  std::vector<std::string> order;
  // Without this, a repeated section could be voiced differently depending on what was played
  // before it.
  lastVoicing_.clear();
  // Settings (chords, tempo, dynamics) first, then the written and generated
  // parts, copies of other voices last: the lines of a section may come in any order.
  auto rank = [](const Line& l) {
    static const char* kSettings[] = {"chords", "tempo", "rit", "dyn", "bars"};
    for (const char* k : kSettings)
      if (l.words[0] == k) return 0;
    return l.words.size() > 1 && l.words[1] == "copy" ? 2 : 1;
  };
  std::vector<const Line*> lines;
  // Three passes keep the written order within each rank. A copy of a copy therefore works only if
  // its source stands earlier in the section.
  for (int r = 0; r < 3; ++r)
    for (const Line& l : s.lines)
      if (rank(l) == r) lines.push_back(&l);
  for (const Line* line : lines) {
    const Line& l = *line;
    const auto& w = l.words;
    if (w[0] == "chords") {
      chords = ReadChords(l, beats);
      for (Chord& c : chords) {
        // Chords are transposed here, before the parts are made, so generated notes need no
        // further transposition; written notes get theirs in ReadNotes. The double modulo keeps
        // negative sums in 0 to 11: C down 1 becomes 11.
        c.root = ((c.root + transpose) % 12 + 12) % 12;
        c.bass = ((c.bass + transpose) % 12 + 12) % 12;
      }
    } else if (w[0] == "tempo") {
      if (w.size() != 2) Fail(l.number, "tempo <bpm>");
      tempo = ToReal(w[1], l.number);
    } else if (w[0] == "rit") {
      if (w.size() != 2) Fail(l.number, "rit <final bpm>");
      rit = ToReal(w[1], l.number);
    } else if (w[0] == "dyn") {
      if (w.size() != 2 && w.size() != 3) Fail(l.number, "dyn <level> [<level at the end>]");
      dyn0 = ToReal(w[1], l.number);
      dyn1 = w.size() == 3 ? ToReal(w[2], l.number) : dyn0;
    } else if (w[0] == "bars") {
      if (w.size() != 2) Fail(l.number, "bars <count>");
      beats = ToInt(w[1], l.number) * meter_;
    } else {
      if (!FindVoice(w[0])) Fail(l.number, "unknown voice " + w[0]);
      if (beats < 0) Fail(l.number, "a section needs chords (or bars) for its parts");
      if (w.size() < 2) Fail(l.number, "empty part");
      if (w.size() == 2 && w[1] == "off") continue;
      static const char* kStyles[] = {"copy",    "whole",    "half",   "quarter", "pulse8",  "oct8",    "gallop",
                                      "drive16", "walk",     "syncop", "timp",    "roll",    "hold",    "swell",
                                      "high",    "low",      "stab",   "pulse4",  "pulse8c", "pulse16", "up8",
                                      "up16",    "updown16", "down8",  "broken8", "up12"};
      // The word after the voice name alone decides whether the part is generated or read as
      // notes.
      bool generated = DrumPatterns().count(w[1]) > 0;
      for (const char* st : kStyles) generated = generated || w[1] == st;
      if (parts.count(w[0])) Fail(l.number, "voice given twice in a section: " + w[0]);
      parts[w[0]] = generated ? Generate(l, w[0], chords, beats, parts)
                              : ReadNotes(l, 1, beats, chords, "section " + s.name + " " + w[0], transpose);
      order.push_back(w[0]);
    }
  }
  if (beats < 0) Fail(s.line, "section without chords or bars: " + s.name);
  const double t0 = tempo, t1 = rit > 0 ? rit : tempo;
  // Seconds at a beat of this section. With tempo changing linearly over the beats, the time is
  // the integral of 60 / tempo, hence the logarithm. From 120 to 60 bpm over 8 beats it gives 8 *
  // ln 2 = 5.55 s, against 4 s at a steady 120. Equal tempos take the plain formula, as the other
  // would divide by zero.
  auto seconds = [&](double b) {
    if (std::fabs(t1 - t0) < 1e-9) return clock + 60.0 * b / t0;
    double tb = t0 + (t1 - t0) * b / beats;
    return clock + 60.0 * beats / (t1 - t0) * std::log(tb / t0);
  };
  for (const auto& name : order) {
    const Voice& v = *FindVoice(name);
    int low = 0, high = 127;
    // On the drum channel a key selects a drum, not a pitch, so no range applies there.
    if (v.channel != kDrumChannel && Range(v.program, low, high)) {
      for (const Note& n : parts[name])
        if (n.key < low || n.key > high) {
          song_.warnings.push_back("section " + s.name + " " + name + ": key " + std::to_string(n.key) +
                                   " is outside the instrument's range " + std::to_string(low) + "-" +
                                   std::to_string(high));
          // One warning per part is enough; the notes still play as written.
          break;
        }
    }
    for (const Note& n : parts[name]) {
      // The level runs linearly over the section: with "dyn 0.5 1", a note of velocity 80 halfway
      // through gets 0.75 and sounds at 60.
      double dyn = dyn0 + (dyn1 - dyn0) * n.beat / beats;
      int vel = std::clamp(int(std::lround(n.velocity * dyn)), 1, 127);
      double on = seconds(n.beat);
      double off = seconds(n.beat + n.length);
      song_.events.push_back({on, 1, v.channel, n.key, vel});
      // The release comes 5 ms early, so a repeated key is let go before it is struck again, but
      // at least 10 ms after the start, so that a very short note still sounds.
      song_.events.push_back({std::max(on + 0.01, off - 0.005), 0, v.channel, n.key, 0});
      song_.endSeconds = std::max(song_.endSeconds, off);
    }
  }
  // Must come after the events are made: the lambda reads clock by reference as the section's
  // start, so an earlier update would shift the notes.
  clock = seconds(beats);
}

// Sets up the channels, plays the form through one running clock, and sorts the result. The sort
// is needed because Expand appends events part by part, not in time order.
Song Arranger::Build() {
  for (const Voice& v : song_.voices) {
    // Event fields are time, kind, channel and two values: kind 3 carries program and bank, kind 2
    // a controller and its value, kinds 1 and 0 a note on and off.
    song_.events.push_back({0, 3, v.channel, v.program, v.bank});
    song_.events.push_back({0, 2, v.channel, 7, v.volume});
    song_.events.push_back({0, 2, v.channel, 10, v.pan});
    song_.events.push_back({0, 2, v.channel, 91, v.reverb});
    song_.events.push_back({0, 2, v.channel, 93, v.chorus});
  }
  double clock = 0;
  for (const Turn& turn : piece_.form) {
    const Section* s = nullptr;
    // The search does not stop at a match, so of two sections with the same name the later one is
    // played.
    for (const Section& x : piece_.sections)
      if (x.name == turn.name) s = &x;
    if (!s) Fail(piece_.formLine, "unknown section in form: " + turn.name);
    // The transposition of the piece and that of the turn add up, and repeats of a turn share
    // both.
    for (int k = 0; k < turn.times; ++k) Expand(*s, clock, piece_.transpose + turn.transpose);
  }
  // The last bar line, where a loop is cut. endSeconds may lie beyond it when a note is held past
  // the form's end.
  song_.formSeconds = clock;
  song_.endSeconds = std::max(song_.endSeconds, clock);
  // Stable order: by time, note offs before note ons at the same instant so a
  // repeated key is released and struck again.
  std::stable_sort(song_.events.begin(), song_.events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    if (a.seconds != b.seconds) return a.seconds < b.seconds;
    // At time 0 this also puts program changes and controllers ahead of the first notes, which
    // would otherwise start with the wrong sound.
    auto rank = [](int kind) { return kind == 3 ? 0 : kind == 2 ? 1 : kind == 0 ? 2 : 3; };
    return rank(a.kind) < rank(b.kind);
  });
  return song_;
}

}  // namespace

Song ReadScore(const std::string& text) { return Arranger(score::ReadComposition(text)).Build(); }

}  // namespace bastiron::audio
