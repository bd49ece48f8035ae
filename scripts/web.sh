#!/usr/bin/env bash
# The browser edition: installs what is missing (Debian's emscripten, node,
# npm only where the machine's node has none, chromium; the page's npm
# packages from web/package-lock.json with npm ci), builds the core
# (scripts/web-core.sh --build) and the page into build-web/site/, and
# serves the site on http://127.0.0.1:8765/, opening the browser where there
# is a display.
#
#   web.sh           build and serve (Ctrl+C stops the server)
#   web.sh --build   build only
#   web.sh --test    build and run the page's tests (headless chromium)
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
case "$mode" in
  "" | --build | --test) ;;
  *) echo "usage: $0 [--build | --test]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh --web
if [ ! -x /usr/bin/chromium ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: chromium"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends chromium
fi

# The page's packages, exactly as the lock file says, when the lock file is
# newer than what was installed from it.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi

bash scripts/web-core.sh --build
(
  cd web
  npx --no-install tsc -p tsconfig.json
  npx --no-install tsc -p tsconfig.sw.json
  node tools/build.mjs
)

case "$mode" in
  --build) exit 0 ;;
  --test)
    # The tests compare the page's runs with the native tolvane-ga.
    if [ ! -x build/tolvane-ga ]; then bash scripts/build.sh; fi
    exec node --test --test-concurrency=1 web/tests/page/
    ;;
esac

url="http://127.0.0.1:8765/"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open >/dev/null 2>&1; then
  (sleep 1 && xdg-open "$url" >/dev/null 2>&1 || true) &
fi
exec node web/tools/serve.mjs build-web/site --port 8765
