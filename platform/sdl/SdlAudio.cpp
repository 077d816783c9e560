#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/RegularFile.h"
#include "platform/WaveFile.h"

namespace bastiron::platform::sdl {
namespace {

// Several effects and the music add up in the mix; where they would pass full scale a
// limiter turns the whole mix down for a moment (at once, then back over a tenth of a
// second) instead of clipping. The mix is in floating point so nothing is cut off before.
// `state` holds the limiter's gain from one buffer to the next (touched by the sound thread only).
void LimitMix(void* state, Uint8* stream, int bytes) {
  constexpr float kCeiling = 0.89f;  // -1 dBFS
  const float release = 1.0f - 1.0f / (0.1f * 44100.0f);
  auto* samples = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  float& held = *static_cast<float*>(state);
  float gain = held;
  for (int i = 0; i < frames; ++i) {
    float& left = samples[2 * i];
    float& right = samples[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    gain = std::min(1.0f, 1.0f - (1.0f - gain) * release);  // recover towards full gain
    if (peak * gain > kCeiling) gain = kCeiling / peak;
    left *= gain;
    right *= gain;
  }
  held = gain;
}

// Opens the mixer on the named audio driver (nullptr: SDL's own choice).
bool OpenDevice(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (opened && Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    opened = false;
  }
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return opened;
}

// True when the machine has no sound card of its own (a server, a container): then only a
// sound server can play, and asking ALSA would just fill the terminal with its complaints.
// Windows always has its audio service, which SDL's own choice finds.
bool NoSoundCard() {
#ifdef _WIN32
  return false;
#endif
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return !cards || !std::getline(cards, first) || first.find("no soundcards") != std::string::npos;
}

// Elapsed-time comparison that survives the tick counter wrapping.
bool Before(std::uint32_t now, std::uint32_t end) { return static_cast<std::int32_t>(end - now) > 0; }

}  // namespace

SdlAudio::SdlAudio(bool openDevice, bool singleVoice) : voices_(singleVoice), voiceEnd_(voices_.Count(), 0) {
  if (!openDevice) return;
  if (std::getenv("SDL_AUDIODRIVER") || !NoSoundCard()) {
    if (OpenDevice(nullptr)) mode_ = "device";
  } else {
    for (const char* server : {"pipewire", "pulseaudio"}) {
      if (OpenDevice(server)) {
        mode_ = "device";
        break;
      }
    }
  }
  // Without a sound device, SDL's dummy driver plays into nothing at the right pace, so
  // effects and tracks still start, last and end as they should.
  if (mode_ == "silent" && OpenDevice("dummy")) mode_ = "dummy";
  if (mode_ == "silent") return;
  Mix_AllocateChannels(voices_.Count());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_F32SYS && channels == 2)
    Mix_SetPostMix(LimitMix, &limiterGain_);
}

SdlAudio::~SdlAudio() {
  if (mode_ == "silent") return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  CloseMusic();
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint32_t SdlAudio::Now() const { return SDL_GetTicks(); }

bool SdlAudio::Sounding(int voice) {
  if (mode_ == "silent") return Before(Now(), voiceEnd_[voice]);
  return Mix_Playing(voice) != 0;
}

bool SdlAudio::PlayEffect(const std::string& path, EffectPriority priority) {
  Mix_Chunk* chunk = nullptr;
  int length = 0;
  if (mode_ == "silent") {
    length = WaveLengthMs(path);
    if (length <= 0) return false;
  } else if (auto it = chunks_.find(path); it != chunks_.end()) {
    chunk = it->second;
  } else {
    // Read through the game's safe open (no pipe, no device, no huge file), decoded from memory.
    const auto bytes = ReadRegularFile(path, kSoundFileCap);
    if (!bytes) return false;
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) return false;  // missing files are not remembered: they may appear later
    chunks_.emplace(path, chunk);
  }
  const auto choice = voices_.Start(priority, path, Now(), [&](int v) { return Sounding(v); });
  if (choice.joins) return true;  // the same effect sounds from a moment ago
  const int voice = choice.voice;
  if (voice < 0) return false;
  if (mode_ == "silent") {
    voiceEnd_[voice] = Now() + static_cast<std::uint32_t>(length);
    return true;
  }
  // A voice taken over stops its old effect and starts the new one at once.
  return Mix_PlayChannel(voice, chunk, 0) == voice;
}

bool SdlAudio::EffectPlaying() {
  for (int v = 0; v < voices_.Count(); ++v)
    if (Sounding(v)) return true;
  return false;
}

void SdlAudio::DrainEffects(std::uint32_t maxMs) {
  const std::uint32_t until = Now() + maxMs;
  while (EffectPlaying() && Before(Now(), until)) SDL_Delay(10);
}

bool SdlAudio::OpenMusic(const std::string& path) {
  CloseMusic();
  if (mode_ == "silent") {
    musicLengthMs_ = WaveLengthMs(path);
    musicOpen_ = musicLengthMs_ > 0;
    return musicOpen_;
  }
  // The mixer streams a track from its file, so it opens the file itself: only a regular file
  // of a sane size is handed to it.
  if (!IsRegularFile(path, kSoundFileCap)) return false;
  music_ = Mix_LoadMUS(path.c_str());
  return music_ != nullptr;
}

bool SdlAudio::PlayMusic() {
  if (mode_ == "silent") {
    if (!musicOpen_) return false;
    musicStarted_ = true;
    musicEnd_ = Now() + static_cast<std::uint32_t>(musicLengthMs_);
    return true;
  }
  if (!music_) return false;
  return Mix_PlayMusic(music_, 1) == 0;  // once, no repeat
}

void SdlAudio::StopMusic() {
  if (mode_ == "silent") {
    musicStarted_ = false;
    return;
  }
  Mix_HaltMusic();
}

void SdlAudio::CloseMusic() {
  StopMusic();
  musicOpen_ = false;
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
}

bool SdlAudio::MusicPlaying() {
  if (mode_ == "silent") return musicOpen_ && musicStarted_ && Before(Now(), musicEnd_);
  return music_ && Mix_PlayingMusic() != 0;
}

}  // namespace bastiron::platform::sdl
