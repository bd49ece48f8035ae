#!/usr/bin/env bash
# The browser edition's core: configures and builds build-web/wasm with
# Debian's emscripten (the C++ core and the binding web/binding, into
# build-web/wasm/web/tolvane-core.js and tolvane-core.wasm), then runs the
# binding's tests under node's test runner (web/tests/core/*.test.mjs),
# which compare its runs with the native build/tolvane-ga (built first when
# missing, by scripts/build.sh).  scripts/web.sh and scripts/test.sh call it.
#
#   web-core.sh            build and test
#   web-core.sh --build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "" | --build) ;;
  *) echo "usage: $0 [--build]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh --web

# emscripten's JavaScript optimiser finds Debian's acorn there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build-web/wasm/build.ninja ]; then
  emcmake cmake -S . -B build-web/wasm -G Ninja -DTOLVANE_GUI=OFF -DTOLVANE_TESTS=OFF -DTOLVANE_WEB=ON \
    -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build-web/wasm
[ "${1:-}" = --build ] && exit 0

if [ ! -x build/tolvane-ga ]; then bash scripts/build.sh; fi
# The core is loaded from its bytes (no fetch), so node needs no flag for it.
node --test web/tests/core/
