#pragma once
// Sound effects and music on SDL2_mixer. Without a sound device the mixer runs on SDL's
// dummy driver; if even that fails the game runs silent, with the lengths of the files
// standing in for playback so that "still playing" answers stay true to the files.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Voices.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace bastiron::platform::sdl {

class SdlAudio {
 public:
  // With `openDevice` false no device is asked for and the game runs silent from the start.
  // With `singleVoice` one effect plays at a time and a new one is dropped meanwhile.
  explicit SdlAudio(bool openDevice = true, bool singleVoice = false);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts a WAVE file on the voice its priority chooses (one mixer channel a voice), placed
  // between the speakers by `pan` (-1 left to +1 right); false when missing, unreadable, or
  // dropped (with a single voice, while another effect plays).
  bool PlayEffect(const std::string& path, EffectPriority priority = EffectPriority::Key, float pan = 0);
  bool EffectPlaying();
  // Waits until every effect has played out, or `maxMs` has passed.
  void DrainEffects(std::uint32_t maxMs);

  bool OpenMusic(const std::string& path);  // closes the open track first
  bool PlayMusic();                         // plays the open track once from its start
  void StopMusic();
  void CloseMusic();
  bool MusicPlaying();

  // "device", "dummy" or "silent": how sound is being played.
  const std::string& Mode() const { return mode_; }

  // What the sound thread keeps of the mix: each voice's place and level, the music's level,
  // the limiter (SdlAudio.cpp).
  struct Mix;

 private:
  std::uint32_t Now() const;
  bool Sounding(int voice);

  std::string mode_ = "silent";
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  VoicePool voices_;
  std::unique_ptr<Mix> mix_;
  // Silent runs: when each voice's effect and the track end.
  std::vector<std::uint32_t> voiceEnd_;
  bool musicOpen_ = false;
  int musicLengthMs_ = 0;
  bool musicStarted_ = false;
  std::uint32_t musicEnd_ = 0;
};

}  // namespace bastiron::platform::sdl
