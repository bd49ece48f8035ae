#!/usr/bin/env bash
# Installs what building and running the program needs (no test tools),
# builds only the program and starts it.  Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF >/dev/null
cmake --build build --target tolvane
exec build/tolvane "$@"
