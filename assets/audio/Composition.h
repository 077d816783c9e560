#pragma once
// A composition's text read into plain form (the notation is described in Score.h): the
// piece's settings, its voices, its sections as numbered lines of words and its form.
// Nothing is arranged yet: chords, written notes and styles stay words until Score.cpp
// turns each turn of the form into timed events.

#include <string>
#include <vector>

#include "Score.h"

namespace bastiron::audio::score {

constexpr int kDrumChannel = 9;

struct Line {
  int number;
  std::vector<std::string> words;
};

struct Section {
  std::string name;
  int line = 0;
  std::vector<Line> lines;
};

// One entry of the form: a section played `times` times, moved by `transpose` semitones.
struct Turn {
  std::string name;
  int times;
  int transpose;
};

struct Composition {
  double tempo = 120;
  int meter = 4;
  int transpose = 0;  // the whole piece, in semitones
  bool loop = false;
  std::vector<Voice> voices;  // channels given in the order they are declared, drums on 10
  std::vector<Section> sections;
  std::vector<Turn> form;
  int formLine = 0;
};

// Reads the lines of a composition. Throws std::runtime_error with the line number on a fault.
Composition ReadComposition(const std::string& text);

// The reading helpers both halves use; each fault names its line.
[[noreturn]] void Fail(int line, const std::string& what);
std::vector<std::string> Split(const std::string& s);
int ToInt(const std::string& s, int line);
double ToReal(const std::string& s, int line);

}  // namespace bastiron::audio::score
