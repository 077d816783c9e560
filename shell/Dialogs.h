#pragma once
// The shell's dialog windows. Each dialog is built once and lives as long as the game.
#include "shell/platform/Controls.h"

namespace bastiron {

struct Dialogs {
  platform::Form FrmSplashL{"FrmSplashL"};
  platform::Form FrmNew{"FrmNew"};
  platform::Form FrmConfig{"FrmConfig"};
  platform::Form FrmScore{"FrmScore"};
  platform::Form FrmHelp{"FrmHelp"};
  platform::Form FrmAbout{"FrmAbout"};
};

}  // namespace bastiron
