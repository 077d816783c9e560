#pragma once
// The commands of the main window's menus. Sound (F4) and Music (F5) are in Sound.h and Music.h.
namespace bastiron {

class Game;

// Attaches every command to its menu item, and the "popup" sound to the opening of a menu.
void AttachMenus(Game& g);

void MnuNew1_Click(Game& g);        // F2: the new-game dialog
void MnuClose_Click(Game& g);       // F12: close the game in progress, after a question
void MnuScore1_Click(Game& g);      // F3: the high-score board
void MnuExit1_Click(Game& g);       // Ctrl+X: unloads the main window and ends the program (throws ProgramExit)
void MnuConfig1_Click(Game& g);     // Ctrl+C: the control configuration dialog
void MnuHelpTopics_Click(Game& g);  // F1: the help dialog
void MnuAbout1_Click(Game& g);      // F8: the About dialog

}  // namespace bastiron
