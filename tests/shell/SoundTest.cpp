// Sound effects: the path convention, one effect at a time, and the sound switch.
#include <gtest/gtest.h>

#include <string>

#include "shell/Game.h"
#include "shell/Sound.h"
#include "tests/support/TestGame.h"

namespace bastiron {
namespace {

using testing::TestGame;

class Sound : public ::testing::Test {
 protected:
  const auto& Log() { return t.backend.SoundLog(); }
  TestGame t;
};

// An effect is fetched from the program folder; while it plays a second one is dropped,
// and once it has ended the next one plays.
TEST_F(Sound, OneEffectAtATime) {
  PlayEffect(t.game, "\\sound\\explode\\explode1.wav");
  PlayEffect(t.game, "\\sound\\explode\\explode2.wav");
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].what, "effect");
  EXPECT_EQ(Log()[0].path, t.ws.DataPath("\\sound\\explode\\explode1.wav"));
  EXPECT_EQ(Log()[0].path.rfind(t.ws.ProgramFolder(), 0), 0u);
  EXPECT_EQ(Log()[1].what, "dropped");

  t.backend.AdvanceClock(10000);
  PlayEffect(t.game, "\\sound\\explode\\explode2.wav");
  EXPECT_EQ(Log().back().what, "effect");
}

// Switching off is silent (its own effect is asked for through the muting infix) and
// mutes every effect; switching on plays "sndclose.wav" and effects are heard again.
TEST_F(Sound, TheSoundSwitch) {
  auto& item = *t.main().MnuSound1;
  ASSERT_TRUE(item.checked);
  ASSERT_EQ(t.state().SoundInfix, "");

  MnuSound1_Click(t.game);
  EXPECT_FALSE(item.checked);
  EXPECT_EQ(t.state().SoundInfix, "Trash!@$#");
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].what, "missing");
  EXPECT_NE(Log()[0].path.find("Trash!@$#"), std::string::npos);
  EXPECT_NE(Log()[0].path.find("sndopen.wav"), std::string::npos);

  PlayEffect(t.game, "\\sound\\other\\bonus.wav");
  EXPECT_EQ(Log().back().what, "missing");

  MnuSound1_Click(t.game);
  EXPECT_TRUE(item.checked);
  EXPECT_EQ(t.state().SoundInfix, "");
  EXPECT_EQ(Log().back().what, "effect");
  EXPECT_EQ(Log().back().path, t.ws.DataPath("\\sound\\sndclose.wav"));
}

}  // namespace
}  // namespace bastiron
