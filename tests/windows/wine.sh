# Sourced by the Windows program's test scripts. start_wine FOLDER gives the run a Windows of its
# own in FOLDER/wine (WINEPREFIX) and starts its server, kept up for the run's many short
# programs; stop_wine ends that server (only this prefix's). Wine's background services would
# otherwise hold the first program's output pipes open: a first `cmd /c exit` starts them.
start_wine() {
  export WINEPREFIX=$1/wine
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer dialogs
  mkdir -p "$WINEPREFIX"
  wineserver -p 2>/dev/null || true  # or one already serves the prefix
  wine cmd /c exit >/dev/null 2>&1 || true
}

stop_wine() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  true
}

# The Windows path of a file under the prefix's drive C:, or under Z: (the whole Unix tree).
unix_of() { winepath -u "$1" 2>/dev/null; }
