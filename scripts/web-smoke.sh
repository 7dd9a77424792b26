#!/usr/bin/env bash
# The web build's smoke test: builds the page (libraries from the cache), serves it on 127.0.0.1
# (scripts/web-serve.py, as ./web.sh does) and runs tests/web/smoke.mjs in headless Chromium. Prints
# the build and test times.
# Environment: WEB_SMOKE_PORT (default: a free port), WEB_SMOKE_SHOTS (a folder for screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${WEB_BUILD_DIR:-build-web}"
t0=$(date +%s)
./web.sh --build
t1=$(date +%s)
PORT="${WEB_SMOKE_PORT:-$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}"
/usr/bin/python3 scripts/web-serve.py "$PORT" "$OUT/page" >"$OUT/smoke-server.log" 2>&1 &
server=$!
# The test serves a newer copy in its place, then stops serving for its offline start.
export WEB_SMOKE_SERVER_PID=$server WEB_SMOKE_PAGE="$OUT/page"
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/index.html')" 2>/dev/null && break
  sleep 0.1
done
shots=()
if [ -n "${WEB_SMOKE_SHOTS:-}" ]; then mkdir -p "$WEB_SMOKE_SHOTS"; shots=("$WEB_SMOKE_SHOTS"); fi
node tests/web/smoke.mjs "http://127.0.0.1:$PORT" tests/web/level1-tutorial.txt tests/web/level1-kept.txt "${shots[@]}"
echo "web smoke: build $((t1 - t0)) s, test $(( $(date +%s) - t1 )) s"
