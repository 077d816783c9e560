#pragma once
// The player's fire control: keys, clicks and fingers on the play field choose a launcher
// and fire; missiles fly to their aim points; the cursor and its clip rectangles.
#include <filesystem>
#include <string>

#include "core/Entity.h"

namespace bastiron {

class Game;

void PlayFieldKeyDown(Game& g, int& keyCode, int shift);
void PlayFieldMouseDown(Game& g, int button, int shift, int x, int y);
void PlayFieldTouchDown(Game& g, int finger, int x, int y);  // x, y in field pixels
// The launcher (0 left, 1 middle, 2 right) that a click at x on the play field fires, by the
// field's thirds and the missiles each launcher holds (-1 for a destroyed site). Called only
// while some launcher holds missiles, it always names one that holds some.
int LauncherForClick(int x, int left, int middle, int right);
void FireAt(Game& g);
void LaunchSam(Game& g);
void PlaceSamAtSite(Game& g);
void AimSam(Game& g, int& x, int& targetX, int& y, int& targetY, float& distance);
void SetSamFrame(Game& g, int aimDeg, int slot, Course course);
void MoveSams(Game& g);

// Makes a cursor file the game's arrow cursor: an absolute path as it is, a relative one
// (datafiles::AttackCursor()) from the program folder.
void SetGameCursor(Game& g, const std::filesystem::path& cursor);
void UnclipCursor(Game& g);
void ClipToFiringRange(Game& g);
void PinCursor(Game& g);

}  // namespace bastiron
