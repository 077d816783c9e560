#pragma once
// The commands of the main window's menus. Sound (F4) and Music (F5) are in Sound.h and Music.h.
#include "core/Look.h"
#include "platform/Sequence.h"

namespace bastiron {

class Game;

// Attaches every command to its menu item, and the "popup" sound to the opening of a menu.
void AttachMenus(Game& g);

platform::Sequence<> MnuNew1_Click(Game& g);    // F2: the new-game dialog
platform::Sequence<> MnuClose_Click(Game& g);   // F12: close the game in progress, after a question
platform::Sequence<> MnuScore1_Click(Game& g);  // F3: the high-score board
platform::Sequence<> MnuExit1_Click(
    Game& g);  // Ctrl+X: unloads the main window and ends the program (throws ProgramExit)
platform::Sequence<> MnuConfig1_Click(Game& g);     // Ctrl+C: the control configuration dialog
platform::Sequence<> MnuHelpTopics_Click(Game& g);  // F1: the help dialog
platform::Sequence<> MnuAbout1_Click(Game& g);      // F8: the About dialog
// Colour-blind friendly and Classic look: each switches its choice of look and keeps it.
platform::Sequence<> MnuColourBlind_Click(Game& g);
platform::Sequence<> MnuClassicLook_Click(Game& g);
// Puts a look in force: the field's drawing, the menu's ticks, the colours of the status displays.
void SetLook(Game& g, const Look& look);

}  // namespace bastiron
