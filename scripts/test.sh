#!/usr/bin/env bash
# Installs what is missing, builds Tolvane and runs every test: once in the
# release build (the end-to-end run of the program on a virtual X server
# among them), a minute of fuzzing of the formula engine, then the engine
# and component tests and the long run again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/build.sh -DTOLVANE_TESTS=ON
(cd build && ctest --output-on-failure -j "$jobs")

# A minute of coverage-guided fuzzing of the formula engine.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOLVANE_SANITIZE=ON -DTOLVANE_BENCH=OFF >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs" -L "engine|component|longrun|axes")
