// The program's options. Every option is read here so that a new one joins the others.
#include "shell/CommandLine.h"

#ifndef BASTIRON_VERSION
// Stands in when the build defines no version; VersionText then gives "Bastiron 0".
#define BASTIRON_VERSION "0"
#endif

namespace bastiron {

// Reads the words from left to right and stops at the first error, so that is the one reported.
// Rules between options wait until all words are read, since the options may come in any order.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& arg = args[i];
    // An option that takes a file name: the next word, or "=FILE" in the same word.
    auto fileFor = [&](const std::string& option, std::string& into) {
      // rfind from position 0 tests only the start of the word: "--record=a.txt" leaves "a.txt".
      if (arg.rfind(option + "=", 0) == 0) {
        into = arg.substr(option.size() + 1);
      } else if (i + 1 < args.size()) {
        // Stepping `i` here keeps the main loop from reading the file name as an option. `arg`
        // still refers to the option's own word.
        into = args[++i];
      }
      // Catches "--record=" with nothing behind it, and "--record" as the last word when no file
      // was named before.
      if (into.empty()) cl.error = option + " needs a file name";
    };
    if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--version" || arg == "-v") {
      cl.version = true;
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--single-voice") {
      cl.singleVoice = true;
    } else if (arg == "--classic-look") {
      cl.classicLook = true;
    } else if (arg.rfind("--scale=", 0) == 0) {
      // 8 is the length of "--scale=". An empty mode is refused below, and "--scale" without "="
      // ends as an unknown option.
      cl.scale = arg.substr(8);
      if (cl.scale != "sharp" && cl.scale != "whole" && cl.scale != "smooth")
        cl.error = "--scale takes sharp, whole or smooth";
    } else if (arg == "--record" || arg.rfind("--record=", 0) == 0) {
      fileFor("--record", cl.record);
    } else if (arg == "--replay" || arg.rfind("--replay=", 0) == 0) {
      fileFor("--replay", cl.replay);
    } else {
      cl.error = "unknown option '" + arg + "'";
    }
  }
  // Help and version need no valid combination: "--help --headless" passes without an error.
  if (!cl.error.empty() || cl.help || cl.version) return cl;
  // The clash is tested first, so "--record a --replay b --headless" reports it. "--record a
  // --headless" gets the second message.
  if (!cl.record.empty() && !cl.replay.empty())
    cl.error = "--record and --replay cannot be used together";
  else if (cl.headless && cl.replay.empty())
    cl.error = "--headless is only for --replay";
  return cl;
}

// Written by hand: an option added to ParseCommandLine appears here only when its lines are added
// too.
std::string UsageText() {
  return "Usage: bastiron [OPTION]...\n"
         "Defend eight cities against falling missiles through a 21-mission campaign.\n"
         "\n"
         "  --record FILE        journal everything the game reads (clock, input, random seed)\n"
         "                       into FILE while you play, for an exact replay\n"
         "  --replay FILE        play a journal back in the game's window\n"
         "  --replay FILE --headless\n"
         "                       play a journal back without a window at full speed and print\n"
         "                       the final score, mission and a checksum of the game\n"
         "  --single-voice       one sound effect at a time, as the original game played them\n"
         "  --classic-look       draw the field as the original game did (one-pixel trails, the\n"
         "                       first sprites, no ruins), for this session\n"
         "  --scale=MODE         how the picture is enlarged on a larger screen: sharp (as large\n"
         "                       as fits, crisp pixels; the default), whole (whole multiples only,\n"
         "                       with black bars) or smooth (blended, where a graphics chip draws)\n"
         "  -h, --help           show this help and exit\n"
         "  -v, --version        show the version and exit\n"
         "\n"
         "The player's files (the high-score board, the keys and the new-game settings) are kept\n"
         "in the game's misc folder, or in ~/.local/share/bastiron when that is not writable.\n"
         "A replay never writes them.\n";
}

std::string VersionText() { return std::string("Bastiron ") + BASTIRON_VERSION; }

}  // namespace bastiron
