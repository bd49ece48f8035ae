#!/usr/bin/env bash
# Configures build/ (scripts/configure.sh) and builds everything in it.
# Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/configure.sh "$@"
cmake --build build
