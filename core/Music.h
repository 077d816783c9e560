#pragma once
// Music: one track at a time from "\music\", rotated by TimerMusic.
#include <string>

namespace bastiron {

class Game;

void PlayMusic(Game& g, const std::string& name);
void StopMusic(Game& g);
// Whether the track open has played to its end.
bool MusicStopped(Game& g);
void TimerMusic_Timer(Game& g);
void MnuMusic1_Click(Game& g);

}  // namespace bastiron
