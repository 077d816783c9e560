// What a player heard, from the real game's mixed output: SDL's disk audio driver writes
// the mix (32-bit float stereo, 44.1 kHz, as the game mixes) to a file; each effect file of the game is looked for
// in it by normalised cross-correlation of the middle of the two sides (an effect heard over others still
// matches well) where the mix holds at least half the effect's energy, then the report lists every effect
// found, when, which of them sounded together, where it stood between the speakers and how far it
// stood out from the rest of the mix, and how the mix itself behaves: samples held at the limiter's ceiling,
// its offset from zero, the rest of the mix (the music) in quiet moments and under a heavy battle, and,
// given the track that played, the music's own gain in the mix when calm and under a heavy battle.
//
// Usage: bastiron_mixreport <mix.raw> <sound folder> [threshold] [--music <track.wav>]
// Prints one line per effect heard and a summary; "overlaps N" counts pairs of effects
// that sounded at the same time; the lines "ceiling", "dc", "pan", "cue", "rest" and "music" sum up the mix.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/audio/Loudness.h"
#include "core/Sound.h"
#include "tests/support/Fft.h"
#include "tests/support/WavRead.h"

namespace {

namespace fs = std::filesystem;
using namespace bastiron;
using Complex = std::complex<double>;
constexpr int kRate = 44100;

using bastiron::testing::Fft;

std::vector<unsigned char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<double> ReadWav(const fs::path& path) { return bastiron::testing::ReadWavFirstChannel(path, kRate); }

// Normalised cross-correlation of `t` at every offset of `x` (overlap-save with FFTs), 0 where that
// stretch of `x` holds less than `least` of the energy of `t`.
std::vector<double> Match(const std::vector<double>& x, const std::vector<double>& t, double least = 0.5) {
  const size_t m = t.size();
  size_t n = 1;
  while (n < 4 * m || n < 65536) n <<= 1;
  std::vector<Complex> tf(n);
  for (size_t k = 0; k < m; ++k) tf[k] = t[m - 1 - k];
  Fft(tf, false);
  double tt = 0;
  for (double v : t) tt += v * v;
  std::vector<double> prefix(x.size() + 1);
  for (size_t i = 0; i < x.size(); ++i) prefix[i + 1] = prefix[i] + x[i] * x[i];
  std::vector<double> ncc(x.size() >= m ? x.size() - m + 1 : 0);
  const size_t hop = n - m + 1;
  for (size_t start = 0; start < ncc.size(); start += hop) {
    std::vector<Complex> block(n);
    for (size_t k = 0; k < n && start + k < x.size(); ++k) block[k] = x[start + k];
    Fft(block, false);
    for (size_t k = 0; k < n; ++k) block[k] *= tf[k];
    Fft(block, true);
    for (size_t k = 0; k < hop && start + k < ncc.size(); ++k) {
      const double energy = prefix[start + k + m] - prefix[start + k];
      // The mixer plays effects at full gain, so where one sounds the mix holds at least
      // about its energy; a quiet stretch that only resembles it (a click against a
      // sharp attack) does not count.
      ncc[start + k] = energy > least * tt ? block[k + m - 1].real() / std::sqrt(energy * tt) : 0.0;
    }
  }
  return ncc;
}

// Where a pattern starts in the mix: each run of the correlation over `threshold`, its best
// match within `span` samples.
std::vector<size_t> Starts(const std::vector<double>& ncc, double threshold, size_t span) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < ncc.size();) {
    if (ncc[i] < threshold) {
      ++i;
      continue;
    }
    size_t best = i;
    for (size_t k = i; k < std::min(ncc.size(), i + span); ++k)
      if (ncc[k] > ncc[best]) best = k;
    starts.push_back(best);
    i = best + span;
  }
  return starts;
}

struct Heard {
  std::string name;
  size_t start, length;
  double match;
  double gainLeft = 0, gainRight = 0;  // how loud the file sounds on each side
  double overRest = 0;                 // its loudness over the rest of the mix meanwhile, LU
  double overBattle = 0;               // a news cue's over the battle and the music alone (other news taken out)
};

// What of the mix is the effect `t` heard as `h`, on each side: its gain fitted again every 50 ms, as
// the mix's levels and its limiter move it while it sounds.
std::pair<std::vector<double>, std::vector<double>> Fitted(const std::vector<double>& t,
                                                           const std::vector<double>& left,
                                                           const std::vector<double>& right, const Heard& h) {
  std::vector<double> cueL(t.size()), cueR(t.size());
  for (size_t from = 0; from < t.size(); from += kRate / 20) {
    const size_t to = std::min(t.size(), from + kRate / 20);
    double pp = 0, pl = 0, pr = 0;
    for (size_t k = from; k < to; ++k)
      pp += t[k] * t[k], pl += t[k] * left[h.start + k], pr += t[k] * right[h.start + k];
    const double gl = pp > 1e-9 ? std::max(0.0, pl / pp) : h.gainLeft;
    const double gr = pp > 1e-9 ? std::max(0.0, pr / pp) : h.gainRight;
    for (size_t k = from; k < to; ++k) cueL[k] = gl * t[k], cueR[k] = gr * t[k];
  }
  return {cueL, cueR};
}

// A moment with this many effects sounding together counts as a heavy battle.
constexpr int kHeavyBattle = 3;

// K-weighted loudness of a stretch of both sides (summed power), LUFS.
double StretchLufs(const std::vector<double>& left, const std::vector<double>& right) {
  const auto kl = bastiron::audio::Filtered(left, bastiron::audio::KWeighting(kRate));
  const auto kr = bastiron::audio::Filtered(right, bastiron::audio::KWeighting(kRate));
  double sum = 0;
  for (size_t i = 0; i < kl.size(); ++i) sum += kl[i] * kl[i] + kr[i] * kr[i];
  return bastiron::audio::Lufs(kl.empty() ? 0 : sum / double(kl.size()));
}

// The music's own level in the mix, 400 ms block by block: where the track stands in each block is
// found by matching two seconds of the mix against the whole track, then followed on block by block
// (found again when it stops fitting: the track was paused, or ended and was started again); the
// track's gain in each block where it plays is fitted by least squares over both sides, beside how
// many effects sounded in the block. Blocks where the track itself is nearly silent tell nothing.
struct MusicLevels {
  int found = 0;                               // times the track's place was found
  std::vector<std::pair<double, int>> blocks;  // gain in dB, effects sounding
};

MusicLevels MusicGains(const std::vector<double>& left, const std::vector<double>& right,
                       const std::vector<double>& mix, const std::vector<std::vector<double>>& track,
                       const std::vector<Heard>& heard, size_t block) {
  const size_t length = track[0].size(), chunk = size_t(2 * kRate);
  // The track's gain over `n` samples of the mix from `at`, played from `offset` of the track; NaN
  // where the track's samples are too quiet to tell (under -40 dBFS).
  auto gainAt = [&](size_t at, size_t offset, size_t n) {
    double tt = 0, tm = 0;
    for (size_t k = 0; k < n && at + k < left.size() && offset + k < length; ++k) {
      const double l = track[0][offset + k], r = track[1][offset + k];
      tt += l * l + r * r;
      tm += l * left[at + k] + r * right[at + k];
    }
    return tt < 2.0 * double(n) * 1e-4 ? std::nan("") : tm / tt;
  };
  // The track plays at most as recorded and steps back a few dB at most; a place that fits at
  // much less (or more) is a chance match.
  auto plausible = [](double gain) { return gain > 0.25 && gain < 1.5; };
  std::vector<double> middle(length);
  for (size_t k = 0; k < length; ++k) middle[k] = 0.5 * (track[0][k] + track[1][k]);
  MusicLevels out;
  constexpr size_t kLost = ~size_t(0);
  size_t offset = kLost;  // where in the track the block starts
  size_t retryAt = 0;
  for (size_t at = 0; at + block <= left.size(); at += block) {
    if (offset != kLost && offset + block > length) offset = kLost;
    double gain = offset != kLost ? gainAt(at, offset, block) : std::nan("");
    if ((offset == kLost || !(std::isnan(gain) || plausible(gain))) && at >= retryAt && at + chunk <= mix.size()) {
      offset = kLost;
      const std::vector<double> piece(mix.begin() + long(at), mix.begin() + long(at + chunk));
      const auto ncc = Match(middle, piece, 0.01);  // the track stands well under the battle
      const size_t best = size_t(std::max_element(ncc.begin(), ncc.end()) - ncc.begin());
      if (!ncc.empty() && plausible(gainAt(at, best, chunk))) {
        offset = best, ++out.found;
        gain = gainAt(at, best, block);
      } else {
        retryAt = at + chunk;  // no music here: look again a little later
      }
    }
    if (offset != kLost && plausible(gain)) {
      int sounding = 0;
      for (const Heard& h : heard) sounding += h.start < at + block && at < h.start + h.length;
      out.blocks.emplace_back(20 * std::log10(gain), sounding);
    }
    if (offset != kLost) offset += block;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  fs::path musicTrack;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--music" && i + 1 < argc)
      musicTrack = argv[++i];
    else
      args.emplace_back(argv[i]);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: %s <mix.raw> <sound folder> [threshold] [--music <track.wav>]\n", argv[0]);
    return 2;
  }
  const fs::path soundFolder = args[1];
  const double threshold = args.size() > 2 ? std::atof(args[2].c_str()) : 0.5;
  const auto raw = Bytes(args[0]);
  std::vector<double> mix, left, right;  // the middle of the two sides, and each side
  int full = 0;                          // samples at full scale or over: clipped on the way out
  for (size_t i = 0; i + 8 <= raw.size(); i += 8) {
    float side[2];
    std::memcpy(side, &raw[i], sizeof side);
    left.push_back(side[0]);
    right.push_back(side[1]);
    mix.push_back(0.5 * (side[0] + side[1]));
    full += (std::fabs(side[0]) >= 1.0f) + (std::fabs(side[1]) >= 1.0f);
  }
  std::printf("mix: %.1f s, %d samples at full scale\n", double(mix.size()) / kRate, full);

  std::vector<Heard> heard;
  for (const auto& f : fs::recursive_directory_iterator(soundFolder)) {
    if (f.path().extension() != ".wav") continue;
    const auto t = ReadWav(f.path());
    if (t.size() < kRate / 50 || t.size() > mix.size()) continue;  // too short to tell from a click
    const auto ncc = Match(mix, t);
    const std::string name = fs::relative(f.path(), soundFolder).string();
    // The best match within half the effect's length is where it started.
    for (const size_t best : Starts(ncc, threshold, t.size() / 2)) {
      // Each side's gain by least squares: how loud the file sounds there.
      Heard h{name, best, t.size(), ncc[best]};
      double tt = 0, tl = 0, tr = 0;
      for (size_t k = 0; k < t.size(); ++k)
        tt += t[k] * t[k], tl += t[k] * left[best + k], tr += t[k] * right[best + k];
      h.gainLeft = std::max(0.0, tl / tt);
      h.gainRight = std::max(0.0, tr / tt);
      const auto [cueL, cueR] = Fitted(t, left, right, h);
      std::vector<double> restL(t.size()), restR(t.size());
      for (size_t k = 0; k < t.size(); ++k) restL[k] = left[best + k] - cueL[k], restR[k] = right[best + k] - cueR[k];
      h.overRest = StretchLufs(cueL, cueR) - StretchLufs(restL, restR);
      heard.push_back(h);
    }
  }
  std::sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) { return a.start < b.start; });
  // An effect that resembles a part of another (a tick inside the crate's chime) is found where only
  // the other sounds: it counts only if it still matches once each better match beside it is taken
  // out of the mix.
  std::vector<bool> ghost(heard.size(), false);
  for (size_t i = 0; i < heard.size(); ++i) {
    const Heard& h = heard[i];
    const auto t = ReadWav(soundFolder / h.name);
    std::vector<double> residue(mix.begin() + long(h.start), mix.begin() + long(h.start + t.size()));
    bool beside = false;
    for (const Heard& other : heard) {
      if (&other == &h || other.match <= h.match || other.start >= h.start + h.length ||
          h.start >= other.start + other.length)
        continue;
      beside = true;
      const auto [otherL, otherR] = Fitted(ReadWav(soundFolder / other.name), left, right, other);
      for (size_t k = 0; k < otherL.size(); ++k) {
        const long at = long(other.start + k) - long(h.start);
        if (at >= 0 && size_t(at) < t.size()) residue[size_t(at)] -= 0.5 * (otherL[k] + otherR[k]);
      }
    }
    if (!beside) continue;
    double tx = 0, tt = 0, xx = 0;
    for (size_t k = 0; k < t.size(); ++k) tx += t[k] * residue[k], tt += t[k] * t[k], xx += residue[k] * residue[k];
    ghost[i] = !(xx > 0 && tx / std::sqrt(tt * xx) >= threshold);
  }
  for (size_t i = heard.size(); i-- > 0;)
    if (ghost[i]) heard.erase(heard.begin() + long(i));
  // News over the battle: two pieces of news at once cannot each stand over the other, so for each
  // the other news sounding meanwhile is taken out of the rest as well.
  auto isNews = [](const std::string& name) { return EffectPriorityOf(name) == platform::EffectPriority::Key; };
  for (Heard& h : heard) {
    if (!isNews(h.name)) continue;
    const auto t = ReadWav(soundFolder / h.name);
    const auto [cueL, cueR] = Fitted(t, left, right, h);
    std::vector<double> restL(t.size()), restR(t.size());
    for (size_t k = 0; k < t.size(); ++k)
      restL[k] = left[h.start + k] - cueL[k], restR[k] = right[h.start + k] - cueR[k];
    for (const Heard& other : heard) {
      if (&other == &h || !isNews(other.name) || other.start >= h.start + h.length ||
          h.start >= other.start + other.length)
        continue;
      const auto [otherL, otherR] = Fitted(ReadWav(soundFolder / other.name), left, right, other);
      for (size_t k = 0; k < otherL.size(); ++k) {
        const long at = long(other.start + k) - long(h.start);
        if (at >= 0 && size_t(at) < t.size()) restL[size_t(at)] -= otherL[k], restR[size_t(at)] -= otherR[k];
      }
    }
    h.overBattle = StretchLufs(cueL, cueR) - StretchLufs(restL, restR);
  }
  int overlaps = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    std::string with;
    for (size_t k = 0; k < heard.size(); ++k)
      if (k != i && heard[k].start < heard[i].start + heard[i].length &&
          heard[i].start < heard[k].start + heard[k].length)
        with += " " + heard[k].name;
    for (size_t k = i + 1; k < heard.size() && heard[k].start < heard[i].start + heard[i].length; ++k) ++overlaps;
    const Heard& h = heard[i];
    std::printf("%8.3f s  %-30s match %.2f pan %+5.1f dB over %+5.1f LU%s%s\n", double(h.start) / kRate, h.name.c_str(),
                h.match, 20 * std::log10((h.gainRight + 1e-9) / (h.gainLeft + 1e-9)), h.overRest,
                with.empty() ? "" : "  with", with.c_str());
  }
  std::printf("effects %zu overlaps %d\n", heard.size(), overlaps);

  // Samples held at the ceiling: a limiter that only clamps holds a loud moment there for runs of
  // samples (a flat top, heard as crackle); one that looks ahead leaves single peaks at most.
  constexpr double kCeiling = 0.8913;  // -1 dBFS
  long atCeiling = 0;
  int longest = 0;
  for (const auto* side : {&left, &right}) {
    int run = 0;
    for (double v : *side) {
      run = std::fabs(v) >= kCeiling * 0.995 ? run + 1 : 0;  // within 0.05 dB
      atCeiling += run > 0;
      longest = std::max(longest, run);
    }
  }
  double peak = 0, sumLeft = 0, sumRight = 0;
  for (size_t i = 0; i < left.size(); ++i) {
    peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    sumLeft += left[i], sumRight += right[i];
  }
  std::printf("ceiling %ld samples at -1 dBFS, longest run %d, peak %.2f dBFS\n", atCeiling, longest,
              20 * std::log10(std::max(peak, 1e-9)));
  std::printf("dc left %+.5f right %+.5f\n", sumLeft / double(left.size()), sumRight / double(right.size()));

  // Where the effects of the battle stood (routine noise and news alike; the screens' sounds are centred).
  std::vector<double> pans;
  for (const Heard& h : heard)
    if (h.name.find("explode") == 0 || h.name.find("firing") == 0 || h.name.find("Bomber") == 0 ||
        h.name == "other/bonus.wav")
      pans.push_back(20 * std::log10((h.gainRight + 1e-9) / (h.gainLeft + 1e-9)));
  std::sort(pans.begin(), pans.end());
  if (!pans.empty()) {
    int sides = 0;
    for (double p : pans) sides += std::fabs(p) >= 3.0;
    std::printf("pan %zu battle effects from %+.1f to %+.1f dB (right over left), %d of them 3 dB or more to a side\n",
                pans.size(), pans.front(), pans.back(), sides);
  }
  // Each cue's loudness over the rest of the mix while it sounds (and a news cue's over the battle): the
  // median and the least of its hearings.
  std::vector<std::string> names;
  for (const Heard& h : heard)
    if (std::find(names.begin(), names.end(), h.name) == names.end()) names.push_back(h.name);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::vector<double> over, overBattle;
    for (const Heard& h : heard)
      if (h.name == name) over.push_back(h.overRest), overBattle.push_back(h.overBattle);
    std::sort(over.begin(), over.end());
    std::sort(overBattle.begin(), overBattle.end());
    std::printf("cue %-30s heard %2zu over the rest median %+5.1f LU least %+5.1f LU", name.c_str(), over.size(),
                over[over.size() / 2], over.front());
    if (isNews(name))
      std::printf(", over the battle median %+5.1f LU least %+5.1f LU", overBattle[overBattle.size() / 2],
                  overBattle.front());
    std::printf("\n");
  }
  // The rest of the mix (the music, with what the effects leave) in 400 ms blocks, by how many
  // effects sounded in the block: quiet (none) against a heavy battle.
  std::vector<double> restL = left, restR = right;
  std::vector<double> quiet, heavy;
  for (const Heard& h : heard) {
    const auto t = ReadWav(soundFolder / h.name);
    for (size_t k = 0; k < t.size() && h.start + k < restL.size(); ++k)
      restL[h.start + k] -= h.gainLeft * t[k], restR[h.start + k] -= h.gainRight * t[k];
  }
  const size_t block = kRate * 2 / 5;
  for (size_t at = 0; at + block <= restL.size(); at += block) {
    int sounding = 0;
    for (const Heard& h : heard) sounding += h.start < at + block && at < h.start + h.length;
    const double lufs = StretchLufs({restL.begin() + long(at), restL.begin() + long(at + block)},
                                    {restR.begin() + long(at), restR.begin() + long(at + block)});
    if (lufs < -60) continue;  // silence: no music there
    if (sounding == 0) quiet.push_back(lufs);
    if (sounding >= kHeavyBattle) heavy.push_back(lufs);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -99.0 : v[v.size() / 2];
  };
  std::printf("rest quiet %zu blocks median %.1f LUFS, heavy battle %zu blocks median %.1f LUFS\n", quiet.size(),
              median(quiet), heavy.size(), median(heavy));
  if (!musicTrack.empty()) {
    const auto track = bastiron::testing::ReadWavChannels(musicTrack, kRate);
    if (track.size() != 2 || track[0].size() < size_t(4 * kRate)) {
      std::fprintf(stderr, "%s is not a stereo track of 44.1 kHz\n", musicTrack.string().c_str());
      return 2;
    }
    std::vector<double> restMiddle(restL.size());
    for (size_t k = 0; k < restL.size(); ++k) restMiddle[k] = 0.5 * (restL[k] + restR[k]);
    const auto gains = MusicGains(restL, restR, restMiddle, track, heard, block);
    std::vector<double> calm, busy;
    for (const auto& [gain, sounding] : gains.blocks) {
      if (sounding == 0) calm.push_back(gain);
      if (sounding >= kHeavyBattle) busy.push_back(gain);
    }
    std::printf(
        "music found %d times; its gain calm %zu blocks median %+.1f dB, heavy battle %zu blocks median %+.1f dB\n",
        gains.found, calm.size(), median(calm), busy.size(), median(busy));
  }
  return 0;
}
