#include "platform/MusicCommands.h"

#include "platform/Backend.h"
#include "platform/RegularFile.h"
#include "platform/Strings.h"

namespace bastiron::platform {

namespace {
// A download ships its music as Ogg Vorbis (a tenth of the size); the game names its tracks as
// WAVE files. Where a track's WAVE file is missing and one of the same name ending in .ogg is
// there, that one plays; a WAVE file a player puts in its place plays again.
std::string TrackFile(const std::string& path) {
  const std::size_t stem = path.size() >= 4 ? path.size() - 4 : 0;
  if (Lower(path.substr(stem)) != ".wav" || IsRegularFile(path, kSoundFileCap)) return path;
  const std::string ogg = path.substr(0, stem) + ".ogg";
  return IsRegularFile(ogg, kSoundFileCap) ? ogg : path;
}
}  // namespace

std::string MusicCommands::Send(const std::string& command) {
  const std::string cmd = Trim(command);
  const std::string lower = Lower(cmd);
  if (lower.rfind("open ", 0) == 0) {
    // open waveaudio!<path> alias sound: the path may contain blanks.
    std::string rest = cmd.substr(5);
    const auto bang = rest.find('!');
    if (bang != std::string::npos) rest = rest.substr(bang + 1);
    const auto alias = Lower(rest).rfind(" alias ");
    if (alias != std::string::npos) rest = rest.substr(0, alias);
    rest = Trim(rest);
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    open_ = backend_.OpenMusic(TrackFile(rest));
    return open_ ? "" : "error: cannot open";
  }
  // Every other command names the alias: with no track open there is nothing to ask.
  if (!open_) return "error: not open";
  if (lower.rfind("play ", 0) == 0) return backend_.PlayMusic() ? "" : "error: nothing open";
  if (lower.rfind("stop ", 0) == 0) {
    backend_.StopMusic();
    return "";
  }
  if (lower.rfind("close ", 0) == 0) {
    backend_.CloseMusic();
    open_ = false;
    return "";
  }
  if (lower.rfind("status ", 0) == 0 && lower.find(" mode") != std::string::npos)
    return backend_.MusicPlaying() ? "playing" : "stopped";
  return "error: unknown command";
}

}  // namespace bastiron::platform
