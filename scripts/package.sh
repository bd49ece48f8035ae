#!/usr/bin/env bash
# Builds the Debian package build/package/tolvane_VERSION_ARCH.deb with
# CPack; its library dependencies are computed from the binaries by
# dpkg-shlibdeps.  Install it with: sudo apt install ./build/package/tolvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# dpkg-shlibdeps reads the binaries' library dependencies.
if ! command -v dpkg-shlibdeps >/dev/null; then
  sudo=""; if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev file
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BENCH=OFF >/dev/null
cmake --build build --target tolvane tolvane-formula tolvane-desktop-files
(cd build && cpack -G DEB)
ls build/package/tolvane_*.deb
