#pragma once
// The music's text commands, as a media-control device takes them: "open waveaudio!<path>
// alias sound", "play sound", "stop sound", "close sound" and "status sound mode" (answers
// "playing" or "stopped"). Each is carried out on the back end's one music track; a command
// the device cannot carry out answers a text starting with "error".
#include <string>

namespace bastiron::platform {

class Backend;

class MusicCommands {
 public:
  explicit MusicCommands(Backend& backend) : backend_(backend) {}
  // Carries out one command and answers as the device does ("" for done).
  std::string Send(const std::string& command);
  bool TrackOpen() const { return open_; }

 private:
  Backend& backend_;
  bool open_ = false;  // a track is open under the alias "sound"
};

}  // namespace bastiron::platform
