#pragma once
// The player's fire control: keys, clicks and fingers on the play field choose a launcher
// and fire; missiles fly to their aim points; the cursor and its clip rectangles.
#include <filesystem>
#include <string>

#include "core/Entity.h"
#include "core/PlayField.h"

namespace bastiron {

class Game;

void PlayFieldKeyDown(Game& g, int& keyCode, int shift);
void PlayFieldMouseDown(Game& g, int button, int shift, int x, int y);
void PlayFieldTouchDown(Game& g, int finger, int x, int y);  // x, y in field pixels
// The launcher (0 left, 1 middle, 2 right) that a click at x on the play field fires, by the
// field's thirds and the missiles each launcher holds (-1 for a destroyed site). Called only
// while some launcher holds missiles, it always names one that holds some.
int LauncherForClick(int x, int left, int middle, int right);
// Fires launcher ShotLauncher at `aim` with its weapon.
void FireAt(Game& g, AimPoint aim);
// One missile from launcher ShotLauncher toward `aim`: the slot it flies in, or -1 when every
// slot is in flight (no missile is taken then).
int LaunchSam(Game& g, AimPoint aim);
// Turns the missile of `slot`, placed at its launcher with its target set, toward the target and
// gives it the picture of its angle; returns the distance it has to fly.
float AimSam(Game& g, int slot);
void SetSamFrame(Game& g, int aimDeg, int slot, Course course);
void MoveSams(Game& g);

// Makes a cursor file the game's arrow cursor: an absolute path as it is, a relative one
// (datafiles::AttackCursor()) from the program folder.
void SetGameCursor(Game& g, const std::filesystem::path& cursor);
void UnclipCursor(Game& g);
void ClipToFiringRange(Game& g);
void PinCursor(Game& g);

}  // namespace bastiron
