#!/usr/bin/env bash
# own_display.sh COMMAND...: runs COMMAND on a virtual X display of its own, so that no other
# window (another test's, run side by side by CTest) takes its focus. The server picks a free
# display number itself (-displayfd), which stays sound when many start at once, unlike a number
# chosen beforehand. Without Xvfb, COMMAND runs on the display it was given, if any.
set -u
if ! command -v Xvfb >/dev/null; then exec "$@"; fi
fifo=$(mktemp -u)
mkfifo "$fifo"
exec 3<>"$fifo"
rm -f "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
if ! read -r -t 30 number <&3; then
  echo "own_display: Xvfb gave no display number within 30 s" >&2
  exit 1
fi
exec 3>&-
env -u WAYLAND_DISPLAY DISPLAY=":$number" "$@"
