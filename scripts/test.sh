#!/usr/bin/env bash
# Installs what is missing, builds Tolvane and runs every test: once in the
# release build (the end-to-end run of the program on a virtual X server
# among them), a minute of fuzzing of the formula engine and the axis
# fitting, then the core, engine, component and window tests and the long
# run again under AddressSanitizer and UndefinedBehaviorSanitizer; and the
# browser edition: its core's binding under node's test runner against the
# native tolvane-ga, then the page in headless chromium.
#
#   test.sh           everything (what CI runs)
#   test.sh --quick   the release build and every test but the long run, the
#                     end-to-end run and the install and package checks: for
#                     day-to-day work
#   test.sh --unit    the release build and the tests of the engine, the
#                     algorithm's core, the axes and the component alone
#   test.sh --web     the browser edition's tests alone (scripts/web.sh --test
#                     and scripts/web-core.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
tier=full
case "${1:-}" in
  "") ;;
  --quick) tier=quick ;;
  --unit) tier=unit ;;
  --web) tier=web ;;
  *) echo "usage: $0 [--quick | --unit | --web]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh --test

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
# Every compiler warning is an error, here as in CI; build/ has one
# configuration (scripts/configure.sh) for the run command and every tier,
# so that switching between them rebuilds nothing.
werror=ON

if [ "$tier" = unit ]; then
  # Only what the unit tests run is built.
  bash scripts/configure.sh
  cmake --build build --target unit_tests
  (cd build && ctest --output-on-failure -j "$jobs" -L "core|engine|axes|component")
  exit 0
fi
bash scripts/build.sh
if [ "$tier" = web ]; then
  bash scripts/web-core.sh
  bash scripts/web.sh --test
  exit 0
fi
if [ "$tier" = quick ]; then
  (cd build && ctest --output-on-failure -j "$jobs" -LE "longrun|e2e|install")
  exit 0
fi
(cd build && ctest --output-on-failure -j "$jobs" -LE wm)
# The windows under a real window manager, alone: openbox frames a window
# when it has time to, and on a busy machine now and then later than a
# test can tell from the window, so a failed run is tried again, twice at
# most (a fault of the placement fails all three).
(cd build && ctest --output-on-failure -L wm --repeat until-pass:3)

# The browser edition: the binding's runs against tolvane-ga's, then the page.
bash scripts/web-core.sh
bash scripts/web.sh --test

# A minute of coverage-guided fuzzing of the formula engine and the axes.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOLVANE_SANITIZE=ON -DTOLVANE_BENCH=OFF -DTOLVANE_WERROR="$werror" >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs" -L "core|engine|component|axes|gui|longrun" -LE wm)
