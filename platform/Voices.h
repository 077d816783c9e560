#pragma once
// The voices effects play on, shared by both back ends so they choose alike. Effects that
// carry the game's news (a city or site lost, an aircraft down, the siren, a crate, an
// empty launcher, the screens' own sounds) never wait and are never dropped; the routine
// noise of battle (explosions, launches, drops) shares a few voices of its own, and when
// all of those sound a new one takes over the voice that has sounded longest. With a
// single voice (the original feel) a new effect is dropped while another still plays.
// The same effect asked for again within a few milliseconds of its start (two explosions
// of one kind in one frame, the tally's ticks poured in a tight loop) joins the one that
// sounds: played twice at once it would only be louder, and a burst would pile up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bastiron::platform {

enum class EffectPriority { Key, Routine };

class VoicePool {
 public:
  static constexpr int kRoutineVoices = 6;
  static constexpr int kKeyVoices = 8;
  static constexpr std::uint32_t kJoinMs = 40;  // the same effect this soon after its start joins it

  explicit VoicePool(bool singleVoice = false) { SetSingleVoice(singleVoice); }
  void SetSingleVoice(bool single);
  bool SingleVoice() const { return single_; }
  int Count() const { return static_cast<int>(started_.size()); }

  struct Choice {
    int voice = -1;      // -1: the effect is dropped
    bool cuts = false;   // the voice still sounds and is taken over
    bool joins = false;  // the same effect just started on that voice: nothing new starts
  };
  // The voice the effect `path` of `priority` starts on at `nowMs`; `sounding(v)` tells
  // whether voice v still plays. The choice is remembered as that voice's newest start.
  Choice Start(EffectPriority priority, const std::string& path, std::uint32_t nowMs,
               const std::function<bool(int)>& sounding);

 private:
  bool IsRoutine(int v) const { return !single_ && v < kRoutineVoices; }

  bool single_ = false;
  std::vector<std::uint64_t> started_;  // per voice: the order in which it last started
  std::vector<std::string> path_;       // per voice: the effect it last started
  std::vector<std::uint32_t> startMs_;  // per voice: when
  std::uint64_t next_ = 1;
};

}  // namespace bastiron::platform
