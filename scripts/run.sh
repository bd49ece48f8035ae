#!/usr/bin/env bash
# Installs what building and running the program needs (no test tools),
# builds the three programs (tolvane, tolvane-ga, tolvane-formula) in build/
# and starts the window.  Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ -f build/CMakeCache.txt ]; then
  # A build folder that the tests also use keeps its options.
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF >/dev/null
fi
cmake --build build --target tolvane tolvane-ga tolvane-formula
exec build/tolvane "$@"
