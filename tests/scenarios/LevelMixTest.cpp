// How the news stands over the battle in the mix: the scripted gunner defends whole missions,
// and the headless sound log (each effect's start, end, voice and place) is mixed again from the
// real effect files by the back ends' rules of the mix (platform/Voices.h): a city or site lost,
// an aircraft down, the siren and a crate must each stand clearly over the battle's noise that
// sounds with them, where the plain sum of the voices (every voice at full gain) lets the battle
// bury them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assets/audio/Loudness.h"
#include "core/Game.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"
#include "tests/support/WavRead.h"

namespace bastiron {
namespace {

using testing::TestGame;

constexpr int kRate = 44100;
constexpr std::size_t kBlock = kRate / 100;  // the mix's levels are worked out every 10 ms

const char* NewsOf(const std::string& path) {
  auto has = [&](const char* part) { return path.find(part) != std::string::npos; };
  if (has("explodestructure")) return "city or site lost";
  if (has("explodespecial")) return "aircraft down";
  if (has("siren")) return "siren";
  if (has("bonus")) return "crate";
  return nullptr;
}

// K-weighted loudness of a stretch of both sides, LUFS.
double Lufs(const std::vector<double>& left, const std::vector<double>& right, std::size_t from, std::size_t to) {
  const std::vector<double> l(left.begin() + long(from), left.begin() + long(to));
  const std::vector<double> r(right.begin() + long(from), right.begin() + long(to));
  const auto kl = audio::Filtered(l, audio::KWeighting(kRate)), kr = audio::Filtered(r, audio::KWeighting(kRate));
  double sum = 0;
  for (std::size_t i = 0; i < kl.size(); ++i) sum += kl[i] * kl[i] + kr[i] * kr[i];
  return audio::Lufs(kl.empty() ? 0 : sum / double(kl.size()));
}

struct Hearing {
  std::size_t start, stop;  // samples
  int voice;
  float pan;
  std::vector<double> sound;
  const char* news;
};

// Each news hearing's loudness over the battle that sounds with it (LU), under the rules of the
// mix or with every voice at full gain and centred (the plain sum).
std::map<std::string, std::vector<double>> NewsOverBattle(const std::vector<Hearing>& heard, bool rules,
                                                          double* leastMusicDb) {
  std::size_t length = 0;
  for (const Hearing& h : heard) length = std::max(length, h.stop);
  length += kBlock;
  const platform::VoicePool pool;
  std::vector<double> battleL(length), battleR(length);
  std::vector<std::vector<double>> newsL(heard.size()), newsR(heard.size());
  *leastMusicDb = 0;
  for (std::size_t at = 0; at < length; at += kBlock) {
    auto sounding = [&](int v) {
      for (const Hearing& h : heard)
        if (h.voice == v && h.start <= at && at < h.stop) return true;
      return false;
    };
    const auto levels = pool.MixLevels(sounding);
    *leastMusicDb = std::min(*leastMusicDb, 20 * std::log10(double(levels.music)));
    for (std::size_t n = 0; n < heard.size(); ++n) {
      const Hearing& h = heard[n];
      if (at + kBlock <= h.start || at >= h.stop) continue;
      const auto sides = pool.PanGains(rules ? h.pan : 0.0f);
      const double level = rules ? levels.voices[h.voice] : 1.0;
      auto& l = h.news ? newsL[n] : battleL;
      auto& r = h.news ? newsR[n] : battleR;
      if (h.news && l.empty()) l.assign(length, 0), r.assign(length, 0);
      for (std::size_t i = std::max(at, h.start); i < std::min({at + kBlock, h.stop, h.start + h.sound.size()}); ++i) {
        l[i] += level * sides.left * h.sound[i - h.start];
        r[i] += level * sides.right * h.sound[i - h.start];
      }
    }
  }
  std::map<std::string, std::vector<double>> over;
  for (std::size_t n = 0; n < heard.size(); ++n) {
    const Hearing& h = heard[n];
    if (!h.news) continue;
    const std::size_t stop = std::min(h.stop, h.start + h.sound.size());
    const double battle = Lufs(battleL, battleR, h.start, stop);
    if (battle < -60) continue;  // no battle meanwhile: nothing to stand over
    over[h.news].push_back(Lufs(newsL[n], newsR[n], h.start, stop) - battle);
  }
  return over;
}

class LevelMix : public ::testing::TestWithParam<int> {
 protected:
  std::vector<Hearing> PlayMission(int mission) {
    testing::PlayMissionWithGunner(t, mission);
    std::map<std::string, std::vector<double>> files;
    std::vector<Hearing> heard;
    const auto& log = t.backend.SoundLog();
    const std::uint32_t first = log.empty() ? 0 : log.front().tick;
    for (const auto& e : log) {
      if (e.what != "effect") continue;
      auto& sound = files[e.path];
      if (sound.empty()) sound = testing::ReadWavFirstChannel(e.path, kRate);
      const std::size_t start = std::size_t(e.tick - first) * kRate / 1000;
      heard.push_back({start, std::size_t(e.end - first) * kRate / 1000, e.voice, e.pan, sound, NewsOf(e.path)});
    }
    return heard;
  }
  TestGame t;
};

TEST_P(LevelMix, NewsStandsOverTheBattle) {
  const int mission = GetParam();
  const auto heard = PlayMission(mission);
  double leastMusic = 0, unused = 0;
  const auto plain = NewsOverBattle(heard, false, &unused);
  const auto mixed = NewsOverBattle(heard, true, &leastMusic);
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (const auto& [news, over] : mixed) {
    std::printf(
        "mission %d, %-18s over the battle, %2zu hearings: plain sum median %+5.1f least %+5.1f LU, mixed "
        "median %+5.1f least %+5.1f LU\n",
        mission, news.c_str(), over.size(), median(plain.at(news)),
        *std::min_element(plain.at(news).begin(), plain.at(news).end()), median(over),
        *std::min_element(over.begin(), over.end()));
    EXPECT_GE(median(over), 3.0) << news;
    EXPECT_GT(median(over), median(plain.at(news)) + 3.0) << news;
  }
  std::printf("mission %d: the music at least %.1f dB\n", mission, leastMusic);
  EXPECT_GE(leastMusic, platform::VoicePool::kMusicDuckMostDb - 0.01);
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelMix, ::testing::Values(4, 8, 15, 19),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });

}  // namespace
}  // namespace bastiron
