// Writes every sound effect of the game into <data dir>/sound/, synthesized from
// oscillators, noise, envelopes, pitch glides and filters.
//
// Effects play together on several voices, so the mix is set by a loudness ladder
// (K-weighted, as a listener hears it): the news of battle loudest, the screens'
// sounds well below, the ticks quietest. Each effect stays as short as its job allows.
//
// Usage: bastiron_effects <data dir>

#include <cstdio>
#include <functional>
#include <string>

#include "Loudness.h"
#include "Synth.h"
#include "Wave.h"

using namespace bastiron::audio;

namespace {

constexpr int kRate = 44100;

// The loudness ladder: K-weighted loudness of each kind of effect at its loudest 400 ms
// (LUFS). A city or site lost tops it, then an aircraft down, the alarms (which must
// carry over the battle), the explosions and the crate; the launches sit under them, the screens' sounds well below,
// and the typing and tally ticks (many a second) quietest. The tests keep the files in this order.
namespace rung {
constexpr double kCityLost = -11.0;
constexpr double kAircraftDown = -12.5;
constexpr double kExplosion = -14.0;
constexpr double kAlarm = -13.0;  // the siren and the countdown's klaxon: over the explosions
constexpr double kCrate = -16.0;
constexpr double kLaunch = -19.0;    // the player's launches, an aircraft's drops, an empty launcher
constexpr double kSequence = -22.0;  // panels, the start-up and farewell, the tally's fanfare
constexpr double kMenu = -23.5;      // menus, dialogs, the sound switch
constexpr double kTick = -28.0;      // typing, tally ticks
}  // namespace rung

Samples Render(double seconds, const std::function<double(double)>& f) {
  Samples s(size_t(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = float(f(double(i) / kRate));
  return s;
}

void Mix(Samples& into, const Samples& add, double at = 0, double gain = 1) {
  size_t off = size_t(at * kRate);
  if (into.size() < off + add.size()) into.resize(off + add.size());
  for (size_t i = 0; i < add.size(); ++i) into[off + i] += float(add[i] * gain);
}

double Soft(double x) { return std::tanh(x); }

// A metallic strike: inharmonic partials of a beam or plate, each ringing down at its own rate.
Samples Metal(double f0, double seconds, double tau, uint32_t seed) {
  static constexpr double kRatio[] = {1.0, 1.41, 2.76, 3.93, 5.40, 7.13, 8.93};
  Noise n(seed);
  double phase[7];
  for (double& p : phase) p = n.Uniform();
  return Render(seconds, [&, f0, tau](double t) {
    double v = 0;
    for (int k = 0; k < 7; ++k) {
      double f = f0 * kRatio[k];
      double amp = 1.0 / (1.0 + 0.5 * k);
      v += amp * std::sin(kTwoPi * (f * t + phase[k])) * std::exp(-t * (1.0 + 0.45 * k) / tau);
    }
    return v * std::min(1.0, t / 0.0008);
  });
}

// ---------------------------------------------------------------- firing

// Missile launch: an ignition thump under a rising hiss that trails away.
Samples Shoot(int variant) {
  Noise n(variant == 1 ? 101 : 202);
  Osc thump(kRate);
  Filter bp(kRate), hp(kRate);
  const double lo = variant == 1 ? 700 : 950, hi = variant == 1 ? 3800 : 4600;
  const double thumpHz = variant == 1 ? 130 : 160;
  const double len = variant == 1 ? 0.24 : 0.22;
  return Render(len, [&](double t) {
    double w = n.White();
    double sweep = Glide(t, 0.0, 0.12, lo, hi);
    double whoosh = bp.Band(w, sweep, 1.3) * Hit(t, 0.012, 0.07, len);
    double hiss = hp.High(w, 6000) * Hit(t, 0.004, 0.035, len) * 0.5;
    double boom = thump.Sine(Glide(t, 0, 0.06, thumpHz, 45)) * Hit(t, 0.001, 0.025, len);
    return 1.3 * whoosh + hiss + 0.8 * boom;
  });
}

// Instant-blast launcher: a sharp electric zap diving in pitch over a crack of noise.
Samples Speed() {
  Noise n(303);
  Osc a(kRate), b(kRate);
  Filter lp(kRate), hp(kRate);
  const double len = 0.18;
  return Render(len, [&](double t) {
    double f = Glide(t, 0, 0.14, 2400, 160);
    double zap = lp.Low(a.Saw(f) + 0.6 * b.Square(f * 1.5, 0.3), Glide(t, 0, 0.15, 9000, 800), 2.0);
    double crack = hp.High(n.White(), 3000) * Hit(t, 0.0005, 0.012, len);
    return 0.7 * zap * Hit(t, 0.002, 0.06, len) + crack;
  });
}

// Empty launcher: the dry click-clack of a trigger with nothing behind it: a
// cocking click, then the hammer falling on an empty breech with a hollow knock.
Samples Empty(int variant) {
  const double ping = variant == 1 ? 1900 : 1500, gap = variant == 1 ? 0.045 : 0.06;
  const double len = gap + 0.06;
  Noise n(variant == 1 ? 404 : 505);
  Filter bp(kRate), bp2(kRate);
  Osc o1(kRate), o2(kRate), thud(kRate);
  return Render(len, [&](double t) {
    double t2 = t - gap;
    double w = n.White();
    double burst =
        bp.Band(w, 2600, 2.0) * Hit(t, 0.0008, 0.006, 0.03) + bp2.Band(w, 1700, 2.0) * Hit(t2, 0.0008, 0.008, 0.04);
    double ring =
        o1.Sine(ping) * Hit(t, 0.0008, 0.015, 0.04) + 0.8 * o2.Sine(ping * 0.82) * Hit(t2, 0.0008, 0.018, 0.05);
    double body = thud.Sine(Glide(t2, 0, 0.04, 240, 150)) * Hit(t2, 0.001, 0.02, 0.06);
    return 2.0 * burst + 0.5 * ring + 0.7 * body;
  });
}

// ---------------------------------------------------------------- explosions

struct Blast {
  double length;    // seconds
  double openHz;    // lowpass cutoff at the bang
  double closeHz;   // cutoff the rumble settles to
  double tau;       // decay of the body
  double thumpHz;   // start pitch of the low thump
  double crackle;   // amount of debris crackle
  double secondAt;  // a second bang after this many seconds (0: none)
  uint32_t seed;
};

// An explosion: a short bright crack, a body of noise in the 150-800 Hz band that
// carries on small speakers, over a lowpassed rumble with a falling thump and sparse
// crackle of debris.
Samples Explosion(const Blast& b) {
  Noise n(b.seed);
  Filter lp(kRate), lp2(kRate), cr(kRate), bodyLow(kRate), bodyHigh(kRate), crackHigh(kRate);
  Osc thump(kRate);
  return Render(b.length, [&](double t) {
    double env = Hit(t, 0.002, b.tau, b.length);
    double t2 = t - b.secondAt;
    if (b.secondAt > 0 && t2 >= 0) env += 0.7 * Hit(t2, 0.002, b.tau * 0.8, b.length - b.secondAt);
    double cutoff = Glide(t, 0, b.length * 0.7, b.openHz, b.closeHz);
    double w = n.White();
    double rumble = lp2.Low(lp.Low(0.6 * n.Brown() + 0.4 * w, cutoff, 0.8), cutoff * 1.2);
    double body = bodyLow.Low(bodyHigh.High(w, 150, 0.6), Glide(t, 0, b.length * 0.6, 800, 420), 0.8);
    double crack = crackHigh.High(w, 2500) * Hit(t, 0.0003, 0.006, 0.03);
    double sub = thump.Sine(Glide(t, 0, 0.25, b.thumpHz, 32)) * Hit(t, 0.001, 0.09, b.length);
    double spark = n.Uniform() < 0.02 * std::exp(-t / 0.15) ? n.White() : 0.0;
    double debris = cr.Band(spark, 1800, 1.5) * b.crackle;
    return Soft(0.8 * rumble * env + 2.4 * body * env + 0.35 * sub + 1.1 * crack + debris);
  });
}

// An aircraft shot down: a heavy blast over the whine of its engine falling away.
Samples ExplodeSpecial() {
  Samples s = Explosion({0.6, 2600, 200, 0.17, 110, 2.5, 0.09, 909});
  Osc eng(kRate), eng2(kRate);
  Filter lp(kRate);
  Samples whine = Render(0.6, [&](double t) {
    double f = Glide(t, 0.0, 0.55, 1100, 140);
    double v = lp.Low(eng.Saw(f) + 0.5 * eng2.Saw(f * 1.007), 2500);
    return v * Ramp(t, 0, 0.03, 0, 1) * Ramp(t, 0.2, 0.6, 1, 0);
  });
  Mix(s, whine, 0.0, 0.35);
  return s;
}

// A city or launcher site destroyed: rumble of a collapse with girders striking
// and ringing as the structure comes down.
Samples ExplodeStructure() {
  Samples s = Explosion({0.65, 1800, 160, 0.2, 85, 1.2, 0.0, 1001});
  Mix(s, Metal(196, 0.55, 0.18, 11), 0.0, 0.30);
  Mix(s, Metal(147, 0.45, 0.14, 12), 0.13, 0.22);
  Mix(s, Metal(262, 0.35, 0.10, 13), 0.24, 0.16);
  Mix(s, Metal(110, 0.30, 0.12, 14), 0.33, 0.18);
  // The groan of bending steel: a slow-beating low saw through a narrow band.
  Osc g1(kRate), g2(kRate);
  Filter bp(kRate);
  Samples groan = Render(0.45, [&](double t) {
    double f = Glide(t, 0, 0.45, 95, 70);
    return bp.Band(g1.Saw(f) + g2.Saw(f * 1.03), 600, 4.0) * Ramp(t, 0, 0.1, 0, 1) * Ramp(t, 0.25, 0.45, 1, 0);
  });
  Mix(s, groan, 0.15, 0.8);
  s.resize(size_t(0.65 * kRate));
  FadeEdges(s, kRate, 0, 0.03);
  return s;
}

// ---------------------------------------------------------------- aircraft

// Air-raid siren: two rotor tones a minor third apart wind up and fall back.
Samples Siren() {
  Osc a(kRate), b(kRate), c(kRate);
  Filter lp(kRate);
  const double len = 1.0;
  return Render(len, [&](double t) {
    double f = t < 0.55 ? Glide(t, 0, 0.55, 240, 640) : Glide(t, 0.55, 1.0, 640, 430);
    double v = a.Sine(f) + 0.35 * b.Triangle(f * 1.19) + 0.15 * c.Square(f * 2, 0.5);
    v = lp.Low(v, 2200);
    return v * Gate(t, 0.07, 0.16, len);
  });
}

// Aircraft launching a missile: a release clack, then the jet of the missile
// dropping away from under the wing.
Samples JetDrop() {
  Noise n(606);
  Filter bp(kRate), lp(kRate);
  Osc tone(kRate);
  const double len = 0.24;
  return Render(len, [&](double t) {
    double jet = bp.Band(n.White(), Glide(t, 0.01, 0.2, 3400, 700), 1.6) * Hit(t, 0.01, 0.08, len);
    double clack = lp.Low(n.White(), 4000) * Hit(t, 0.0003, 0.004, 0.02);
    double hum = tone.Square(Glide(t, 0, 0.2, 520, 240), 0.4) * Hit(t, 0.01, 0.06, len) * 0.15;
    return 1.5 * jet + 0.6 * clack + hum;
  });
}

// Falling bomb: the classic whistle diving in pitch, with a breath of air around it.
Samples BombDrop() {
  Noise n(707);
  Osc w(kRate), vib(kRate);
  Filter bp(kRate);
  const double len = 0.45;
  return Render(len, [&](double t) {
    double f = Glide(t, 0, len, 2100, 950) * (1.0 + 0.006 * vib.Sine(23));
    double whistle = w.Sine(f);
    double air = bp.Band(n.White(), f, 6.0);
    return (whistle + 0.8 * air) * Gate(t, 0.04, 0.09, len);
  });
}

// ---------------------------------------------------------------- pickups and menus

// Sequence of short bright notes (pickups, menu blips, switches).
Samples Notes(const std::vector<double>& midi, double step, double ring, double duty, uint32_t seed,
              double lastRing = 0) {
  (void)seed;
  double len = step * double(midi.size() - 1) + std::max(ring, lastRing) + 0.01;
  Samples s(size_t(len * kRate));
  for (size_t k = 0; k < midi.size(); ++k) {
    Osc sq(kRate), si(kRate);
    Filter lp(kRate);
    double f = MidiHz(midi[k]);
    double r = (k + 1 == midi.size() && lastRing > 0) ? lastRing : ring;
    Samples note = Render(r, [&](double t) {
      double v = lp.Low(sq.Square(f, duty), 5000) * 0.6 + 0.5 * si.Sine(2 * f);
      return v * Hit(t, 0.002, r * 0.45, r);
    });
    Mix(s, note, step * double(k));
  }
  return s;
}

// Crate appears: a quick cheerful major arpeggio that sparkles at the top.
Samples Bonus() { return Notes({84, 88, 91, 96}, 0.05, 0.08, 0.25, 1, 0.14); }

// Menu opened: one tiny blip.
Samples Popup() {
  Osc o(kRate);
  const double len = 0.06;
  return Render(len, [&](double t) { return o.Triangle(Glide(t, 0, len, 1650, 1480)) * Hit(t, 0.001, 0.018, len); });
}

// Dialog opens: two rising blips.
Samples Open() { return Notes({79, 86}, 0.045, 0.06, 0.5, 2); }

// Sound switched on: three rising notes; switched off: the same falling.
Samples SoundOn() { return Notes({72, 76, 79}, 0.06, 0.08, 0.5, 3, 0.12); }
Samples SoundOff() { return Notes({79, 76, 72}, 0.06, 0.08, 0.5, 4, 0.12); }

// Start-up: a low hum powers up under a rising bell arpeggio: systems online.
Samples Establish() {
  const double len = 0.95;
  Osc h1(kRate), h2(kRate);
  Filter lp(kRate);
  Samples s = Render(len, [&](double t) {
    double hum = lp.Low(h1.Saw(55) + h2.Saw(82.5), Glide(t, 0, 0.6, 120, 1500));
    return 0.35 * hum * Ramp(t, 0, 0.35, 0, 1) * Ramp(t, 0.6, len, 1, 0);
  });
  const double bells[] = {72, 79, 84, 88};
  for (int k = 0; k < 4; ++k) {
    Osc a(kRate), b(kRate);
    double f = MidiHz(bells[k]);
    double ring = len - 0.12 * k - 0.12;
    Mix(s, Render(ring, [&](double t) { return (a.Sine(f) + 0.3 * b.Sine(f * 2.76)) * Hit(t, 0.002, 0.25, ring); }),
        0.12 + 0.12 * k, 0.45);
  }
  s.resize(size_t(len * kRate));
  FadeEdges(s, kRate, 0, 0.05);
  return s;
}

// Main window closes: a power-down, everything sinking and darkening to nothing.
Samples Offline() {
  const double len = 0.7;
  Osc a(kRate), b(kRate);
  Filter lp(kRate);
  Noise n(808);
  return Render(len, [&](double t) {
    double f = Glide(t, 0, len, 440, 75);
    double v = lp.Low(a.Saw(f) + 0.5 * b.Sine(f * 0.5) + 0.1 * n.White(), Glide(t, 0, len, 4000, 400));
    return v * Gate(t, 0.005, 0.2, len);
  });
}

// Countdown klaxon: two harsh reeds a major third apart, pushed through a vowel
// formant and driven into saturation, with the rising "aa-oo" scoop at the start.
Samples Warning() {
  const double len = 0.65;
  Osc a(kRate), b(kRate), trem(kRate);
  Filter f1(kRate), f2(kRate);
  return Render(len, [&](double t) {
    double f = t < 0.12 ? Glide(t, 0, 0.12, 160, 220) : 220;
    double src = a.Saw(f) + 0.8 * b.Saw(f * 1.26);
    double vowel = f1.Band(src, Glide(t, 0, 0.15, 500, 800), 3.0) + 0.7 * f2.Band(src, 1300, 4.0);
    double v = Soft(2.0 * vowel) * (1.0 + 0.15 * trem.Sine(18));
    return v * Gate(t, 0.01, 0.07, len);
  });
}

// ---------------------------------------------------------------- briefing and tally

// One typewriter key: the type bar strikes the platen (bright tick and a
// wooden knock), the carriage answers with a small rattle.
Samples Letter() {
  Noise n(909);
  Filter bp(kRate), bp2(kRate);
  Osc knock(kRate);
  const double len = 0.032;
  return Render(len, [&](double t) {
    double w = n.White();
    double tick = bp.Band(w, 3600, 1.5) * Hit(t, 0.0006, 0.005, 0.025);
    double rattle = bp2.Band(w, 2400, 3.0) * Hit(t - 0.012, 0.001, 0.006, 0.02);
    double wood = knock.Sine(Glide(t, 0, 0.025, 560, 320)) * Hit(t, 0.001, 0.012, len);
    return 2.2 * tick + 1.5 * rattle + 0.6 * wood;
  });
}

// A tally tick: a short glassy ping.
Samples Score() {
  Osc a(kRate), b(kRate);
  const double len = 0.04;
  return Render(len, [&](double t) { return (a.Sine(2093) + 0.35 * b.Sine(2093 * 3.0)) * Hit(t, 0.0005, 0.01, len); });
}

// A city or missile counted: a coin-like two-step blip.
Samples Over() {
  Osc a(kRate);
  Filter lp(kRate);
  const double len = 0.05;
  return Render(len, [&](double t) {
    double f = t < 0.018 ? 1046.5 : 1568.0;
    return lp.Low(a.Square(f, 0.5), 4000) * Hit(t, 0.001, 0.02, len);
  });
}

// Reserve city earned: a short brass fanfare, three pickup notes into a held major chord.
Samples City() {
  const double len = 1.2;
  Samples s(size_t(len * kRate));
  struct Note {
    double midi, at, dur;
  };
  const Note notes[] = {{67, 0.0, 0.09}, {67, 0.1, 0.09}, {67, 0.2, 0.09}, {72, 0.3, 0.85},
                        {76, 0.3, 0.85}, {79, 0.3, 0.85}, {84, 0.42, 0.73}};
  for (const Note& nt : notes) {
    Osc a(kRate), b(kRate), vib(kRate);
    Filter lp(kRate);
    double f0 = MidiHz(nt.midi);
    Samples note = Render(nt.dur, [&](double t) {
      double f = f0 * (1.0 + (t > 0.2 ? 0.004 * vib.Sine(5.5) : 0.0));
      double env = Gate(t, 0.015, 0.06, nt.dur);
      // Brass: the filter opens with the breath of the attack and settles.
      double cutoff = f0 * (2.0 + 6.0 * std::exp(-t / 0.08));
      return lp.Low(a.Saw(f) + 0.5 * b.Saw(f * 1.003), cutoff) * env;
    });
    Mix(s, note, nt.at, nt.midi >= 72 ? 0.3 : 0.6);
  }
  s.resize(size_t(len * kRate));
  FadeEdges(s, kRate, 0, 0.1);
  return s;
}

// A panel sliding: air rushing past (filtered noise whose band glides) over a
// low rail rumble, closing with a latch when `latch` is set.
Samples Slide(double fromHz, double toHz, double len, double rumbleHz, bool latch, uint32_t seed) {
  Noise n(seed);
  Filter bp(kRate), lp(kRate), cl(kRate);
  Osc r(kRate);
  return Render(len, [&](double t) {
    double whoosh = bp.Band(n.White(), Glide(t, 0, len, fromHz, toHz), 1.4) * Gate(t, len * 0.35, len * 0.5, len);
    double rail = lp.Low(r.Square(rumbleHz, 0.5), 250) * Gate(t, 0.03, 0.1, len) * 0.25;
    double click = latch ? cl.Band(n.White(), 2200, 2.0) * Hit(t - (len - 0.03), 0.0002, 0.004, 0.03) * 1.5 : 0.0;
    return 1.6 * whoosh + rail + click;
  });
}

// Motorised panel (tally): a servo whose pitch winds up or down under the rush of air.
Samples Servo(double fromHz, double toHz, double len, uint32_t seed) {
  Noise n(seed);
  Osc a(kRate), b(kRate);
  Filter lp(kRate), bp(kRate);
  return Render(len, [&](double t) {
    double f = Glide(t, 0, len, fromHz, toHz);
    double motor = lp.Low(a.Saw(f) + 0.6 * b.Square(f * 2.0, 0.3), 1400, 1.5);
    double air = bp.Band(n.White(), f * 8.0, 1.2);
    return (0.6 * motor + 0.9 * air) * Gate(t, 0.04, 0.12, len);
  });
}

// Status panel opens (slides down) or closes (slides up): hydraulics with a thud at the end.
Samples Restore(bool down) {
  const double len = 0.55;
  Noise n(down ? 1111 : 2222);
  Osc a(kRate), thud(kRate);
  Filter lp(kRate), lp2(kRate);
  return Render(len, [&](double t) {
    double f = down ? Glide(t, 0, 0.45, 300, 110) : Glide(t, 0, 0.45, 110, 300);
    double cutoff = down ? Glide(t, 0, 0.45, 3500, 500) : Glide(t, 0, 0.45, 500, 3500);
    double hiss = lp.Low(n.White(), cutoff) * Gate(t, 0.05, 0.1, 0.47);
    double tone = lp2.Low(a.Saw(f), 900) * Gate(t, 0.04, 0.1, 0.47) * 0.5;
    double end = thud.Sine(Glide(t, 0.45, 0.55, 110, 50)) * Hit(t - 0.45, 0.001, 0.03, 0.1);
    return 0.9 * hiss + tone + end;
  });
}

struct Effect {
  const char* path;
  std::function<Samples()> make;
  double lufs;  // its rung on the loudness ladder
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data dir>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sound";
  const Effect effects[] = {
      {"establish.wav", Establish, rung::kSequence},
      {"offline.wav", Offline, rung::kSequence},
      {"open.wav", Open, rung::kMenu},
      {"popup.wav", Popup, rung::kMenu},
      {"sndclose.wav", SoundOn, rung::kMenu},
      {"sndopen.wav", SoundOff, rung::kMenu},
      {"restoredown.wav", [] { return Restore(true); }, rung::kSequence},
      {"restoreup.wav", [] { return Restore(false); }, rung::kSequence},
      {"warning.wav", Warning, rung::kAlarm},
      {"firing/empty1.wav", [] { return Empty(1); }, rung::kLaunch},
      {"firing/empty2.wav", [] { return Empty(2); }, rung::kLaunch},
      {"firing/shoot1.wav", [] { return Shoot(1); }, rung::kLaunch},
      {"firing/shoot2.wav", [] { return Shoot(2); }, rung::kLaunch},
      {"firing/speed.wav", Speed, rung::kLaunch},
      {"explode/explode1.wav",
       [] {
         return Explosion({0.45, 2400, 260, 0.11, 90, 1.0, 0, 1});
       },
       rung::kExplosion},
      {"explode/explode2.wav",
       [] {
         return Explosion({0.50, 1700, 180, 0.14, 70, 0.5, 0, 2});
       },
       rung::kExplosion},
      {"explode/explode3.wav",
       [] {
         return Explosion({0.40, 3200, 320, 0.09, 110, 2.0, 0, 3});
       },
       rung::kExplosion},
      {"explode/explode4.wav",
       [] {
         return Explosion({0.50, 2200, 220, 0.10, 80, 1.2, 0.07, 4});
       },
       rung::kExplosion},
      {"explode/explodespecial.wav", ExplodeSpecial, rung::kAircraftDown},
      {"explode/explodestructure.wav", ExplodeStructure, rung::kCityLost},
      {"Bomber/siren.wav", Siren, rung::kAlarm},
      {"Bomber/jetdrop.wav", JetDrop, rung::kLaunch},
      {"Bomber/bombdrop.wav", BombDrop, rung::kLaunch},
      {"other/bonus.wav", Bonus, rung::kCrate},
      {"other/Lslidero.wav", [] { return Slide(400, 2600, 0.32, 55, false, 31); }, rung::kSequence},
      {"other/Lsliderc.wav", [] { return Slide(2600, 400, 0.32, 55, true, 32); }, rung::kSequence},
      {"other/letters.wav", Letter, rung::kTick},
      {"other/rslidero.wav", [] { return Servo(70, 160, 0.36, 33); }, rung::kSequence},
      {"other/RSliderC.wav", [] { return Servo(160, 70, 0.36, 34); }, rung::kSequence},
      {"other/score.wav", Score, rung::kTick},
      {"other/over.wav", Over, rung::kTick},
      {"other/city.wav", City, rung::kSequence},
  };
  int failures = 0;
  for (const Effect& e : effects) {
    Samples s = e.make();
    RemoveOffset(s, kRate);
    FadeEdges(s, kRate, 0.0005, 0.004);
    Master(
        s, e.lufs, [](const Samples& x) { return DbToGain(EffectLufs(x, kRate)); }, kRate, -1.0);
    // The limiter may lean a loud sound a little to one side again.
    for (int round = 0; round < 3 && std::fabs(Mean(s)) > 0.0005; ++round) {
      RemoveOffset(s, kRate, false);
      Limit(s, kRate, DbToGain(-1.0));
    }
    if (!WriteWav(dir / e.path, s, kRate)) {
      std::fprintf(stderr, "cannot write %s\n", (dir / e.path).string().c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
