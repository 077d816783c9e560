// Renders one composition of the game's music to a stereo 16-bit WAV at 44.1 kHz
// (the soundfont's highs kept) through FluidSynth and a General MIDI soundfont, then
// masters it to the common loudness of all tracks. The game restarts a track that has ended: a track
// written as a loop is cut at its form's last bar line, with the ring of its
// last notes laid over its start, so the restart is seamless; any other track
// ends in a clean fade to silence.
//
// Usage: bastiron_music <soundfont.sf2> <composition.txt> <out.wav>

#include <fluidsynth.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Loudness.h"
#include "Score.h"
#include "Wave.h"

using namespace bastiron::audio;

namespace {

constexpr int kRate = 44100;
constexpr double kTailSeconds = 2.5;  // reverb and release after the last note
// Common loudness of every track: the integrated K-weighted loudness, LUFS. It sits
// well under the effects (explosions at -14 LUFS, launches at -19) so they stand out.
constexpr double kMusicLoudness = -25.0;

// The loudness of one side, the two taken together (their blocks gated as one): the level an
// effect of one channel played on both speakers is set by, so the ladder holds for the music too.
double GatedLoudness(const std::vector<Samples*>& sides) {
  Samples both(*sides[0]);
  both.insert(both.end(), sides[1]->begin(), sides[1]->end());
  return DbToGain(TrackLufs(both, kRate));
}

struct Stereo {
  Samples left, right;
};

struct Fluid {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Fluid() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

Stereo Render(const Song& song, const std::string& soundfont) {
  Fluid f;
  f.settings = new_fluid_settings();
  fluid_settings_setnum(f.settings, "synth.sample-rate", kRate);
  fluid_settings_setint(f.settings, "synth.polyphony", 256);
  fluid_settings_setnum(f.settings, "synth.gain", 0.4);
  fluid_settings_setint(f.settings, "synth.reverb.active", 1);
  // No chorus: its two sides come out largely opposite in phase, so the music would sound hollow
  // in stereo and thin where the sides are added (a phone's one speaker); the reverb gives the width.
  fluid_settings_setint(f.settings, "synth.chorus.active", 0);
  fluid_settings_setnum(f.settings, "synth.reverb.room-size", 0.6);
  fluid_settings_setnum(f.settings, "synth.reverb.damp", 0.4);
  fluid_settings_setnum(f.settings, "synth.reverb.level", 0.8);
  fluid_settings_setnum(f.settings, "synth.reverb.width", 1.0);
  fluid_settings_setint(f.settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(f.settings, "synth.cpu-cores", 1);
  f.synth = new_fluid_synth(f.settings);
  if (!f.synth) throw std::runtime_error("cannot start the synthesizer");
  int font = fluid_synth_sfload(f.synth, soundfont.c_str(), 1);
  if (font == FLUID_FAILED) throw std::runtime_error("cannot load soundfont " + soundfont);

  const size_t total = size_t((song.endSeconds + kTailSeconds) * kRate);
  Samples left(total), right(total);
  size_t done = 0;
  auto renderTo = [&](size_t until) {
    until = std::min(until, total);
    while (done < until) {
      int n = int(std::min<size_t>(until - done, 4096));
      fluid_synth_write_float(f.synth, n, left.data() + done, 0, 1, right.data() + done, 0, 1);
      done += size_t(n);
    }
  };
  for (const MidiEvent& e : song.events) {
    renderTo(size_t(e.seconds * kRate));
    switch (e.kind) {
      case 0: fluid_synth_noteoff(f.synth, e.channel, e.a); break;
      case 1: fluid_synth_noteon(f.synth, e.channel, e.a, e.b); break;
      case 2: fluid_synth_cc(f.synth, e.channel, e.a, e.b); break;
      case 3:
        fluid_synth_bank_select(f.synth, e.channel, unsigned(e.b));
        fluid_synth_program_change(f.synth, e.channel, e.a);
        break;
    }
  }
  renderTo(total);
  return {std::move(left), std::move(right)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <soundfont.sf2> <composition.txt> <out.wav>\n", argv[0]);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  try {
    std::ifstream in(argv[2]);
    if (!in) throw std::runtime_error("cannot read composition");
    std::stringstream text;
    text << in.rdbuf();
    Song song = ReadScore(text.str());
    for (const auto& w : song.warnings) std::fprintf(stderr, "%s: warning: %s\n", argv[2], w.c_str());
    Stereo track = Render(song, argv[1]);
    const std::vector<Samples*> sides = {&track.left, &track.right};
    if (song.loop) {
      // What rings on past the last bar line sounds again over the first bars, as
      // it would if the music went round: then the cut at the bar line is seamless.
      const size_t turn = size_t(std::lround(song.formSeconds * kRate));
      for (Samples* s : sides) {
        for (size_t i = turn; i < s->size(); ++i) (*s)[(i - turn) % turn] += (*s)[i];
        s->resize(turn);
      }
    } else {
      // Cut the silence after the reverb has died, then fade the last moment so
      // the track ends without a click.
      size_t end = track.left.size();
      while (end > 0 && std::max(std::fabs(track.left[end - 1]), std::fabs(track.right[end - 1])) < 1e-4f) --end;
      for (Samples* s : sides) {
        s->resize(std::min(s->size(), end + size_t(0.05 * kRate)));
        FadeEdges(*s, kRate, 0.005, std::min(0.6, kTailSeconds / 2));
      }
    }
    // No offset from zero (the soundfont's samples and its reverb leave some).
    for (Samples* s : sides) RemoveOffset(*s, kRate, !song.loop);
    // How far the loudest peak stands above the common level: what the limiter takes off.
    const double crest = GainToDb(std::max(Peak(track.left), Peak(track.right)) / GatedLoudness(sides));
    Master(sides, kMusicLoudness, GatedLoudness, kRate, -1.0);
    if (!WriteWav(argv[3], std::vector<const Samples*>{&track.left, &track.right}, kRate))
      throw std::runtime_error(std::string("cannot write ") + argv[3]);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %.1f s of music%s in %.1f s, peaks limited by %.1f dB\n", argv[3],
                double(track.left.size()) / kRate, song.loop ? " (a loop)" : "", took,
                std::max(0.0, crest - (-1.0 - kMusicLoudness)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}
