// Sound effects. Every effect is fetched from the program folder, then the sound
// switch's infix, then the effect's own path; with sound off the infix names a folder
// that does not exist, so the effect is simply not found and nothing is heard. The
// back end plays effects asynchronously and drops a new one while another still plays.
#include "shell/Sound.h"

#include "shell/Game.h"

namespace bastiron {

namespace {
// The infix that mutes every effect: no folder of that name stands beside the program.
constexpr const char* kMutedInfix = "Trash!@$#";
}  // namespace

void PlayEffect(Game& g, const std::string& relativePath) {
  g.ws.PlaySound(g.ws.DataPath(g.state.SoundInfix + relativePath));
}

void MnuSound1_Click(Game& g) {
  auto& item = *g.main.MnuSound1;
  const bool wasOn = item.checked;
  if (wasOn) {
    g.state.SoundInfix = kMutedInfix;
    item.checked = false;
    PlayEffect(g, "\\sound\\sndopen.wav");  // asked for through the muting infix: never heard
  } else {
    g.state.SoundInfix.clear();
    item.checked = true;
    PlayEffect(g, "\\sound\\sndclose.wav");
  }
}

}  // namespace bastiron
