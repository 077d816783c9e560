#!/usr/bin/env bash
# The Windows installer under wine, in a Windows of the run's own: installs silently into a
# folder of its choosing, with the Start-menu entry and the uninstaller listed by Windows; the
# installed game starts from there and leaves with Ctrl+X; with the installed folder read-only
# (as Program Files is to a player; a read-only bind mount, as root) the player's files go to
# %APPDATA%\Bastiron, seeded from the shipped ones; the uninstaller removes what was installed,
# silently, and leaves the player's files.
# Usage: installer.sh <Bastiron-setup-x64.exe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$(realpath "$1")
source "$here/wine.sh"
source "$here/../e2e/main-window.sh"

work=$(mktemp -d -p "$(dirname "$setup")" wine-installer.XXXXXX)
mounted=
finish() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  stop_wine
  [ -z "${E2E_KEEP:-}" ] && remove_run_folder "$work"
  true
}
trap finish EXIT
fail() {
  echo "windows installer: FAIL: $*" >&2
  exit 1
}
start=$(date +%s)
export WINEPREFIX=$work/wine

# A Windows program run without a display (the installer, the registry tool); the prefix's
# server ends with it, so that the next one with a display starts afresh.
in_wine() {
  start_wine "$work"
  local status=0
  wine "$@" || status=$?
  stop_wine
  return "$status"
}

# The game installed, then started and left as a player does, on a display of the run's own.
play_installed() {
  bash "$here/../e2e/with-display.sh" 1024x768 bash -c '
    source "$1/wine.sh" && start_wine "$2"
    source "$1/../e2e/main-window.sh"
    wine "C:\\Games\\Bastiron\\bastiron.exe" 2>"$2/stderr.txt" &
    pid=$!
    win=$(timeout 60 xdotool search --sync --onlyvisible --name "Bastiron" 2>/dev/null | head -1)
    [ -n "$win" ] || { echo "no game window appeared: $(tail -3 "$2/stderr.txt")"; exit 1; }
    wait_main_window || { echo "the main window did not follow the splash"; exit 1; }
    why=$(leave_game "$pid" "$win") || { echo "$why"; exit 1; }
    wait "$pid"
    status=$?
    stop_wine
    exit "$status"' play "$here" "$work"
}

in_wine "$setup" /S '/D=C:\Games\Bastiron' || fail "the installer ended with status $?"
folder=$work/wine/drive_c/Games/Bastiron
for f in bastiron.exe SDL2.dll Uninstall.exe graphics/cursor/default.cur music/m1.ogg fonts/DejaVuSans.ttf \
  misc/config.txt licences/sdl2.txt; do
  [ -f "$folder/$f" ] || fail "$f was not installed"
done
link=$(find "$work/wine/drive_c/ProgramData" -name Bastiron.lnk 2>/dev/null | head -1)
[ -n "$link" ] || fail "no Start-menu entry"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Bastiron'
in_wine reg query "$key" /v UninstallString | grep -q 'Uninstall.exe' ||
  fail "Windows does not list the uninstaller"
echo "windows installer: installed into C:\\Games\\Bastiron, Start-menu entry ${link#"$work/wine/drive_c/"}"


why=$(play_installed) || fail "the installed game: $why"
echo "windows installer: the installed game started and left with Ctrl+X"

# A folder the player cannot write: the player's files go to their own folder.
appdata=$(find "$work/wine/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Roaming' | head -1)
shipped=$(md5sum <"$folder/misc/config.txt")
if [ "$(id -u)" = 0 ] && mount --bind "$folder" "$folder" 2>/dev/null; then
  mounted=$folder
  mount -o remount,bind,ro "$folder" || fail "cannot make the installed folder read-only"
  why=$(play_installed) || fail "the installed game in a read-only folder: $why"
  [ -f "$appdata/Bastiron/misc/config.txt" ] || fail "no config.txt in %APPDATA%\\Bastiron"
  [ "$(md5sum <"$appdata/Bastiron/misc/config.txt")" = "$shipped" ] || fail "the player's copy is not the shipped one"
  umount "$folder"
  mounted=
  echo "windows installer: with the folder read-only the player's files went to %APPDATA%\\Bastiron"
else
  echo "windows installer: not root: the read-only folder is left out"
fi

start_wine "$work"
wine 'C:\Games\Bastiron\Uninstall.exe' /S || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself in the temporary folder.
for ((i = 0; i < 600; i++)); do
  [ -e "$folder" ] || break
  sleep 0.1
done
[ ! -e "$folder" ] || fail "the installed folder is still there: $(cd "$folder" && find . | head -5 | tr '\n' ' ')"
stop_wine
[ ! -e "$link" ] || fail "the Start-menu entry is still there"
if in_wine reg query "$key" >/dev/null 2>&1; then fail "Windows still lists the game"; fi
if [ -n "$appdata" ] && [ -d "$appdata/Bastiron" ]; then
  [ -f "$appdata/Bastiron/misc/config.txt" ] || fail "the uninstaller took the player's files"
fi
echo "windows installer: passed in $(($(date +%s) - start)) s (uninstalled silently, the player's files kept)"
