# Sourced by the end-to-end scripts. make_game PROGRAM DATA makes $work: a copy of the program in
# a scratch folder with the build's data beside it, the keys and board of a fresh game, and last
# time's choices: "Bring it on!" (no question to answer) and the skip checked. What a played game
# left in the build's misc/ (the player's files, the lock, temporaries) stays out.
make_game() {
  local program=$1 data=$2 folder
  work=$(mktemp -d)
  cp "$program" "$work/bastiron"
  for folder in graphics sound music; do ln -s "$data/$folder" "$work/$folder"; done
  mkdir "$work/misc"
  find "$data/misc" -maxdepth 1 -type f ! -iname config.txt ! -iname settings.txt ! -name '.*' \
    -exec cp {} "$work/misc/" \;
  {
    printf 'DO NOT MODIFY THIS FILE\r\nA\r\nS\r\nD\r\nkm\r\n'
    for i in 1 2 3 4 5 6 7 8 9 10; do printf 'Corvane\r\n'; done
    for score in 10000 9000 8000 7000 6000 5000 4000 3000 2000 1000; do printf '%s\r\n' "$score"; done
  } >"$work/misc/config.txt"
  printf 'Tester\r\n2\r\n1\r\n' >"$work/misc/settings.txt"
}
