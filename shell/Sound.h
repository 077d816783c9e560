#pragma once
// Sound effects: every effect is a file under "\sound\", played asynchronously;
// while one still plays a new one is dropped. The sound switch mutes them.
#include <string>

namespace bastiron {

class Game;

// Plays "\sound\..." by the game's one convention (honours the sound switch).
void PlayEffect(Game& g, const std::string& relativePath);
// The Sound menu command.
void MnuSound1_Click(Game& g);

}  // namespace bastiron
