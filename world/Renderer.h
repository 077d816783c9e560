#pragma once
// Composition of each frame: background, enemy-missile lines, sprites with their
// masks, aim markers, launcher sites and cities, built off screen and shown at once.
// Drawing reads the game's state and changes none of it.
namespace bastiron {

class Game;

void DrawFrame(Game& g);  // the frame as the state stands
void CaptureBackground(Game& g);
// The launchers and cities drawn on the captured field, shown at the next pass of the pump.
void DrawBanks(Game& g);
// Puts the entity tables into their start-of-level state.
void ResetSprites(Game& g);

}  // namespace bastiron
