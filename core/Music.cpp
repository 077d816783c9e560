// Music: one wave track at a time on the media-control device, always under the
// alias "sound". TimerMusic polls the device four times a second and starts the next
// track when the last one has ended: a random title track while no game is in
// progress, the current mission's track during a game.
#include "core/Music.h"

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"

namespace bastiron {

namespace {

// A reply of the device that reports a failed request (no track open, unknown command).
bool Failed(const std::string& reply) { return reply.rfind("error", 0) == 0; }

std::filesystem::path TitleTrack(Game& g) {
  g.random.Randomize(g.ws.GetTickCount());
  return datafiles::TitleTrack(Int(g.random.Next() * 4.0 + 1));
}

std::filesystem::path MissionTrack(const Game& g) { return datafiles::MissionTrack(g.state.LevelNum + 1); }

}  // namespace

void PlayMusic(Game& g, const std::filesystem::path& track) {
  StopMusic(g);
  // The path is quoted so that a program folder with blanks in its name still opens.
  const std::string path = g.ws.DataPath(track);
  g.musicDevice.Send("open waveaudio!\"" + path + "\" alias sound");
  g.musicDevice.Send("play sound");
}

void StopMusic(Game& g) {
  g.musicDevice.Send("stop sound");
  g.musicDevice.Send("close sound");
}

bool MusicStopped(Game& g) {
  const std::string reply = g.musicDevice.Send("status sound mode");
  if (Failed(reply)) return false;  // no track open: nothing has ended
  // The reply buffer holds eight characters.
  if (!reply.empty()) g.state.MusicStatus = reply.substr(0, 8);
  return g.state.MusicStatus.find("stopped") != std::string::npos;
}

void TimerMusic_Timer(Game& g) {
  if (!MusicStopped(g)) return;
  if (g.state.GamePlay == PlayState::None)
    PlayMusic(g, TitleTrack(g));
  else
    PlayMusic(g, MissionTrack(g));
}

void MnuMusic1_Click(Game& g) {
  auto& item = *g.main.MnuMusic1;
  if (item.checked) {
    item.checked = false;
    StopMusic(g);
  } else {
    item.checked = true;
    if (g.state.GamePlay == PlayState::None)
      PlayMusic(g, TitleTrack(g));
    else
      PlayMusic(g, MissionTrack(g));
  }
}

}  // namespace bastiron
