#pragma once
// Music: one track at a time from the music folder, rotated by TimerMusic.
#include <filesystem>

namespace bastiron {

class Game;

// Plays a track of the data folders, such as datafiles::VictoryTrack().
void PlayMusic(Game& g, const std::filesystem::path& track);
void StopMusic(Game& g);
// Whether the track open has played to its end.
bool MusicStopped(Game& g);
void TimerMusic_Timer(Game& g);
void MnuMusic1_Click(Game& g);

}  // namespace bastiron
