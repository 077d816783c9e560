#pragma once
// The voices effects play on, shared by both back ends so they choose alike. Effects that
// carry the game's news (a city or site lost, an aircraft down, the siren, a crate, an
// empty launcher, the screens' own sounds) never wait and are never dropped; the routine
// noise of battle (explosions, launches, drops) shares a few voices of its own, and when
// all of those sound a new one takes over the voice that has sounded longest. With a
// single voice (the original feel) a new effect is dropped while another still plays.
#include <cstdint>
#include <functional>
#include <vector>

namespace bastiron::platform {

enum class EffectPriority { Key, Routine };

class VoicePool {
 public:
  static constexpr int kRoutineVoices = 6;
  static constexpr int kKeyVoices = 8;

  explicit VoicePool(bool singleVoice = false) { SetSingleVoice(singleVoice); }
  void SetSingleVoice(bool single);
  bool SingleVoice() const { return single_; }
  int Count() const { return static_cast<int>(started_.size()); }

  struct Choice {
    int voice = -1;     // -1: the effect is dropped
    bool cuts = false;  // the voice still sounds and is taken over
  };
  // The voice a new effect of `priority` starts on; `sounding(v)` tells whether voice v
  // still plays. The choice is remembered as that voice's newest start.
  Choice Start(EffectPriority priority, const std::function<bool(int)>& sounding);

 private:
  bool IsRoutine(int v) const { return !single_ && v < kRoutineVoices; }

  bool single_ = false;
  std::vector<std::uint64_t> started_;  // per voice: the order in which it last started
  std::uint64_t next_ = 1;
};

}  // namespace bastiron::platform
