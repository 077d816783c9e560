#pragma once
// The shell's dialog windows. Each dialog is built once and lives as long as the game.
#include "shell/platform/Controls.h"

namespace bastiron {

class Game;

struct Dialogs {
  platform::Form FrmSplashL{"FrmSplashL"};
  platform::Form FrmNew{"FrmNew"};
  platform::Form FrmConfig{"FrmConfig"};
  platform::Form FrmScore{"FrmScore"};
  platform::Form FrmHelp{"FrmHelp"};
  platform::Form FrmAbout{"FrmAbout"};
};

}  // namespace bastiron

namespace bastiron {
// Builds every dialog's controls and connects their events.
void BuildDialogs(Game& g);
}  // namespace bastiron
