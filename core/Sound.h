#pragma once
// Sound effects: every effect is a file of the sound folder (named in core/DataFiles.h),
// played asynchronously on a voice its priority chooses. The sound switch mutes them.
#include <filesystem>

#include "platform/Voices.h"

namespace bastiron {

class Game;

// Plays an effect of the data folders, such as datafiles::Shot(1) (honours the sound switch),
// centred between the speakers: the screens' and menus' sounds.
void PlayEffect(Game& g, const std::filesystem::path& effect);
// The same, heard where it happens on the play field: `fieldX` is the field's column (0 at its
// left edge, kFieldWidth at its right).
void PlayEffectAt(Game& g, const std::filesystem::path& effect, int fieldX);
// Where a sound at the field's column `fieldX` stands between the speakers (-1 left to +1
// right): the field's edges well to each side, never wholly on one.
float PanAt(int fieldX);
// Whether an effect (any path ending in its file name) is routine battle noise or news.
platform::EffectPriority EffectPriorityOf(const std::filesystem::path& path);
// The Sound menu command.
void MnuSound1_Click(Game& g);

}  // namespace bastiron
