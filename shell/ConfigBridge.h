#pragma once
// The shell's two uses of the configuration file: the start-up read of the keys and the
// control mode, and the control dialog's rewrite. The file itself is handled in ConfigFile.
#include "shell/Game.h"

#if __has_include("shell/ConfigFile.h")
#include "shell/ConfigFile.h"
#define BASTIRON_CONFIG_FILE 1
#endif

namespace bastiron::configbridge {

// Keys and control mode from the file (a damaged file is reported, replaced and read again).
inline void ReadAtStartUp(Game& g) {
#ifdef BASTIRON_CONFIG_FILE
  ReadStartupConfig(g);
#else
  g.state.KeyLm = "A";
  g.state.KeyMm = "S";
  g.state.KeyRm = "D";
  g.state.Controlmode = "km";
#endif
}

// The control dialog's rewrite with the keys and mode in force; false when it failed.
inline bool RewriteForDialog(Game& g) {
#ifdef BASTIRON_CONFIG_FILE
  return RewriteKeys(g);
#else
  (void)g;
  return true;
#endif
}

inline void ResetFile(Game& g) {
#ifdef BASTIRON_CONFIG_FILE
  ResetConfigFile(g);
#else
  (void)g;
#endif
}

}  // namespace bastiron::configbridge
