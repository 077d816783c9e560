# Sourced by the end-to-end scripts. wait_main_window waits, 60 s at most, until the game's main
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
