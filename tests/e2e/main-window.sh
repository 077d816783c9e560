# Sourced by the end-to-end scripts: the main window, waited for and left.
# wait_main_window waits, 60 s at most, until the game's main
# window is on the screen: its green caption bar across the top, where the splash before it is
# black. Keys pressed before then would go to the splash and be lost on a busy machine.
wait_main_window() {
  local i pixel
  for ((i = 0; i < 120; i++)); do
    pixel=$(import -window root -crop 1x1+512+10 -depth 8 txt:- 2>/dev/null | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p')
    # shellcheck disable=SC2086
    set -- $pixel
    [ $# = 3 ] && (($2 >= 80 && $1 <= 60 && $3 <= 60)) && return 0
    sleep 0.5
  done
  return 1
}

# leave_game PID WINDOW: Ctrl+X as a player presses it, until the game takes it. The game hides its
# window at once when it leaves, so a window still shown 3 s after the key means either that a busy
# machine lost the key or that the game shows something Ctrl+X does not reach: the message boxes
# at the end of a lost game (its title then says " --GAME PAUSED"). The key is pressed again after
# Return (a message box's OK) and Escape (a dialog's Cancel), five times at most. Then the program
# has 60 s to end (the farewell sound plays out). On failure says what it saw and returns 1.
leave_game() {
  local pid=$1 win=$2 try i
  for ((try = 0; try < 5; try++)); do
    if ((try > 0)); then
      echo "e2e: Ctrl+X not taken (title '$(xdotool getwindowname "$win" 2>/dev/null)'): Return, Escape, Ctrl+X again" >&2
      xdotool key Return
      sleep 0.5
      xdotool key Escape
      sleep 0.5
    fi
    xdotool key ctrl+x
    for ((i = 0; i < 30; i++)); do
      kill -0 "$pid" 2>/dev/null || return 0
      xwininfo -id "$win" 2>/dev/null | grep -q IsViewable || break 2
      sleep 0.1
    done
  done
  for ((i = 0; i < 600; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  if xwininfo -id "$win" 2>/dev/null | grep -q IsViewable; then
    echo "the game never took Ctrl+X: its window is still shown, titled '$(xdotool getwindowname "$win" 2>/dev/null)'"
  else
    echo "the game hid its window after Ctrl+X but did not end within 60 s"
  fi
  return 1
}
