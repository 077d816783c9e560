#pragma once
// The program's command line: what the player asked for, read in one place.
#include <string>
#include <vector>

namespace bastiron {

struct CommandLine {
  bool help = false;         // --help: print the usage and stop
  bool version = false;      // --version: print the version and stop
  std::string record;        // --record FILE: journal the game's inputs into FILE
  std::string replay;        // --replay FILE: play a journal back
  bool headless = false;     // --headless (with --replay): no window, full speed, the result printed
  bool singleVoice = false;  // --single-voice: one sound effect at a time, as the original played them
  std::string scale;         // --scale=sharp|whole|smooth: how the picture is enlarged ("" the default)
  bool classicLook = false;  // --classic-look: the field drawn as the original drew it, for this session
  std::string error;         // what was wrong with the command line ("" when it is fine)
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);  // args without the program name
std::string UsageText();
std::string VersionText();  // "Bastiron 1.0"

}  // namespace bastiron
