// The program's options: what each command line asks for, and what is refused.
#include <gtest/gtest.h>

#include "shell/CommandLine.h"

namespace bastiron {
namespace {

// Each row is parsed by itself and its expected fields are all checked, so a row also shows that
// an option leaves the other settings alone.
TEST(CommandLine, Options) {
  struct Case {
    std::vector<std::string> args;
    bool help, version, headless;
    const char* record;
    const char* replay;
    const char* error;  // a part of the message, "" for none
  };
  // An error does not wipe what was parsed: --version --bogus still sets version, and --record a
  // --replay b keeps both names beside the message. The lists leave out the program's name, so the
  // first item is already an option.
  const Case cases[] = {
      {{}, false, false, false, "", "", ""},
      {{"--help"}, true, false, false, "", "", ""},
      {{"-h"}, true, false, false, "", "", ""},
      {{"--version"}, false, true, false, "", "", ""},
      {{"--record", "a.journal"}, false, false, false, "a.journal", "", ""},
      {{"--record=b"}, false, false, false, "b", "", ""},
      {{"--replay", "c", "--headless"}, false, false, true, "", "c", ""},
      {{"--headless", "--replay=c"}, false, false, true, "", "c", ""},
      {{"--record"}, false, false, false, "", "", "--record needs a file name"},
      {{"--replay="}, false, false, false, "", "", "--replay needs a file name"},
      {{"--headless"}, false, false, true, "", "", "only for --replay"},
      {{"--record", "a", "--replay", "b"}, false, false, false, "a", "b", "cannot be used together"},
      {{"--fullscreen"}, false, false, false, "", "", "unknown option '--fullscreen'"},
      {{"game.journal"}, false, false, false, "", "", "unknown option"},
      {{"--version", "--bogus"}, false, true, false, "", "", "unknown option '--bogus'"},
      {{"--classic-look"}, false, false, false, "", "", ""},
      {{"--classic-look=1"}, false, false, false, "", "", "unknown option '--classic-look=1'"},
  };
  for (const Case& c : cases) {
    const CommandLine cl = ParseCommandLine(c.args);
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(cl.help, c.help) << what;
    EXPECT_EQ(cl.version, c.version) << what;
    EXPECT_EQ(cl.headless, c.headless) << what;
    EXPECT_EQ(cl.record, c.record) << what;
    EXPECT_EQ(cl.replay, c.replay) << what;
    // The table has no column for this flag. It is expected only when --classic-look is the sole
    // argument, so a row combining it with another option would need this condition changed.
    EXPECT_EQ(cl.classicLook, c.args.size() == 1 && c.args[0] == "--classic-look") << what;
    // The first character of "" is its terminating zero, so those rows demand an error that is
    // exactly empty.
    if (*c.error)
      EXPECT_NE(cl.error.find(c.error), std::string::npos) << what << ": " << cl.error;
    else
      EXPECT_EQ(cl.error, "") << what;
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionNamesTheGame) {
  for (const char* option : {"--record FILE", "--replay FILE", "--headless", "--classic-look", "--help", "--version"})
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
  // rfind with start 0 can match only at the front, so 0 means the text begins with this prefix.
  EXPECT_EQ(VersionText().rfind("Bastiron ", 0), 0u);
  EXPECT_GT(VersionText().size(), std::string("Bastiron ").size());
}

}  // namespace
}  // namespace bastiron
