# Sourced by the end-to-end scripts. start_display WIDTHxHEIGHT starts a virtual X display of the
# caller's own and sets DISPLAY and display_pid (the caller ends it).
#
# Xvfb chooses the display number itself (-displayfd): it takes the first number whose lock it
# can create and reports it once it accepts connections, so two runs side by side, or a lock
# left behind by a killed run, never lead two tests onto one display.
start_display() {
  local size=$1 dir i number
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/number" 2>"$dir/xvfb.log" &
  display_pid=$!
  # A loaded machine may take a while to start a server: 60 s, and the server's own word if it dies.
  for ((i = 0; i < 600; i++)); do
    grep -q '^[0-9]' "$dir/number" 2>/dev/null && break
    if ! kill -0 "$display_pid" 2>/dev/null; then
      echo "e2e: Xvfb ended at start: $(tail -3 "$dir/xvfb.log")" >&2
      rm -rf "$dir"
      return 1
    fi
    sleep 0.1
  done
  number=$(head -n 1 "$dir/number")
  rm -rf "$dir"
  if [ -z "$number" ]; then
    echo "e2e: Xvfb gave no display within 60 s" >&2
    kill "$display_pid" 2>/dev/null
    return 1
  fi
  export DISPLAY=":$number"
}
