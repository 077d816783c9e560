// First stand-in: music is being written.
#include "shell/Music.h"

namespace bastiron {
void PlayMusic(Game&, const std::string&) {}
void StopMusic(Game&) {}
int MusicStopped(Game&) { return 0; }
void TimerMusic_Timer(Game&) {}
void MnuMusic1_Click(Game&) {}
}  // namespace bastiron
