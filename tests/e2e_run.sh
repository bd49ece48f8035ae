#!/usr/bin/env bash
# End to end: the real program on a virtual X server (Xvfb, Qt's xcb
# platform), driven with the mouse and keyboard (xdotool): "Inicializar",
# its first generation on the real timer, "Correr", the About box opened
# and closed while the run ticks, the end of the run (generation 11, as
# the step-by-step window's generation field tells, and no tick after
# it), "Salir".  The program must end by itself with exit code 0.
#
# What proves the ticks ran: only a tick writes the result columns, and
# the script reads them as a user would copy them (click, Ctrl+A, Ctrl+C)
# from the clipboard (xclip).
#
#   tests/e2e_run.sh PROGRAM
#
# No step depends on how fast the machine is: every wait polls for what it
# waits for, with a generous limit.
set -euo pipefail

program=$(realpath "${1:?usage: e2e_run.sh PROGRAM}")

if [ -z "${TOLVANE_E2E_DISPLAY:-}" ]; then
  # The rest inside a virtual display of its own.
  # A bound on the whole run, whatever hangs.
  exec timeout --kill-after=10 300 env TOLVANE_E2E_DISPLAY=1 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
main="Algoritmo Genético Simple"
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*" >&2
  exit 1
}

step() { echo "e2e: $*"; }

alive() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended by itself ($*)"
}

source "$(dirname "$0")/../scripts/x11.sh"

# Waits until the window with this title is shown; prints "left top".
window() {
  local x y w h
  read -r x y w h < <(x11_window "$1") || fail "no window '$1' appeared"
  [ -n "${x:-}" ] || fail "no window '$1' appeared"
  echo "$x $y"
}

# Waits until no window with this title is shown.
gone() {
  x11_gone "$1" || fail "window '$1' did not close"
}

# Clicks at a point of a window, in the window's own pixels.
click() {
  local x y
  read -r x y < <(window "$1")
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
}

# The text of a text column of the main window, copied as a user does.
column() {
  click "$main" "$1" "$2"
  sleep 0.2
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}

# Waits until a text column holds a line matching the pattern.
wait_column() {
  local text
  for _ in $(seq 120); do
    alive "waiting for the column at $1,$2"
    text=$(column "$1" "$2")
    if grep -qE "$3" <<<"$text"; then
      printf '%s\n' "$text"
      return 0
    fi
    sleep 0.5
  done
  fail "the column at $1,$2 never showed /$3/; it shows: $text"
}

# Points of the main window (443 x 378): its buttons along the bottom edge
# and two of its columns.
ecuacion_button=(47 353)
inicializar_button=(134 353)
correr_button=(221 353)
salir_button=(308 353)
acerca_button=(395 353)
cromosomas_column=(53 237)
estadistica_column=(353 200)
paso_a_paso_box=(285 320)
# The generation field of the step-by-step window.
generacion_field=(185 22)

"$program" >"$work/out" 2>&1 &
pid=$!
window "$main" >/dev/null
step "the main window is shown"

# The step-by-step window, which tells the generation shown.
click "$main" "${paso_a_paso_box[@]}"
window "Generación paso a paso" >/dev/null
step "Paso a paso: the step-by-step window is shown"

# The generation the step-by-step window shows, copied as a user does.
# Waits until the fitness chart has been drawn anew twice, so at least two
# ticks happened; fails after ten seconds without them.  Nothing of the
# windows can be read by input while a modal window is open, but the
# chart's picture can.
two_ticks() {
  local chart before now changes=0
  chart=$(xwininfo -name "Evolución  del Fitness" | awk '/Window id:/ {print $4}')
  before=$(xwd -silent -id "$chart" | md5sum)
  for _ in $(seq 100); do
    sleep 0.1
    now=$(xwd -silent -id "$chart" | md5sum)
    if [ "$now" != "$before" ]; then
      changes=$((changes + 1))
      before=$now
      [ "$changes" -ge 2 ] && return 0
    fi
  done
  fail "the run did not go on $1"
}

generation() {
  click "Generación paso a paso" "${generacion_field[@]}"
  sleep 0.2
  xdotool key ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}

# Before any run the columns are empty.
[ -z "$(column "${cromosomas_column[@]}")" ] || fail "the chromosome column is not empty at start"

click "$main" "${inicializar_button[@]}"
step "Inicializar"
# The first generation comes with the first tick of the timer, 500 ms
# later: six chromosomes of four genes.
genes=$(wait_column "${cromosomas_column[@]}" '^[01]{4}$')
[ "$(grep -cE '^[01]{4}$' <<<"$genes")" -eq 6 ] || fail "not six chromosomes: $genes"
wait_column "${estadistica_column[@]}" '^Suma Fitness = [0-9]+\.[0-9]{4}$' >/dev/null
step "the first generation is shown"

# "Correr": the chart windows come up and the run ticks every 500 ms.
click "$main" "${correr_button[@]}"
window "Evolución  del Fitness" >/dev/null
step "Correr: the run is under way"

# A modal window while the run ticks: the About box, closed with its OK
# key after a few ticks' time.
click "$main" "${acerca_button[@]}"
window "Acerca De" >/dev/null
step "the About box is open"
two_ticks "with the About box open"
alive "with the About box open"
xdotool key Return
gone "Acerca De"
step "the About box is closed"

# The equation window too, closed with Escape.
click "$main" "${ecuacion_button[@]}"
window "Ecuacion a Trabajar" >/dev/null
two_ticks "with the equation window open"
xdotool key Escape
gone "Ecuacion a Trabajar"
step "the equation window was opened and closed"

# The run ends by itself with generation 11 (ten generations after the
# first), and no tick follows it.
shown=
for _ in $(seq 120); do
  alive "waiting for the last generation"
  shown=$(generation)
  [ "$shown" = 11 ] && break
  sleep 0.5
done
[ "$shown" = 11 ] || fail "the run never reached generation 11; the step window shows '$shown'"
sleep 1.5  # three ticks' time
[ "$(generation)" = 11 ] || fail "the run went on past generation 11"
step "the run ended with generation 11"
# The program still answers: the statistics column reads back whole.
stats=$(wait_column "${estadistica_column[@]}" '^Suma Fitness = ')
for line in "Máximo = " "Promedio = " "Mínimo = " "Suma Fitness = "; do
  grep -q "^$line[0-9]" <<<"$stats" || fail "no line '$line' in the statistics: $stats"
done
step "the statistics of the last generation are shown"

click "$main" "${salir_button[@]}"
step "Salir"
status=0
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end within a minute of Salir"
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { cat "$work/out" >&2; fail "exit code $status"; }
step "the program ended with exit code 0"
