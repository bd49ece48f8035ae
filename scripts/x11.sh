# Waiting for the program's windows on an X display, for the scripts that
# drive it there (the end-to-end run, the install check, the screenshots).
# Sourced, not run.
#
#   x11_window NAME [PID]  waits until the window titled NAME is shown and
#                          prints "left top width height"; returns 1 after a
#                          minute without it, 2 as soon as the process PID
#                          (when given) has ended
#   x11_gone NAME          waits until no window titled NAME is shown;
#                          returns 1 after a minute

x11_window() {
  local info
  for _ in $(seq 600); do
    if info=$(xwininfo -name "$1" 2>/dev/null) && grep -q "IsViewable" <<<"$info"; then
      awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
           /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}' <<<"$info"
      return 0
    fi
    if [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null; then return 2; fi
    sleep 0.1
  done
  return 1
}

x11_gone() {
  for _ in $(seq 600); do
    if ! xwininfo -name "$1" 2>/dev/null | grep -q "IsViewable"; then return 0; fi
    sleep 0.1
  done
  return 1
}
