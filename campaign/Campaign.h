#pragma once
// The campaign between levels: briefings, the opening and closing of the status
// panel with the countdown, the end of a level and of a game, the tally.
namespace bastiron {

class Game;

void Briefings(Game& g, int& seqMode);
void OpenScreen(Game& g);
void CloseScreen(Game& g);
void CountDown(Game& g);
void EndSeq(Game& g);
void ShowFarewell(Game& g);
// Events of the briefing panel.
void BriefPanelKeyPress(Game& g, int& character);
void BriefPanelLostFocus(Game& g);

}  // namespace bastiron
