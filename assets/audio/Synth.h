// Small building blocks of the effect synthesizer: a seeded noise source,
// band-limited oscillators, a state-variable filter and envelope shapes. Every
// block is deterministic, so the build writes the same effects every time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace bastiron::audio {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: a fixed seed gives the same noise on every build.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  double Uniform() {  // [0, 1)
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return double(s_ >> 8) / double(1u << 24);
  }
  double White() { return 2.0 * Uniform() - 1.0; }
  // Brown (integrated) noise: the deep rumble of explosions.
  double Brown() {
    b_ = (b_ + 0.02 * White()) * 0.998;
    return b_ * 3.5;
  }

 private:
  uint32_t s_;
  double b_ = 0;
};

// Phase-accumulating oscillator; saw and square are smoothed at their jumps
// (polyBLEP) so high pitches do not alias into hiss.
class Osc {
 public:
  explicit Osc(int rate, double phase = 0) : rate_(rate), p_(phase) {}
  double Sine(double f) { return std::sin(kTwoPi * Step(f)); }
  double Triangle(double f) {
    double p = Step(f);
    return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  }
  double Saw(double f) {
    double dt = f / rate_;
    double p = Step(f);
    return 2 * p - 1 - Blep(p, dt);
  }
  double Square(double f, double duty = 0.5) {
    double dt = f / rate_;
    double p = Step(f);
    double v = p < duty ? 1.0 : -1.0;
    v += Blep(p, dt);
    double q = p - duty;
    if (q < 0) q += 1;
    v -= Blep(q, dt);
    return v;
  }

 private:
  // Returns the phase before advancing, in [0, 1).
  double Step(double f) {
    double p = p_;
    p_ += f / rate_;
    p_ -= std::floor(p_);
    return p;
  }
  static double Blep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
      t = (t - 1) / dt;
      return t * t + t + t + 1;
    }
    return 0;
  }
  int rate_;
  double p_;
};

// Topology-preserving state-variable filter; cutoff and resonance may change
// every sample (filter sweeps of whooshes and slides).
class Filter {
 public:
  explicit Filter(int rate) : rate_(rate) {}
  struct Out {
    double low, band, high;
  };
  Out Run(double x, double cutoff, double q = 0.707) {
    cutoff = std::clamp(cutoff, 10.0, 0.45 * rate_);
    double g = std::tan(std::numbers::pi * cutoff / rate_);
    double k = 1.0 / q;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }
  double Low(double x, double cutoff, double q = 0.707) { return Run(x, cutoff, q).low; }
  double Band(double x, double cutoff, double q = 0.707) { return Run(x, cutoff, q).band; }
  double High(double x, double cutoff, double q = 0.707) { return Run(x, cutoff, q).high; }

 private:
  int rate_;
  double ic1_ = 0, ic2_ = 0;
};

// Envelope shapes over time t in seconds.
inline double Ramp(double t, double t0, double t1, double v0, double v1) {
  if (t <= t0) return v0;
  if (t >= t1) return v1;
  return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}
// Exponential glide between two frequencies (pitch slides sound even to the ear).
inline double Glide(double t, double t0, double t1, double f0, double f1) {
  if (t <= t0) return f0;
  if (t >= t1) return f1;
  return f0 * std::pow(f1 / f0, (t - t0) / (t1 - t0));
}
// Attack, then exponential decay with time constant tau; zero after `end` with a short fade.
inline double Hit(double t, double attack, double tau, double end) {
  if (t < 0 || t >= end) return 0;
  double a = attack > 0 && t < attack ? t / attack : 1.0;
  double fade = std::min(1.0, (end - t) / 0.01);
  return a * std::exp(-(t - std::min(t, attack)) / tau) * fade;
}
// Attack, sustain, release over a note that lasts `length` seconds.
inline double Gate(double t, double attack, double release, double length) {
  if (t < 0 || t >= length) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
  return a * r;
}
inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace bastiron::audio
