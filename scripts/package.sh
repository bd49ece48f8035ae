#!/usr/bin/env bash
# Builds the Debian package tolvane_VERSION_ARCH.deb with CPack.  By default
# in build/, the folder the run command and the tests use, with its one
# configuration (scripts/configure.sh): only what the package holds is
# built there (the programs, the icons, the menu entry and the manual
# pages), so after scripts/run.sh or scripts/test.sh nothing is compiled
# again; the package is build/package/tolvane_VERSION_ARCH.deb.
# TOLVANE_PACKAGE_BUILD=FOLDER builds it in a folder of its own instead,
# configured without tests and benchmarks (as the package checks do, from
# a clean folder).  Its library dependencies are computed from the
# binaries by dpkg-shlibdeps.
# Install it with: apt install ./build/package/tolvane_*.deb (as root; with
# sudo in front otherwise).
#
#   package.sh           builds the package
#   package.sh --help    prints this text and builds nothing
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h|--help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
  *) echo "usage: $0 [--help]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
dir=${TOLVANE_PACKAGE_BUILD:-build}
bash scripts/install-deps.sh
# dpkg-shlibdeps reads the binaries' library dependencies.
if ! command -v dpkg-shlibdeps >/dev/null; then
  sudo=""; if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev file
fi
if [ "$dir" = build ]; then
  bash scripts/configure.sh
else
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF >/dev/null
fi
# What the install rules install, and nothing else.
cmake --build "$dir" --target tolvane tolvane-ga tolvane-formula tolvane-desktop-files
(cd "$dir" && cpack -G DEB)
ls "$dir"/package/tolvane_*.deb
