#pragma once
// The controls of the briefing panel and the tally console, the high-score board dialog,
// and the campaign's own state.
#include <array>
#include <string>

#include "platform/Controls.h"

namespace bastiron {

class Game;

// Twips: where the briefing panel waits, left of the screen, before it slides in and after.
inline constexpr int kPanelOut = -9600;
// Twips: the status panel's two places, covering the play field or with only its top edge
// showing along the bottom of the screen.
inline constexpr int kPanelClosed = 1200;
inline constexpr int kPanelOpen = 10440;
// The briefing text's size in points: the design's, and the largest the new look asks for.
inline constexpr double kBriefTextPoints = 8.25;
inline constexpr double kBriefTextPointsNewLook = 9.75;

// The new look's briefing size: the largest from kBriefTextPointsNewLook down to the design's, in
// steps of 0.75 points, at which every mission's briefing fits LblBriefText in the fonts the media
// really has (the shipped Windows fonts run taller than the desktop's).
double BriefTextPointsThatFit(Game& g);

struct CampaignPanel {
  using Control = platform::Control;

  // ---- the briefing panel PicBriefPanel (twips inside the panel) ----
  Control* LblAnyKey = nullptr;      // "PRESS ANY KEY TO CLOSE", shown during a briefing
  Control* LblMissionNum = nullptr;  // "Mission " and the number
  Control* LblBriefText = nullptr;   // the briefing text as it is typed
  // The tally's rows on the same panel.
  Control* LblRemainCity = nullptr;     // "Cities:", unveiled by widening it
  Control* LblRemainMissile = nullptr;  // "Missiles:"
  std::array<Control*, 8> ImRemainCity{};
  std::array<Control*, 30> ImRemainMissile{};
  Control* LblRemainTimes = nullptr;         // "X" of the icon-and-count form
  Control* LblRemainMissileCount = nullptr;  // the missile count of that form
  Control* LblBonusCityMsg = nullptr;        // "+1 Bonus City!"

  // ---- the tally console PicStatusConsole (placed in pixels of the console) ----
  Control* LblTallyBonus = nullptr;     // bonus counter
  Control* LblTallyScore = nullptr;     // score counter
  Control* LblRandomDigits1 = nullptr;  // random digits behind the counters
  Control* LblRandomDigits2 = nullptr;

  // ---- the high-score board dialog ----
  platform::Form FrmScore{"FrmScore"};
  Control* LblCall = nullptr;
  Control* LblScore = nullptr;
  std::array<Control*, 10> LblPlace{};     // place i + 1
  std::array<Control*, 10> TxtCallsign{};  // callsign of place i + 1
  std::array<Control*, 10> TxtScore{};     // score line of place i + 1
  Control* CmdOK = nullptr;

  // ---- state ----
  // The contact address named in the farewell after a completed campaign ("" for none);
  // a packager sets it with the CMake setting BASTIRON_CONTACT_EMAIL.
#ifdef BASTIRON_CONTACT_EMAIL
  std::string FarewellContact = BASTIRON_CONTACT_EMAIL;
#else
  std::string FarewellContact;
#endif
};

// Creates the briefing panel's and the tally console's controls inside the status panel,
// in their idle state (both panels out of view), and the board dialog's controls.
void BuildCampaignControls(Game& g);
// Builds the board dialog FrmScore and connects its events.
void BuildScoreDialog(Game& g);

}  // namespace bastiron
