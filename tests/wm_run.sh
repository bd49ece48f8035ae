#!/usr/bin/env bash
# Runs a command under a real window manager: a virtual X server (Xvfb) of
# the given screen size on a free display of its own, Debian's openbox on
# it, the command with Qt's xcb platform; everything it started is ended
# when the command ends, however it ends.
#
#   tests/wm_run.sh WIDTHxHEIGHT COMMAND [ARGS...]
#
# TOLVANE_WM tells the command which window manager frames its windows.
# Every wait polls for what it waits for, with a limit.
set -euo pipefail

size=${1:?usage: wm_run.sh WIDTHxHEIGHT COMMAND [ARGS...]}
shift
[ "$#" -gt 0 ] || { echo "usage: wm_run.sh WIDTHxHEIGHT COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
wm=
cleanup() {
  for p in $wm $xvfb; do
    if kill -0 "$p" 2>/dev/null; then kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "wm_run: $*" >&2
  for log in "$work"/*.log; do [ -s "$log" ] && sed 's/^/  /' "$log" >&2; done
  exit 1
}

# Xvfb picks a free display number itself and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -auth /dev/null 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 60 display <"$work/display" || fail "Xvfb gave no display"
export DISPLAY=":$display"

# XDG_CONFIG_HOME keeps openbox off the user's own settings.
XDG_CONFIG_HOME="$work" openbox >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is running once it has announced itself on the root
# window.
for _ in $(seq 300); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then break; fi
  kill -0 "$wm" 2>/dev/null || fail "openbox ended"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || fail "openbox did not start"

status=0
QT_QPA_PLATFORM=xcb TOLVANE_WM=openbox "$@" || status=$?
exit "$status"
