#!/usr/bin/env bash
# Sets up (packages, the web libraries into a cache folder, the game) and serves the game's page on
# http://127.0.0.1:$WEB_PORT/ (default 8000). `./web.sh --build` only builds, into build-web/.
# The page is build-web/page/; the libraries are cached in ~/.cache/ballpour-web (BALLPOUR_WEB_CACHE).
# WEB_JOBS sets the parallel jobs of the builds (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")"
OUT="$(realpath -m "${WEB_BUILD_DIR:-build-web}")"
PORT="${WEB_PORT:-8000}"
JOBS="${WEB_JOBS:-$(nproc)}"
build_only=false
case "${1:-}" in
  --build) build_only=true ;;
  "") ;;
  *) echo "usage: ./web.sh [--build]" >&2; exit 3 ;;
esac

started=$(date +%s)
# The host packages (the sound renderer is built natively), then the web tools and libraries.
bash scripts/deps.sh
PREFIX="$(WEB_JOBS="$JOBS" bash scripts/web-deps.sh | tail -n 1)"

# The sounds, rendered by the host build of the sound tool.
cmake -S . -B "$OUT/host" -DCMAKE_BUILD_TYPE=Release -DBALLPOUR_TESTS=OFF -DBALLPOUR_BENCH=OFF >/dev/null
cmake --build "$OUT/host" -j"$JOBS" --target sounds >/dev/null

# The files the page carries; kept as they are when nothing changed, so the page is not relinked.
# Staging is skipped when none of its inputs changed (the assets, the sounds, the fonts, the script).
SOUNDS="$OUT/host/generated/Sounds"
inputs="$({ cat scripts/web-assets.sh src/app/Gallery.cpp
  find assets "$SOUNDS" -type f -print0 | sort -z | xargs -0 sha256sum
  grep -o '"/[^"]*"' assets/fonts.json | tr -d '"' | sort -u | xargs -r stat -L -c '%n %s %Y' 2>/dev/null || true
} | sha256sum | cut -d' ' -f1)"
if [ -f "$OUT/stage/inputs" ] && [ "$(cat "$OUT/stage/inputs")" = "$inputs" ] && [ -f "$OUT/page/texts.js" ]; then
  echo "web: staged files unchanged" >&2
else
  bash scripts/web-assets.sh "$OUT/stage.new" "$SOUNDS" "$OUT/page"
  if [ -d "$OUT/stage" ] && diff -r -q -x stamp -x inputs "$OUT/stage" "$OUT/stage.new" >/dev/null; then
    rm -rf "$OUT/stage.new"
  else
    rm -rf "$OUT/stage"
    mv "$OUT/stage.new" "$OUT/stage"
  fi
  echo "$inputs" > "$OUT/stage/inputs"
fi

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$OUT/game" -DCMAKE_BUILD_TYPE=Release -DBALLPOUR_TESTS=OFF -DBALLPOUR_BENCH=OFF \
  -DBALLPOUR_WEB_PREFIX="$PREFIX" -DBALLPOUR_WEB_STAGE="$OUT/stage" -DBALLPOUR_WEB_PAGE="$OUT/page" \
  "${launcher[@]}" >/dev/null
cmake --build "$OUT/game" -j"$JOBS" --target ballpour
# The version, the service worker and the gzip copies the server sends.
bash scripts/web-page.sh "$OUT/page"
first=$(cat "$OUT"/page/{index.html,index.js,index.wasm,index.data,texts.js,build.js}.gz | wc -c)
cjk=$(cat "$OUT"/page/cjk.{js,data}.gz | wc -c)
echo "web: page built in $OUT/page in $(( $(date +%s) - started )) s" \
  "($(awk -v a="$first" -v b="$cjk" 'BEGIN { printf "%.1f MB gzipped, %.1f MB more for CJK", a / 1048576, b / 1048576 }'))"

$build_only && exit 0
echo "web: serving http://127.0.0.1:$PORT/ (Ctrl+C stops)"
exec /usr/bin/python3 scripts/web-serve.py "$PORT" "$OUT/page"
