#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/MixLimiter.h"
#include "platform/RegularFile.h"
#include "platform/Ticks.h"
#include "platform/WaveFile.h"

namespace bastiron::platform::sdl {
namespace {

constexpr int kRate = 44100;

}  // namespace

// The mix as the sound thread sees it. Each voice's channel carries an effect of ours that places
// it between the speakers and sets its level; after each buffer is mixed, the post-mix step
// works out from the voices that sounded in it how loud each voice and the music should be next
// (VoicePool::MixLevels), then limits the whole. Levels move smoothly: a voice's over some
// 20 ms, the music's a step of at most a few hundredths of its range a buffer.
struct SdlAudio::Mix {
  struct Voice {
    float left = 1, right = 1;      // the speakers' gains of the effect playing (set before it starts)
    float level = 1;                // its level now, moving towards `target`
    std::atomic<float> target = 1;  // set by the sound thread, read when an effect starts
    bool sounded = false;           // the channel was mixed in the last buffer
  };
  explicit Mix(bool singleVoice) : rules(singleVoice), voices(rules.Count()), limiter(kRate) {}

  VoicePool rules;  // the sound thread's own copy, for MixLevels alone
  std::vector<Voice> voices;
  MixLimiter limiter;
  int musicVolume = MIX_MAX_VOLUME;
};

namespace {

// A voice's channel effect: its place between the speakers and its level, on stereo floats.
void PlaceVoice(int, void* stream, int bytes, void* data) {
  auto& voice = *static_cast<SdlAudio::Mix::Voice*>(data);
  voice.sounded = true;
  auto* samples = static_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  const float glide = 1.0f - std::exp(-1.0f / (0.02f * kRate));
  const float target = voice.target.load(std::memory_order_relaxed);
  for (int i = 0; i < frames; ++i) {
    voice.level += (target - voice.level) * glide;
    samples[2 * i] *= voice.left * voice.level;
    samples[2 * i + 1] *= voice.right * voice.level;
  }
}

// After each buffer: the levels for the next one, then the limiter over the whole mix.
void FinishMix(void* data, Uint8* stream, int bytes) {
  auto& mix = *static_cast<SdlAudio::Mix*>(data);
  const auto levels = mix.rules.MixLevels([&](int v) { return mix.voices[v].sounded; });
  for (std::size_t v = 0; v < mix.voices.size(); ++v) {
    mix.voices[v].target.store(levels.voices[v], std::memory_order_relaxed);
    mix.voices[v].sounded = false;
  }
  // The music steps down quicker than it comes back; the mixer takes the new volume from the
  // next buffer on (this runs in the sound thread, which already holds the mixer's lock).
  const int wanted = static_cast<int>(std::lround(levels.music * MIX_MAX_VOLUME));
  const int volume = std::clamp(wanted, mix.musicVolume - 3, mix.musicVolume + 1);
  if (volume != mix.musicVolume) Mix_VolumeMusic(mix.musicVolume = volume);
  mix.limiter.Process(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

// Opens the mixer on the named audio driver (nullptr: SDL's own choice).
bool OpenDevice(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (opened && Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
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
  if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_F32SYS && channels == 2 && rate == kRate) {
    mix_ = std::make_unique<Mix>(singleVoice);
    Mix_SetPostMix(FinishMix, mix_.get());
  }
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
  if (mode_ == "silent") return !TickReached(Now(), voiceEnd_[voice]);
  return Mix_Playing(voice) != 0;
}

bool SdlAudio::PlayEffect(const std::string& path, EffectPriority priority, float pan) {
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
  // A voice taken over stops its old effect and starts the new one at once. Its channel's
  // effect is set while the channel is still: stopping a channel takes its effects away.
  if (mix_) {
    if (choice.cuts) Mix_HaltChannel(voice);
    auto& mixed = mix_->voices[voice];
    const auto sides = voices_.PanGains(pan);
    mixed.left = sides.left;
    mixed.right = sides.right;
    mixed.level = mixed.target.load(std::memory_order_relaxed);
    Mix_RegisterEffect(voice, PlaceVoice, nullptr, &mixed);
  }
  return Mix_PlayChannel(voice, chunk, 0) == voice;
}

bool SdlAudio::EffectPlaying() {
  for (int v = 0; v < voices_.Count(); ++v)
    if (Sounding(v)) return true;
  return false;
}

void SdlAudio::DrainEffects(std::uint32_t maxMs) {
  const std::uint32_t until = Now() + maxMs;
  while (EffectPlaying() && !TickReached(Now(), until)) SDL_Delay(10);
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
  if (mode_ == "silent") return musicOpen_ && musicStarted_ && !TickReached(Now(), musicEnd_);
  return music_ && Mix_PlayingMusic() != 0;
}

}  // namespace bastiron::platform::sdl
