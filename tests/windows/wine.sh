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
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true  # (none may be running)
    wineserver -w 2>/dev/null || true  # until its programs are gone, so nothing writes into the prefix any more
  fi
  true
}

# remove_run_folder FOLDER: a run's scratch folder taken away at its end. A wine program that
# outlives its server can still write into it for a moment, so a first removal may meet new
# files: it tries again for a few seconds, and a folder that will not go is said, not failed on
# (the run's result is already decided).
remove_run_folder() {
  local i
  for ((i = 0; i < 20; i++)); do
    rm -rf "$1" 2>/dev/null && return 0
    sleep 0.25
  done
  echo "note: could not remove $1" >&2
}

# The Windows path of a file under the prefix's drive C:, or under Z: (the whole Unix tree).
unix_of() { winepath -u "$1" 2>/dev/null; }
