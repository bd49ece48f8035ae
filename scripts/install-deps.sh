#!/usr/bin/env bash
# Installs what Tolvane needs from Debian's packages.  Does nothing when
# everything is already there.  As root it runs apt-get itself; otherwise
# through sudo (a root-only machine without sudo needs none).
#
#   install-deps.sh            what building and running the program needs
#   install-deps.sh --test     the above and what the tests, the fuzzer, the
#                              benchmarks and the package checks need
#   install-deps.sh --screenshots   the test set and the screen grabber
#   install-deps.sh --web      the above's first set and the browser
#                              edition's: emscripten, node (and npm where
#                              the machine's node has none)
set -euo pipefail

# Building and running the program; GoogleTest too, as build/ is configured
# with its tests for every script (scripts/configure.sh).
packages=(
  cmake ninja-build g++ pkg-config libgtest-dev nlohmann-json3-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  fonts-dejavu-core fonts-liberation2
)
# Everything else: tests, fuzzing, benchmarks, the virtual display of the
# end-to-end run, and the checks of the installed files and the package.
test_packages=(
  xvfb xauth x11-utils x11-apps xdotool xclip openbox
  libbenchmark-dev libmuparser-dev libga-dev
  clang libclang-rt-14-dev clang-format-14
  locales
  desktop-file-utils appstream shared-mime-info dpkg-dev file man-db
  python3-jsonschema
)
case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  --screenshots) packages+=("${test_packages[@]}" imagemagick) ;;
  # emscripten's JavaScript optimiser wants Debian's acorn (node-acorn).
  # A node that carries its own npm conflicts with Debian's npm package:
  # npm only where there is none.
  --web)
    packages+=(emscripten node-acorn)
    if ! command -v node >/dev/null 2>&1; then packages+=(nodejs); fi
    if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi
    ;;
  *) echo "usage: $0 [--test | --screenshots | --web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma-separator locale, for the tests that check the locale's decimal
# separator end to end.
if [ -n "${1:-}" ] && [ "${1:-}" != --web ] && ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    $sudo sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
fi
