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
//
// The pool also says how the voices stand in the mix, for the back ends that mix: an effect is
// placed between the speakers where it happens on the field (with a single voice, centred, as
// the original played), the battle's voices share their loudness (six explosions at once are
// not six times as loud), step back while news sounds, and the music steps back a little under
// a heavy battle.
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
  // Where an effect asked for at `pan` is heard: -1 all left, 0 centred, +1 all right (with a single
  // voice always centred).
  float Placed(float pan) const;
  // Speaker gains for an effect placed at `pan`: the near
  // side at full gain, the far side turned down, so a centred effect sounds as it always did.
  struct Sides {
    float left = 1, right = 1;
  };
  Sides PanGains(float pan) const;

  // How loud each voice and the music sound now, from which voices sound (gains, 1 = as recorded).
  struct Levels {
    std::vector<float> voices;
    float music = 1;
  };
  Levels MixLevels(const std::function<bool(int)>& sounding) const;
  static constexpr float kNewsDuckDb = -9.0f;           // the battle's voices while news sounds
  static constexpr float kShareExponent = 0.35f;        // n battle voices at once: each at n^-0.35
  static constexpr float kMusicDuckDbPerVoice = -1.5f;  // past the first battle voice
  static constexpr float kMusicDuckMostDb = -4.0f;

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
