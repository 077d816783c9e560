#pragma once
// The rules of a frame that come with its picture: what is on the field is counted before the
// frame is drawn, and once the player has seen it the animations step on, the aircraft and the
// crates age and the wrecks drift.
namespace bastiron {

struct GameState;

// The enemy missiles in the air (IcbmCount), whether anything moves or burns (AnyActive) and
// the crate on the field (CrateType: the last active one), as the spawners, the splits and the
// level's end read them until the next frame.
void CountTheField(GameState& s);

// After the frame is shown: each animation steps on past the picture just drawn (and ends after
// its last one, a bomb's tumbling excepted), the first aircraft and every crate age a frame, the
// wrecks drift on.
void AgeEntities(GameState& s);

}  // namespace bastiron
