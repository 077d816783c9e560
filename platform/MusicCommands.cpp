/*
 * Matches a text command by its lower-cased first word and carries it out on the back end; open_
 * remembers whether the last open worked, close clears it, and the other commands are refused
 * while it is false.
 */
#include "platform/MusicCommands.h"

#include "platform/Backend.h"
#include "platform/Strings.h"

namespace bastiron::platform {

std::string MusicCommands::Send(const std::string& command) {
  const std::string cmd = Trim(command);
  const std::string lower = Lower(cmd);
  if (lower.rfind("open ", 0) == 0) {
    // open waveaudio!<path> alias sound: the path may contain blanks.
    std::string rest = cmd.substr(5);
    const auto bang = rest.find('!');
    if (bang != std::string::npos) rest = rest.substr(bang + 1);
    // The last " alias " is taken, so a path holding that word survives: "waveaudio!a alias b.wav
    // alias sound" gives "a alias b.wav".
    const auto alias = Lower(rest).rfind(" alias ");
    if (alias != std::string::npos) rest = rest.substr(0, alias);
    rest = Trim(rest);
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    // A failed open clears open_ even when a track was open before.
    open_ = backend_.OpenMusic(rest);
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
