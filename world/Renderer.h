#pragma once
// Composition of each frame: background, enemy-missile lines, sprites with their
// masks, aim markers, launcher sites and cities, built off screen and shown at once.
namespace bastiron {

class Game;

void DrawFrame(Game& g);
void CaptureBackground(Game& g);
void DrawBanks(Game& g);
// Puts the entity tables into their start-of-level state.
void ResetSprites(Game& g);

}  // namespace bastiron
