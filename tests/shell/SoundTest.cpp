// Sound effects: the path convention, the voices and their priorities, and the sound switch.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "core/Game.h"
#include "core/Sound.h"
#include "tests/support/TestGame.h"

namespace bastiron {
namespace {

using testing::TestGame;

class Sound : public ::testing::Test {
 protected:
  const auto& Log() { return t.backend.SoundLog(); }
  TestGame t;
};

// An effect is fetched from the program folder. Routine battle noise shares a few voices:
// several sound at once, and one more takes over the voice that started first.
TEST_F(Sound, RoutineEffectsShareTheirVoices) {
  constexpr int kRoutine = platform::VoicePool::kRoutineVoices;
  for (int i = 0; i < kRoutine; ++i) {
    PlayEffect(t.game, "\\sound\\explode\\explode" + std::to_string(i % 4 + 1) + ".wav");
    t.backend.AdvanceClock(10);
  }
  ASSERT_EQ(Log().size(), std::size_t(kRoutine));
  EXPECT_EQ(Log()[0].path, t.ws.DataPath("\\sound\\explode\\explode1.wav"));
  EXPECT_EQ(Log()[0].path.rfind(t.ws.ProgramFolder(), 0), 0u);
  for (const auto& e : Log()) EXPECT_EQ(e.what, "effect");
  PlayEffect(t.game, "\\sound\\firing\\shoot1.wav");
  const auto& last = Log()[kRoutine];
  EXPECT_EQ(last.what, "effect");
  EXPECT_EQ(last.voice, Log()[0].voice);  // the oldest gave way
  EXPECT_TRUE(Log()[0].cut);
  EXPECT_EQ(Log()[0].end, last.tick);
  for (int i = 1; i < kRoutine; ++i) EXPECT_FALSE(Log()[i].cut);
}

// News is never dropped: with every voice busy, a city lost, an aircraft down, the siren
// and the screens' sounds still start, taking routine voices, never each other's.
TEST_F(Sound, KeyEffectsAreNeverDropped) {
  constexpr int kRoutine = platform::VoicePool::kRoutineVoices;
  const char* routine[] = {"explode\\explode1.wav", "explode\\explode2.wav", "explode\\explode3.wav",
                           "explode\\explode4.wav", "firing\\shoot1.wav",    "firing\\shoot2.wav"};
  static_assert(std::size(routine) == kRoutine);
  for (const char* r : routine) PlayEffect(t.game, std::string("\\sound\\") + r);
  const char* news[] = {"explode\\explodestructure.wav",
                        "explode\\explodespecial.wav",
                        "Bomber\\siren.wav",
                        "other\\bonus.wav",
                        "firing\\empty1.wav",
                        "warning.wav",
                        "other\\letters.wav",
                        "other\\score.wav",
                        "restoredown.wav",
                        "restoreup.wav"};
  static_assert(std::size(news) > platform::VoicePool::kKeyVoices);
  for (const char* n : news) PlayEffect(t.game, std::string("\\sound\\") + n);
  PlayEffect(t.game, "\\sound\\Bomber\\jetdrop.wav");
  ASSERT_EQ(Log().size(), kRoutine + std::size(news) + 1);
  for (const auto& e : Log()) EXPECT_EQ(e.what, "effect") << e.path;
  for (std::size_t i = kRoutine; i < kRoutine + std::size(news); ++i) EXPECT_FALSE(Log()[i].cut) << Log()[i].path;
  EXPECT_TRUE(Log()[0].cut);  // the key voices were full, so a routine one gave way
}

// The same effect asked for again at once joins the one that sounds instead of piling up
// (the tally pours its ticks in a tight loop); a moment later it starts on its own.
TEST_F(Sound, TheSameEffectAtOnceJoinsTheOneSounding) {
  for (int i = 0; i < 30; ++i) PlayEffect(t.game, "\\sound\\other\\score.wav");
  ASSERT_EQ(Log().size(), 30u);
  EXPECT_EQ(Log()[0].what, "effect");
  for (std::size_t i = 1; i < Log().size(); ++i) EXPECT_EQ(Log()[i].what, "joined");
  EXPECT_FALSE(Log()[0].cut);
  t.backend.AdvanceClock(platform::VoicePool::kJoinMs);
  PlayEffect(t.game, "\\sound\\other\\over.wav");
  PlayEffect(t.game, "\\sound\\explode\\explode1.wav");
  PlayEffect(t.game, "\\sound\\explode\\explode1.wav");
  EXPECT_EQ(Log()[30].what, "effect");
  EXPECT_EQ(Log()[31].what, "effect");
  EXPECT_EQ(Log()[32].what, "joined");
}

// The original feel: one voice, and a new effect is dropped while another plays.
TEST_F(Sound, SingleVoiceDropsWhileAnotherPlays) {
  t.backend.SetSingleVoice(true);
  PlayEffect(t.game, "\\sound\\explode\\explode1.wav");
  PlayEffect(t.game, "\\sound\\explode\\explodestructure.wav");
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].what, "effect");
  EXPECT_EQ(Log()[1].what, "dropped");
  t.backend.AdvanceClock(10000);
  PlayEffect(t.game, "\\sound\\explode\\explode2.wav");
  EXPECT_EQ(Log().back().what, "effect");
}

TEST_F(Sound, PriorityByFileName) {
  using platform::EffectPriority;
  const std::pair<const char*, EffectPriority> cases[] = {
      {"\\sound\\explode\\explode3.wav", EffectPriority::Routine},
      {"\\sound\\firing\\speed.wav", EffectPriority::Routine},
      {"/data/sound/Bomber/JetDrop.wav", EffectPriority::Routine},
      {"\\sound\\explode\\explodespecial.wav", EffectPriority::Key},
      {"\\sound\\firing\\empty2.wav", EffectPriority::Key},
      {"\\sound\\Bomber\\siren.wav", EffectPriority::Key},
      {"\\sound\\offline.wav", EffectPriority::Key},
  };
  for (const auto& [path, priority] : cases) EXPECT_EQ(EffectPriorityOf(path), priority) << path;
}

// The farewell can be let play out: draining waits for the last effect, no longer than asked.
TEST_F(Sound, DrainingLetsTheLastEffectPlayOut) {
  PlayEffect(t.game, "\\sound\\offline.wav");
  const auto start = t.ws.GetTickCount();
  t.backend.DrainEffects(5000);
  EXPECT_EQ(t.ws.GetTickCount(), Log()[0].end);
  EXPECT_GT(Log()[0].end, start + 300);
  EXPECT_FALSE(t.backend.EffectPlaying());
  PlayEffect(t.game, "\\sound\\offline.wav");
  t.backend.DrainEffects(50);
  EXPECT_EQ(t.ws.GetTickCount(), Log()[1].tick + 50);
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
