#pragma once
// Sound effects: every effect is a file of the sound folder (named in core/DataFiles.h),
// played asynchronously on a voice its priority chooses. The sound switch mutes them.
#include <filesystem>

#include "platform/Voices.h"

namespace bastiron {

class Game;

// Plays an effect of the data folders, such as datafiles::Shot(1) (honours the sound switch).
void PlayEffect(Game& g, const std::filesystem::path& effect);
// Whether an effect (any path ending in its file name) is routine battle noise or news.
platform::EffectPriority EffectPriorityOf(const std::filesystem::path& path);
// The Sound menu command.
void MnuSound1_Click(Game& g);

}  // namespace bastiron
