// Sound effects. Every effect is a file of the data folders; while the sound switch is off
// none is asked for. The back end plays effects asynchronously on voices chosen by each
// effect's priority.
#include "core/Sound.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/PlayField.h"

namespace bastiron {

namespace {
// The routine noise of battle, by file name: these share a few voices and give way to each
// other. Every other effect carries news the player must hear (a city or site lost, an
// aircraft down, the siren, a crate, an empty launcher, the screens' own sounds) and is
// never dropped.
constexpr const char* kRoutineEffects[] = {
    "explode1.wav", "explode2.wav", "explode3.wav", "explode4.wav",  // an explosion starts
    "shoot1.wav",   "shoot2.wav",   "speed.wav",                     // a player missile leaves
    "jetdrop.wav",  "bombdrop.wav",                                  // an aircraft fires or bombs
};
}  // namespace

platform::EffectPriority EffectPriorityOf(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* routine : kRoutineEffects)
    if (name == routine) return platform::EffectPriority::Routine;
  return platform::EffectPriority::Key;
}

float PanAt(int fieldX) {
  constexpr float kSpread = 0.8f;  // the field's edges: the far speaker 14 dB down
  const float across = std::clamp(static_cast<float>(fieldX) / static_cast<float>(kFieldWidth), 0.0f, 1.0f);
  return kSpread * (2 * across - 1);
}

namespace {
void Play(Game& g, const std::filesystem::path& effect, float pan) {
  const std::string path = g.ws.DataPath(effect);
  if (g.state.Sound == SoundSwitch::Off)
    g.ws.MutedSound(path);
  else
    g.ws.PlaySound(path, EffectPriorityOf(effect), pan);
}
}  // namespace

void PlayEffectAt(Game& g, const std::filesystem::path& effect, int fieldX) { Play(g, effect, PanAt(fieldX)); }

void PlayEffect(Game& g, const std::filesystem::path& effect) { Play(g, effect, 0); }

void MnuSound1_Click(Game& g) {
  auto& item = *g.main.MnuSound1;
  const bool wasOn = item.checked;
  if (wasOn) {
    g.state.Sound = SoundSwitch::Off;
    item.checked = false;
    PlayEffect(g, datafiles::SoundSwitchedOff());  // the switch is already off: never heard
  } else {
    g.state.Sound = SoundSwitch::On;
    item.checked = true;
    PlayEffect(g, datafiles::SoundSwitchedOn());
  }
}

}  // namespace bastiron
