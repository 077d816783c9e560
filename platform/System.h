#pragma once
// What the operating system answers differently: where the running program is, where a player's
// own files go, a scratch folder of the run's own. One implementation per system
// (platform/posix/, platform/windows/); the build compiles the one it runs on.
#include <string>
#include <string_view>
#include <vector>

namespace bastiron::platform {

// The running program's own file, as an absolute path; empty when the system does not say.
std::string ExecutablePath();

// Where the player's files go when the program's folder cannot be written, best first:
// $XDG_DATA_HOME/bastiron, then ~/.local/share/bastiron; %APPDATA%\Bastiron on Windows.
std::vector<std::string> PlayerFolderCandidates();

// A new empty folder only this run uses, under the system's temporary folder, its name
// beginning with `prefix`; empty when none can be made.
std::string MakeScratchFolder(std::string_view prefix);

}  // namespace bastiron::platform
