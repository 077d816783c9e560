// The game's music notation: a composition is a text file of voices, sections
// (chords plus written or generated parts) and a form that strings the sections
// together. Reading it yields timed note and controller events for a General
// MIDI synthesizer.
//
//   tempo 112                 quarter notes per minute
//   meter 4                   quarter notes per bar
//   transpose -3              the whole piece moved by semitones
//   voice lead 56 vol 100 pan 64 rev 40 cho 10     GM program of a melodic voice
//   voice drums kit 16 vol 100                     drum kit (channel 10)
//   section A                 a section: its chords and parts follow
//     chords Dm | Dm | Bb C | A7
//     lead d5q f e a h | ...  written notes (see below)
//     bass oct8               or a generated style (see Score.cpp)
//     drums rock +crash +fill
//     dyn 0.9  tempo 120  rit 90
//   form intro A A B A end    A*2 plays A twice, A^5 plays it five semitones up
//   loop                      the track is written to repeat: the form's end leads
//                             straight back into its start (no ending, no silence)
//
// "section B from A" starts B as a copy of A; B's own lines replace A's lines of
// the same voice or setting, and "<voice> off" silences a voice.
//
// Written notes: pitch letter, optional # or b, optional octave digit, optional
// duration w h q e s with dots (.) or triplet (t); octave and duration carry
// over to the next note. r is a rest, [c4 e g]h a chord, ! an accent, ? a soft
// note, a trailing ~ ties into the next note, vNN sets the velocity, | checks
// that a bar line falls there.
#pragma once

#include <string>
#include <vector>

namespace bastiron::audio {

struct MidiEvent {
  double seconds;
  int kind;  // 0 note off, 1 note on, 2 controller, 3 program
  int channel;
  int a;
  int b;
};

struct Voice {
  std::string name;
  int channel = 0;
  int program = 0;
  int bank = 0;
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
};

struct Song {
  std::vector<Voice> voices;
  std::vector<MidiEvent> events;  // sorted by time
  double endSeconds = 0;          // when the last note has been released
  double formSeconds = 0;         // when the form's last bar ends
  bool loop = false;              // written to repeat from formSeconds back to 0
  std::vector<std::string> warnings;
};

// Reads a composition. Throws std::runtime_error with the line number on a fault.
Song ReadScore(const std::string& text);

}  // namespace bastiron::audio
