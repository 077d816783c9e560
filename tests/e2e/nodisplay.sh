#!/usr/bin/env bash
# Without any desktop the game must end at once with a message on standard error and a
# status other than 0.
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY "$1" 2>"$err"
status=$?
cat "$err"
[ "$status" != 0 ] && [ "$status" != 124 ] || { echo "nodisplay: FAIL: status $status" >&2; exit 1; }
grep -q "bastiron: .*display" "$err" || { echo "nodisplay: FAIL: no message on standard error" >&2; exit 1; }
echo "nodisplay: status $status"
