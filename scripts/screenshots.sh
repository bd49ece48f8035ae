#!/usr/bin/env bash
# Makes the README's pictures: starts Tolvane on a virtual X display (Xvfb),
# grabs the screen with the main window, then opens the equation window and
# its function plot with the mouse (xdotool) and grabs the screen again.
# Writes docs/main-window.png, docs/chart-window.png and, after a whole
# run with the defaults, docs/run.png.  Then, at a scale factor of 2
# (QT_SCALE_FACTOR=2, as on a high-density screen), the main window, the
# equation window and the formula help opened with F1, side by side in
# docs/scale-2.png.  Last, on a wider screen, the four pages of the
# "Generación paso a paso" window during a run of seven individuals:
# docs/step-population.png, docs/step-wheel.png, docs/step-pairs.png and
# docs/step-diversity.png.  Then its page "Esquemas" after a run of x^2
# with 30 individuals of 6 genes, following a short, fit schema and a long
# one: docs/step-schemata.png.  And the main window in English (--lang en):
# docs/main-window-en.png.  Before all of them, tolvane-ga's pictures of the
# README's examples: docs/tolvane-ga-runs.png, docs/tolvane-ga-compare.png
# and docs/compare-choices.png.  Then the operator choices: the window
# "Operadores" (docs/operators-window.png) and three pages of the step
# window with them (docs/choices-population.png, docs/choices-wheel.png,
# docs/choices-pairs.png).  Last, a lesson handed out as a run file: the
# program started on docs/lessons/selection-pressure.tolvane with its note
# (docs/run-file-note.png), and the dialogs that open and save run files
# (docs/run-file-open.png, docs/run-file-save.png).
set -euo pipefail
cd "$(dirname "$0")/.."

# The program to run; scripts/build.sh makes build/tolvane.
program=${TOLVANE_PROGRAM:-build/tolvane}

if [ -z "${TOLVANE_SCREENSHOT_DISPLAY:-}" ]; then
  bash scripts/install-deps.sh --screenshots
  if [ -z "${TOLVANE_PROGRAM:-}" ]; then bash scripts/build.sh; fi
  # tolvane-ga's two pictures, with the README's commands (they need no
  # display).
  ga=$(dirname "$program")/tolvane-ga
  "$ga" --formula 'x*sin(10*pi*x)+1' --min -1 --max 2 --population 30 --length 10 \
    --runs 100 --generations 50 --plot docs/tolvane-ga-runs.png >/dev/null
  "$ga" --compare --mutation 0.001,0.01,0.05 --formula 'x*sin(10*pi*x)+1' \
    --min -1 --max 2 --population 20 --length 10 --generations 50 \
    --runs 100 --seed 1 --plot docs/tolvane-ga-compare.png >/dev/null
  "$ga" --compare --selection roulette,tournament:4 --elitism 0,1 \
    --formula 'x*sin(10*pi*x)+1' --min -1 --max 2 --population 20 --length 10 \
    --generations 50 --runs 100 --seed 1 --plot docs/compare-choices.png >/dev/null
  echo "wrote docs/tolvane-ga-runs.png, docs/tolvane-ga-compare.png and docs/compare-choices.png"
  # The rest inside a virtual display of its own; the scale-2 pictures in
  # a larger one.
  env TOLVANE_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 800x600x24" "$0"
  env TOLVANE_SCREENSHOT_DISPLAY=scale-2 xvfb-run -a -s "-screen 0 1920x1200x24" "$0"
  env TOLVANE_SCREENSHOT_DISPLAY=step xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
  env TOLVANE_SCREENSHOT_DISPLAY=schemata xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
  env TOLVANE_SCREENSHOT_DISPLAY=choices xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
  env TOLVANE_SCREENSHOT_DISPLAY=en xvfb-run -a -s "-screen 0 800x600x24" "$0"
  exec env TOLVANE_SCREENSHOT_DISPLAY=files xvfb-run -a -s "-screen 0 1280x800x24" "$0"
fi

export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p docs
shot=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$shot"' EXIT

if [ "$TOLVANE_SCREENSHOT_DISPLAY" = scale-2 ]; then export QT_SCALE_FACTOR=2; fi
args=()
if [ "$TOLVANE_SCREENSHOT_DISPLAY" = en ]; then args=(--lang en); fi
if [ "$TOLVANE_SCREENSHOT_DISPLAY" = files ]; then args=(docs/lessons/selection-pressure.tolvane); fi
"$program" "${args[@]}" &
pid=$!

source scripts/x11.sh

# Waits for the window with this title; prints "left top width height".
window() {
  x11_window "$1" || { echo "no window '$1' appeared" >&2; return 1; }
}

# Grabs the screen and keeps the rectangle of the named window.
grab() {
  local name=$1 out=$2 x y w h
  read -r x y w h < <(window "$name")
  sleep 0.5  # let the window finish painting
  import -window root "$shot/screen.png"
  convert "$shot/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$out"
  echo "wrote $out (${w}x${h})"
}

# Clicks at a point of a window, in the window's own pixels.
click() {
  local x y w h
  read -r x y w h < <(window "$1")
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
}

if [ "$TOLVANE_SCREENSHOT_DISPLAY" = en ]; then
  # The main window in English, after a first generation.
  click "Simple Genetic Algorithm" 134 353  # "Initialise"
  sleep 1.5
  grab "Simple Genetic Algorithm" docs/main-window-en.png
  exit 0
fi

if [ "$TOLVANE_SCREENSHOT_DISPLAY" = files ]; then
  # The lesson's note beside the main window with the lesson's fields.
  window "Nota de la corrida" >/dev/null
  sleep 0.5
  read -r mx my _ _ < <(window "Algoritmo Genético Simple")
  read -r nx ny nw nh < <(window "Nota de la corrida")
  import -window root "$shot/screen.png"
  convert "$shot/screen.png" -crop "$((nx + nw - mx))x$((ny + nh > 400 ? ny + nh - my : 400 - my))+${mx}+${my}" +repage \
    docs/run-file-note.png
  echo "wrote docs/run-file-note.png"
  # Ctrl+O in the main window: the dialog opens in the lesson's folder.
  click "Algoritmo Genético Simple" 397 94
  xdotool key ctrl+o
  grab "Abrir corrida" docs/run-file-open.png
  xdotool key Escape
  sleep 0.5
  # Ctrl+S, a name typed.
  click "Algoritmo Genético Simple" 397 94
  xdotool key ctrl+s
  window "Guardar corrida" >/dev/null
  xdotool type my-lesson
  grab "Guardar corrida" docs/run-file-save.png
  xdotool key Escape
  exit 0
fi

if [ "$TOLVANE_SCREENSHOT_DISPLAY" = step ]; then
  # Seven individuals (an odd population shows the spare child), "Paso a
  # paso", "Inicializar", "Correr"; then each page of the step window.
  click "Algoritmo Genético Simple" 58 94
  xdotool key ctrl+a type 7
  click "Algoritmo Genético Simple" 285 320  # "Paso a paso"
  window "Generación paso a paso" >/dev/null
  click "Algoritmo Genético Simple" 134 353  # "Inicializar"
  sleep 1
  click "Algoritmo Genético Simple" 221 353  # "Correr"
  sleep 1.2
  click "Generación paso a paso" 420 22      # "Siguiente generación": pauses the run
  for page in population:50 wheel:120 pairs:180 diversity:250; do
    click "Generación paso a paso" "${page#*:}" 72
    grab "Generación paso a paso" "docs/step-${page%%:*}.png"
  done
  exit 0
fi

if [ "$TOLVANE_SCREENSHOT_DISPLAY" = choices ]; then
  # The window "Operadores" set by the keyboard to a tournament of 4, two
  # elites, uniform recombination and Gray coding; a run of 9 individuals;
  # then the wheel's page (the tournaments), the pairs (the mask, the
  # elites, the plain binary) and the population (the elites ringed).
  click "Algoritmo Genético Simple" 58 94
  xdotool key ctrl+a type 9
  xdotool key alt+o
  window "Operadores" >/dev/null
  xdotool search --name "^Operadores$" windowfocus --sync
  xdotool key alt+s Down Down alt+t ctrl+a && xdotool type 4
  xdotool key alt+l ctrl+a && xdotool type 2
  xdotool key alt+r Down Down alt+c Down
  grab "Operadores" docs/operators-window.png
  click "Algoritmo Genético Simple" 285 320  # "Paso a paso"
  window "Generación paso a paso" >/dev/null
  xdotool search --name "Generación paso a paso" windowsize 1040 600 windowmove 540 300
  click "Algoritmo Genético Simple" 134 353  # "Inicializar"
  sleep 1
  click "Algoritmo Genético Simple" 221 353  # "Correr"
  sleep 1.2
  xdotool search --name "Generación paso a paso" windowraise
  click "Generación paso a paso" 420 22      # "Siguiente generación": pauses the run
  for page in population:50 wheel:120 pairs:180; do
    click "Generación paso a paso" "${page#*:}" 72
    grab "Generación paso a paso" "docs/choices-${page%%:*}.png"
  done
  exit 0
fi

if [ "$TOLVANE_SCREENSHOT_DISPLAY" = schemata ]; then
  # x^2 on 0 .. 15 with 30 individuals of 6 genes for 20 generations, the
  # step window made larger, "Inicializar", "Correr" until the run stops;
  # then the page "Esquemas" with a short, fit schema and a long one.
  click "Algoritmo Genético Simple" 58 94    # "Tamaño Población"
  xdotool key ctrl+a type 30
  click "Algoritmo Genético Simple" 160 94   # "Tamaño cadena"
  xdotool key ctrl+a type 6
  click "Algoritmo Genético Simple" 397 94   # "Generaciones"
  xdotool key ctrl+a type 20
  click "Algoritmo Genético Simple" 285 320  # "Paso a paso"
  window "Generación paso a paso" >/dev/null
  xdotool search --name "Generación paso a paso" windowsize 1040 720 windowmove 560 40
  click "Algoritmo Genético Simple" 134 353  # "Inicializar"
  sleep 1
  click "Algoritmo Genético Simple" 221 353  # "Correr"
  sleep 12
  # Above the two evolution windows that "Correr" opened.
  xdotool search --name "Generación paso a paso" windowraise
  click "Generación paso a paso" 322 72      # the page "Esquemas"
  click "Generación paso a paso" 300 106     # its field "Esquema"
  xdotool type '1*****,1****1'
  xdotool key Return
  grab "Generación paso a paso" docs/step-schemata.png
  exit 0
fi

if [ "$TOLVANE_SCREENSHOT_DISPLAY" = scale-2 ]; then
  # Everything twice as large: window coordinates are doubled.
  grab "Algoritmo Genético Simple" "$shot/main.png"
  click "Algoritmo Genético Simple" 94 706    # " Ecuación"
  grab "Ecuacion a Trabajar" "$shot/equation.png"
  xdotool key F1
  grab "Expression Syntax" "$shot/help.png"
  convert "$shot/main.png" \( "$shot/equation.png" "$shot/help.png" -background white -gravity west -append \) \
    -background white -gravity north +append docs/scale-2.png
  echo "wrote docs/scale-2.png"
  exit 0
fi

grab "Algoritmo Genético Simple" docs/main-window.png
click "Algoritmo Genético Simple" 47 353   # " Ecuación"
window "Ecuacion a Trabajar" >/dev/null
click "Ecuacion a Trabajar" 321 121        # "Graficar"
grab "Grafica" docs/chart-window.png

# Back to the main window, then a whole run with the defaults: "Inicializar",
# its one generation, "Correr" and the ten more; the screen then shows the
# main window with the last generation beside the two evolution charts.
xdotool key Escape                         # closes the plot
sleep 0.5
click "Ecuacion a Trabajar" 205 121        # "Regresar"
sleep 0.5
click "Algoritmo Genético Simple" 134 353  # "Inicializar"
sleep 1
click "Algoritmo Genético Simple" 221 353  # "Correr"
window "Evolución  del Fitness" >/dev/null
sleep 7
import -window root docs/run.png
echo "wrote docs/run.png"
