#include "platform/Voices.h"

#include <algorithm>
#include <cmath>

namespace bastiron::platform {

void VoicePool::SetSingleVoice(bool single) {
  single_ = single;
  const int count = single ? 1 : kRoutineVoices + kKeyVoices;
  started_.assign(count, 0);
  path_.assign(count, "");
  startMs_.assign(count, 0);
}

VoicePool::Choice VoicePool::Start(EffectPriority priority, const std::string& path, std::uint32_t nowMs,
                                   const std::function<bool(int)>& sounding) {
  Choice choice;
  if (!single_) {
    for (int v = 0; v < Count(); ++v)
      if (path_[v] == path && nowMs - startMs_[v] < kJoinMs && sounding(v)) {
        choice.voice = v;
        choice.joins = true;
        return choice;
      }
  }
  if (single_) {
    if (!sounding(0)) choice.voice = 0;
  } else {
    // A free voice of the effect's own kind first.
    const bool routine = priority == EffectPriority::Routine;
    for (int v = 0; v < Count() && choice.voice < 0; ++v)
      if (IsRoutine(v) == routine && !sounding(v)) choice.voice = v;
    // All busy: the routine voice that started first gives way (for a key effect too, so
    // the news is never lost); only if no routine voice exists does the oldest key voice.
    auto oldest = [&](bool ofRoutine) {
      int best = -1;
      for (int v = 0; v < Count(); ++v)
        if (IsRoutine(v) == ofRoutine && (best < 0 || started_[v] < started_[best])) best = v;
      return best;
    };
    if (choice.voice < 0) {
      choice.voice = oldest(true);
      if (choice.voice < 0) choice.voice = oldest(false);
      choice.cuts = choice.voice >= 0 && sounding(choice.voice);
    }
  }
  if (choice.voice >= 0) {
    started_[choice.voice] = next_++;
    path_[choice.voice] = path;
    startMs_[choice.voice] = nowMs;
  }
  return choice;
}

float VoicePool::Placed(float pan) const {
  if (single_ || !std::isfinite(pan)) return 0;
  return std::clamp(pan, -1.0f, 1.0f);
}

VoicePool::Sides VoicePool::PanGains(float pan) const {
  pan = Placed(pan);
  return {std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan)};
}

VoicePool::Levels VoicePool::MixLevels(const std::function<bool(int)>& sounding) const {
  Levels levels;
  levels.voices.assign(Count(), 1.0f);
  if (single_) return levels;  // the original feel: one effect, as recorded, the music untouched
  int battle = 0;
  bool news = false;
  for (int v = 0; v < Count(); ++v) {
    if (!sounding(v)) continue;
    if (IsRoutine(v))
      ++battle;
    else
      news = true;
  }
  auto gain = [](float db) { return std::pow(10.0f, db / 20.0f); };
  const float share = battle > 1 ? std::pow(static_cast<float>(battle), -kShareExponent) : 1.0f;
  for (int v = 0; v < Count(); ++v)
    if (IsRoutine(v)) levels.voices[v] = share * (news ? gain(kNewsDuckDb) : 1.0f);
  levels.music = gain(std::max(kMusicDuckMostDb, kMusicDuckDbPerVoice * static_cast<float>(std::max(0, battle - 1))));
  return levels;
}

}  // namespace bastiron::platform
