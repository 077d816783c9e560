// Sound effects: the path convention, the voices and their priorities, and the sound switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/PlayField.h"
#include "core/Sound.h"
#include "tests/support/TestGame.h"
#include "world/Explosions.h"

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
    PlayEffect(t.game, datafiles::Explosion(i % 4 + 1));
    t.backend.AdvanceClock(10);
  }
  ASSERT_EQ(Log().size(), std::size_t(kRoutine));
  EXPECT_EQ(Log()[0].path, t.ws.ProgramFolder() + "/sound/explode/explode1.wav");
  EXPECT_EQ(Log()[0].path.rfind(t.ws.ProgramFolder(), 0), 0u);
  for (const auto& e : Log()) EXPECT_EQ(e.what, "effect");
  PlayEffect(t.game, datafiles::Shot(1));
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
  const std::filesystem::path routine[] = {datafiles::Explosion(1), datafiles::Explosion(2), datafiles::Explosion(3),
                                           datafiles::Explosion(4), datafiles::Shot(1),      datafiles::Shot(2)};
  static_assert(std::size(routine) == kRoutine);
  for (const auto& r : routine) PlayEffect(t.game, r);
  const std::filesystem::path news[] = {datafiles::StructureExplosion(), datafiles::AircraftDownExplosion(),
                                        datafiles::BomberSiren(),        datafiles::CrateAppears(),
                                        datafiles::EmptyLauncher(1),     datafiles::RedAlert(),
                                        datafiles::BriefingLetter(),     datafiles::TallyFigures(),
                                        datafiles::PanelDown(),          datafiles::PanelUp()};
  static_assert(std::size(news) > platform::VoicePool::kKeyVoices);
  for (const auto& n : news) PlayEffect(t.game, n);
  PlayEffect(t.game, datafiles::BomberFires());
  ASSERT_EQ(Log().size(), kRoutine + std::size(news) + 1);
  for (const auto& e : Log()) EXPECT_EQ(e.what, "effect") << e.path;
  for (std::size_t i = kRoutine; i < kRoutine + std::size(news); ++i) EXPECT_FALSE(Log()[i].cut) << Log()[i].path;
  EXPECT_TRUE(Log()[0].cut);  // the key voices were full, so a routine one gave way
}

// The same effect asked for again at once joins the one that sounds instead of piling up
// (the tally pours its ticks in a tight loop); a moment later it starts on its own.
TEST_F(Sound, TheSameEffectAtOnceJoinsTheOneSounding) {
  for (int i = 0; i < 30; ++i) PlayEffect(t.game, datafiles::TallyFigures());
  ASSERT_EQ(Log().size(), 30u);
  EXPECT_EQ(Log()[0].what, "effect");
  for (std::size_t i = 1; i < Log().size(); ++i) EXPECT_EQ(Log()[i].what, "joined");
  EXPECT_FALSE(Log()[0].cut);
  t.backend.AdvanceClock(platform::VoicePool::kJoinMs);
  PlayEffect(t.game, datafiles::TallyItemCounted());
  PlayEffect(t.game, datafiles::Explosion(1));
  PlayEffect(t.game, datafiles::Explosion(1));
  EXPECT_EQ(Log()[30].what, "effect");
  EXPECT_EQ(Log()[31].what, "effect");
  EXPECT_EQ(Log()[32].what, "joined");
}

// The original feel: one voice, and a new effect is dropped while another plays.
TEST_F(Sound, SingleVoiceDropsWhileAnotherPlays) {
  t.backend.SetSingleVoice(true);
  PlayEffect(t.game, datafiles::Explosion(1));
  PlayEffect(t.game, datafiles::StructureExplosion());
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].what, "effect");
  EXPECT_EQ(Log()[1].what, "dropped");
  t.backend.AdvanceClock(10000);
  PlayEffect(t.game, datafiles::Explosion(2));
  EXPECT_EQ(Log().back().what, "effect");
}

// The battle is heard where it happens on the field, the screens' sounds in the middle; with a
// single voice (the original feel) everything is centred.
TEST_F(Sound, EffectsAreHeardWhereTheyHappen) {
  struct Case {
    int x;
    float pan;
  };
  const Case cases[] = {{0, -0.8f}, {kFieldWidth / 4, -0.4f}, {kFieldWidth, 0.8f}, {-50, -0.8f}, {2000, 0.8f}};
  for (const Case& c : cases) EXPECT_NEAR(PanAt(c.x), c.pan, 0.01f) << c.x;
  Explode(t.game, 40, 200);
  t.backend.AdvanceClock(100);
  Explode(t.game, 900, 200);
  PlayEffect(t.game, datafiles::DialogOpens());
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_LT(Log()[0].pan, -0.6f);
  EXPECT_GT(Log()[1].pan, 0.6f);
  EXPECT_EQ(Log()[2].pan, 0.0f);
  t.backend.SetSingleVoice(true);
  t.backend.AdvanceClock(10000);
  PlayEffectAt(t.game, datafiles::StructureExplosion(), 30);
  EXPECT_EQ(Log().back().what, "effect");
  EXPECT_EQ(Log().back().pan, 0.0f);
}

TEST_F(Sound, PriorityByFileName) {
  using platform::EffectPriority;
  const std::pair<std::filesystem::path, EffectPriority> cases[] = {
      {datafiles::Explosion(3), EffectPriority::Routine},
      {datafiles::FastShot(), EffectPriority::Routine},
      {"/data/sound/Bomber/JetDrop.wav", EffectPriority::Routine},
      {datafiles::AircraftDownExplosion(), EffectPriority::Key},
      {datafiles::EmptyLauncher(2), EffectPriority::Key},
      {datafiles::BomberSiren(), EffectPriority::Key},
      {datafiles::GoingOffline(), EffectPriority::Key},
  };
  for (const auto& [path, priority] : cases) EXPECT_EQ(EffectPriorityOf(path), priority) << path;
}

// The farewell can be let play out: draining waits for the last effect, no longer than asked.
TEST_F(Sound, DrainingLetsTheLastEffectPlayOut) {
  PlayEffect(t.game, datafiles::GoingOffline());
  const auto start = t.ws.GetTickCount();
  t.backend.DrainEffects(5000);
  EXPECT_EQ(t.ws.GetTickCount(), Log()[0].end);
  EXPECT_GT(Log()[0].end, start + 300);
  EXPECT_FALSE(t.backend.EffectPlaying());
  PlayEffect(t.game, datafiles::GoingOffline());
  t.backend.DrainEffects(50);
  EXPECT_EQ(t.ws.GetTickCount(), Log()[1].tick + 50);
}

// Switching off is silent (its own effect comes after the switch) and mutes every effect: each is
// still told to the back end, as muted; switching on plays "sndclose.wav" and effects are heard again.
TEST_F(Sound, TheSoundSwitch) {
  auto& item = *t.main().MnuSound1;
  ASSERT_TRUE(item.checked);
  ASSERT_EQ(t.state().Sound, SoundSwitch::On);

  MnuSound1_Click(t.game);
  EXPECT_FALSE(item.checked);
  EXPECT_EQ(t.state().Sound, SoundSwitch::Off);
  PlayEffect(t.game, datafiles::CrateAppears());
  PlayEffectAt(t.game, datafiles::Shot(1), 100);
  ASSERT_EQ(Log().size(), 3u);
  for (const auto& e : Log()) EXPECT_EQ(e.what, "muted") << e.path;
  EXPECT_EQ(std::filesystem::path(Log()[0].path), std::filesystem::path(t.ws.DataPath(datafiles::SoundSwitchedOff())));
  EXPECT_FALSE(t.backend.EffectPlaying());

  t.backend.ClearSoundLog();
  MnuSound1_Click(t.game);
  EXPECT_TRUE(item.checked);
  EXPECT_EQ(t.state().Sound, SoundSwitch::On);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log().back().what, "effect");
  EXPECT_EQ(std::filesystem::path(Log().back().path),
            std::filesystem::path(t.ws.DataPath(datafiles::SoundSwitchedOn())));
}

}  // namespace
}  // namespace bastiron
