#pragma once
// Sound effects and music on SDL2_mixer. Without a sound device the mixer runs on SDL's
// dummy driver; if even that fails the game runs silent, with the lengths of the files
// standing in for playback so that "still playing" answers stay true to the files.
#include <cstdint>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace bastiron::platform::sdl {

class SdlAudio {
 public:
  // With `openDevice` false no device is asked for and the game runs silent from the start.
  explicit SdlAudio(bool openDevice = true);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts a WAVE file on the effect channel; false when missing, unreadable, or dropped
  // because another effect still plays (effects are never queued and never cut short).
  bool PlayEffect(const std::string& path);
  bool EffectPlaying();

  bool OpenMusic(const std::string& path);  // closes the open track first
  bool PlayMusic();                         // plays the open track once from its start
  void StopMusic();
  void CloseMusic();
  bool MusicPlaying();

  // "device", "dummy" or "silent": how sound is being played.
  const std::string& Mode() const { return mode_; }

 private:
  std::uint32_t Now() const;

  std::string mode_ = "silent";
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  // Silent runs: when the current effect and track end.
  std::uint32_t effectEnd_ = 0;
  bool musicOpen_ = false;
  int musicLengthMs_ = 0;
  bool musicStarted_ = false;
  std::uint32_t musicEnd_ = 0;
};

}  // namespace bastiron::platform::sdl
