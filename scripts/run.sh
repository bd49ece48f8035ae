#!/usr/bin/env bash
# Installs what building and running the program needs (and GoogleTest, so
# that build/ is configured once for the program and its tests alike),
# builds the three programs (tolvane, tolvane-ga, tolvane-formula) in build/
# and starts the window.  Arguments go to the program.  The tests' own
# targets are left for scripts/test.sh, which builds them in the same
# folder with the same options and so recompiles nothing built here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/configure.sh
cmake --build build --target tolvane tolvane-ga tolvane-formula
exec build/tolvane "$@"
