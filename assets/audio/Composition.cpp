// Reading of a composition's text into its plain form (Composition.h): comments stripped,
// settings and voices taken, each section's lines kept as words, "from" copies resolved.

#include "Composition.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace bastiron::audio::score {

// Reads the text in one pass: each line is cut at its comment, split into words and handled by its
// first word. The pointer to the open section decides what a line means. While none is open,
// tempo, transpose, loop and meter set the piece; inside a section the same words are stored as
// that section's own lines. A voice is declared in either state, and a form line closes the
// section. Faults go through Fail, which throws, so a caller gets a finished Composition or none.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The whole word read as a number by `convert` (std::stoi or std::stod); anything else is a fault
// of the composition's line.
template <typename Convert>
auto ToNumber(const std::string& s, int line, Convert convert) {
  // Both ways std::stoi and std::stod fail, no number and out of range, derive from
  // std::logic_error. Fail throws a runtime_error, so the handler does not catch the one raised
  // inside the try. For "12x" the conversion stops after 2 of 3 characters, which the length check
  // turns into a fault.
  try {
    size_t used = 0;
    const auto v = convert(s, &used);
    if (used != s.size()) Fail(line, "not a number: " + s);
    return v;
  } catch (const std::logic_error&) {
    Fail(line, "not a number: " + s);
  }
}

int ToInt(const std::string& s, int line) {
  return ToNumber(s, line, [](const std::string& w, size_t* used) { return std::stoi(w, used); });
}

double ToReal(const std::string& s, int line) {
  return ToNumber(s, line, [](const std::string& w, size_t* used) { return std::stod(w, used); });
}

Composition ReadComposition(const std::string& text) {
  Composition piece;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  Section* current = nullptr;
  int nextChannel = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (auto hash = raw.find('#'); hash != std::string::npos) {
      // '#' starts a comment unless it is a sharp (follows a letter).
      size_t pos = hash;
      while (pos != std::string::npos) {
        // Only a '#' at the line's start or after a blank cuts: in "C#4 # lead" the one at 1 is
        // passed over and the one at 4 leaves "C#4 ".
        if (pos == 0 || raw[pos - 1] == ' ' || raw[pos - 1] == '\t') {
          raw = raw.substr(0, pos);
          break;
        }
        pos = raw.find('#', pos + 1);
      }
    }
    auto w = Split(raw);
    // Every stored line therefore has a first word, which the lookup by words[0] below relies on.
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    if (cmd == "tempo" && !current) {
      if (w.size() != 2) Fail(number, "tempo <bpm>");
      piece.tempo = ToReal(w[1], number);
    } else if (cmd == "transpose" && !current) {
      if (w.size() != 2) Fail(number, "transpose <semitones>");
      piece.transpose = ToInt(w[1], number);
    } else if (cmd == "loop" && !current) {
      if (w.size() != 1) Fail(number, "loop takes nothing");
      piece.loop = true;
    } else if (cmd == "meter" && !current) {
      if (w.size() != 2) Fail(number, "meter <beats>");
      piece.meter = ToInt(w[1], number);
    } else if (cmd == "voice") {
      if (w.size() < 3) Fail(number, "voice <name> <program> ...");
      Voice v;
      v.name = w[1];
      size_t i = 2;
      if (w[2] == "kit") {
        if (w.size() < 4) Fail(number, "voice <name> kit <number>");
        v.channel = kDrumChannel;
        v.bank = 128;
        v.program = ToInt(w[3], number);
        i = 4;
      } else {
        // Kits share the drum channel and use up no number; other voices get 0 to 8, then 10 to
        // 15, so the sixteenth of them fails.
        if (nextChannel == kDrumChannel) ++nextChannel;
        if (nextChannel > 15) Fail(number, "too many voices");
        v.channel = nextChannel++;
        v.program = ToInt(w[2], number);
        i = 3;
      }
      for (; i + 1 < w.size(); i += 2) {
        int value = ToInt(w[i + 1], number);
        if (w[i] == "vol")
          v.volume = value;
        else if (w[i] == "pan")
          v.pan = value;
        else if (w[i] == "rev")
          v.reverb = value;
        else if (w[i] == "cho")
          v.chorus = value;
        else
          Fail(number, "unknown voice setting " + w[i]);
      }
      // A setting without a value stops the loop one word short: "voice lead 5 vol" leaves i at 3
      // of 4.
      if (i != w.size()) Fail(number, "voice settings come in pairs");
      for (const Voice& other : piece.voices)
        if (other.name == v.name) Fail(number, "voice defined twice: " + v.name);
      piece.voices.push_back(v);
    } else if (cmd == "section") {
      // "section B from A" starts from A's lines; B's own lines then replace
      // A's line of the same voice or setting ("<voice> off" drops a voice).
      if (w.size() != 2 && !(w.size() == 4 && w[2] == "from")) Fail(number, "section <name> [from <name>]");
      for (const Section& s : piece.sections)
        if (s.name == w[1]) Fail(number, "section defined twice: " + w[1]);
      Section next{w[1], number, {}};
      if (w.size() == 4) {
        const Section* base = nullptr;
        for (const Section& s : piece.sections)
          if (s.name == w[3]) base = &s;
        if (!base) Fail(number, "unknown section " + w[3]);
        // A copy, so replacing lines here leaves the base untouched; copied lines keep their
        // original line numbers.
        next.lines = base->lines;
      }
      piece.sections.push_back(next);
      // Taken afresh after each push_back, which may move the sections and invalidate the old
      // pointer.
      current = &piece.sections.back();
    } else if (cmd == "form") {
      current = nullptr;
      piece.formLine = number;
      for (size_t i = 1; i < w.size(); ++i) {
        // NAME, NAME*times, NAME^semitones (played transposed), NAME^semitones*times.
        std::string name = w[i];
        int times = 1, transpose = 0;
        // The count must come off first: "B^-2*3" gives 3, then -2, then "B".
        if (auto star = name.find('*'); star != std::string::npos) {
          times = ToInt(name.substr(star + 1), number);
          name = name.substr(0, star);
        }
        if (auto caret = name.find('^'); caret != std::string::npos) {
          transpose = ToInt(name.substr(caret + 1), number);
          name = name.substr(0, caret);
        }
        piece.form.push_back({name, times, transpose});
      }
    } else if (current) {
      auto same =
          std::find_if(current->lines.begin(), current->lines.end(), [&](const Line& l) { return l.words[0] == w[0]; });
      // Replacing in place keeps the line order; a repeated first word within one section also
      // keeps just the last line.
      if (same != current->lines.end()) {
        *same = {number, w};
      } else {
        current->lines.push_back({number, w});
      }
    } else {
      Fail(number, "unknown command " + cmd);
    }
  }
  if (piece.form.empty()) Fail(number, "no form");
  return piece;
}

}  // namespace bastiron::audio::score
