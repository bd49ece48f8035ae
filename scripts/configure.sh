#!/usr/bin/env bash
# Configures build/ the one way every script uses it: Release, with the
# tests, every compiler warning an error.  The run command, the test tiers,
# the install and the package all build from this one configuration, so
# switching between them rebuilds nothing.  Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=ON -DTOLVANE_WERROR=ON "$@" >/dev/null
