#include "shell/Dialogs.h"

#include "campaign/CampaignPanel.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Sound.h"

namespace bastiron {

void ReturnToMain(Game& g, const platform::Form& closing) {
  g.LockMain(false);
  if (!g.ws.IsLoaded(g.main.Main)) return;
  g.ws.Show(g.main.Main);
  // A dialog still open beside the one that closes stays in front of the main window: the
  // board after a won campaign stays in view when the farewell's About dialog is closed.
  Dialogs& d = *g.dialogs;
  for (platform::Form* other : {&d.FrmNew, &d.FrmConfig, &g.campaign->FrmScore, &d.FrmHelp, &d.FrmAbout})
    if (other != &closing && g.ws.IsLoaded(*other) && other->visible) g.ws.Show(*other);
}

platform::Sequence<> OpenDialog(Game& g, platform::Form& dialog) {
  PlayEffect(g, datafiles::DialogOpens());
  co_await g.ws.Showing(dialog);  // a question its load asks comes before the dialog shows
  g.LockMain(true);
}

void CloseDialog(Game& g, platform::Form& dialog) {
  if (g.ws.IsLoaded(dialog))
    g.ws.Unload(dialog);
  else
    g.ws.Hide(dialog);
}

}  // namespace bastiron
