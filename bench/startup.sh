#!/usr/bin/env bash
# Start-up time of the program: from starting the process to its main
# window shown (viewable) on a virtual X display, over several runs.
# Usage: bench/startup.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-5}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 800x600x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
# The display may take a moment to accept clients.
for _ in $(seq 200); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
title="Algoritmo Genético Simple"
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" &
  pid=$!
  until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended before its window showed" >&2; exit 1; fi
    sleep 0.002
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
done | sort -n | awk '{ t[NR] = $1 } END { printf "start-up to the main window shown: median %d ms (min %d, max %d, %d runs)\n", t[int((NR + 1) / 2)], t[1], t[NR], NR }'
