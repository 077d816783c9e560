#include "shell/Dialogs.h"

#include "shell/Game.h"
#include "shell/Sound.h"
#include "shell/Startup.h"

namespace bastiron {

void ReturnToMain(Game& g) {
  g.ws.SetEnabled(g.main.Main, true);
  if (g.ws.IsLoaded(g.main.Main)) g.ws.Show(g.main.Main);
}

void OpenDialog(Game& g, platform::Form& dialog) {
  PlayEffect(g, "\\sound\\open.wav");
  g.ws.Show(dialog);
  g.ws.SetEnabled(g.main.Main, false);
}

void CloseDialog(Game& g, platform::Form& dialog) {
  if (g.ws.IsLoaded(dialog))
    g.ws.Unload(dialog);
  else
    g.ws.Hide(dialog);
}

void BuildDialogs(Game& g) {
  BuildFrmSplashL(g);
  BuildFrmNew(g);
  BuildFrmConfig(g);
  BuildFrmHelp(g);
  BuildFrmAbout(g);

  // Every dialog gives the main window back when it closes, however it is closed. The
  // high-score board is built by the campaign; its own unload step runs first.
  Dialogs& d = *g.dialogs;
  for (platform::Form* form : {&d.FrmNew, &d.FrmConfig, &d.FrmScore, &d.FrmHelp, &d.FrmAbout}) {
    auto own = form->onUnload;
    form->onUnload = [&g, own](bool& cancel) {
      if (own) own(cancel);
      if (!cancel) ReturnToMain(g);
    };
  }
}

}  // namespace bastiron
