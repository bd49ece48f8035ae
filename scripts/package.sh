#!/usr/bin/env bash
# Builds the Debian package build-package/package/tolvane_VERSION_ARCH.deb
# with CPack, in a build folder of its own (TOLVANE_PACKAGE_BUILD, default
# build-package) where everything the install rules install is built; its
# library dependencies are computed from the binaries by dpkg-shlibdeps.
# Install it with: sudo apt install ./build-package/package/tolvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${TOLVANE_PACKAGE_BUILD:-build-package}
bash scripts/install-deps.sh
# dpkg-shlibdeps reads the binaries' library dependencies.
if ! command -v dpkg-shlibdeps >/dev/null; then
  sudo=""; if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev file
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF >/dev/null
# Everything but tests and benchmarks: the programs, the icons, the menu
# entry and the manual pages, all of which the package holds.
cmake --build "$dir"
(cd "$dir" && cpack -G DEB)
ls "$dir"/package/tolvane_*.deb
