#pragma once
// Sound effects: every effect is a file under "\sound\", played asynchronously on a
// voice its priority chooses. The sound switch mutes them.
#include <string>

#include "platform/Voices.h"

namespace bastiron {

class Game;

// Plays "\sound\..." by the game's one convention (honours the sound switch).
void PlayEffect(Game& g, const std::string& relativePath);
// Whether an effect (any path ending in its file name) is routine battle noise or news.
platform::EffectPriority EffectPriorityOf(const std::string& path);
// The Sound menu command.
void MnuSound1_Click(Game& g);

}  // namespace bastiron
