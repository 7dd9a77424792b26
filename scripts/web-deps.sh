#!/usr/bin/env bash
# Installs the web build's tools from Debian (emscripten, chromium, fonttools, rsvg-convert) and builds the C
# libraries the game needs (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType, HarfBuzz, FriBidi, ICU)
# for WebAssembly from Debian's own source packages, into a cache folder that is reused while the
# versions match. The deb-src entry it adds for `apt-get source` is removed again.
# Usage: scripts/web-deps.sh            (prints the cache's install prefix on its last line)
# Environment: BALLPOUR_WEB_CACHE (default ~/.cache/ballpour-web), WEB_JOBS (default 6).
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
CACHE="${BALLPOUR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ballpour-web}"
JOBS="${WEB_JOBS:-6}"
PREFIX="$CACHE/prefix"
# Raise when the build steps below change, so that caches made by older steps are rebuilt.
RECIPE=2
SOURCES_ENTRY=/etc/apt/sources.list.d/ballpour-web-src.sources

say() { echo "web-deps: $*" >&2; }

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else SUDO="__none"; fi
fi
as_root() {
  if [ "$SUDO" = "__none" ]; then say "need root (or sudo) for: $*"; exit 1; fi
  $SUDO "$@"
}

# 1. The tools.
TOOLS=(emscripten chromium python3-fonttools librsvg2-bin dpkg-dev xz-utils cmake make pkg-config g++ nlohmann-json3-dev)
missing=()
for p in "${TOOLS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  log=$(mktemp -t ballpour-web-apt.XXXXXX)
  if ! { as_root apt-get update -qq && DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    say "apt-get failed; the end of its output:"; tail -n 20 "$log" >&2; exit 1
  fi
  rm -f "$log"
fi

# Debian source packages into a folder, through a deb-src entry of our own that mirrors the
# machine's Debian entry; the entry and the source lists it fetched are removed again.
fetch_sources() { # folder package...
  local dest="$1"; shift
  local base=/etc/apt/sources.list.d/debian.sources
  [ -f "$base" ] || { say "no $base to take the Debian archive from"; exit 1; }
  awk 'BEGIN { RS=""; ORS="\n\n" } /(^|\n)Types:[^\n]*deb/ && !/deb-src/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$base" \
    | as_root tee "$SOURCES_ENTRY" >/dev/null
  trap 'as_root rm -f "$SOURCES_ENTRY"; as_root rm -f /var/lib/apt/lists/*_source_Sources*' EXIT
  as_root apt-get update -qq -o Dir::Etc::sourcelist="$SOURCES_ENTRY" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0 >&2
  (cd "$dest" && apt-get source -qq "$@" >&2)
  as_root rm -f "$SOURCES_ENTRY"
  as_root rm -f /var/lib/apt/lists/*_source_Sources*
  trap - EXIT
}

# 1b. ICU for line breaking, with its own key and folder in the cache: a host build for the data
# tools, then the WebAssembly build, whose data package keeps only the items web/icu-data.txt
# names (Debian's source carries ICU's data as one package, not its data sources, so the package
# is cut down with ICU's icupkg rather than by a data filter at build time).
build_icu() {
  local dir="$CACHE/icu" keep="$HERE/../web/icu-data.txt" ikey src t0 dat
  ikey="icu $(apt-cache policy libicu-dev | awk '/Candidate:/ { print $2 }')"$'\n'
  ikey+="emscripten $(dpkg-query -W -f='${Version}' emscripten)"$'\n'"data $(sha256sum "$keep" | cut -c1-16) recipe 3"
  if [ -f "$dir/key" ] && [ "$(cat "$dir/key")" = "$ikey" ] && [ -f "$PREFIX/lib/libicuuc.a" ]; then return 0; fi
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  t0=$(date +%s)
  say "building ICU into $dir"
  if [ ! -d "$dir/src" ] || [ "$(cat "$dir/src-key" 2>/dev/null)" != "$(head -n 1 <<<"$ikey")" ]; then
    rm -rf "$dir/src" "$dir/host"; mkdir -p "$dir/src"
    fetch_sources "$dir/src" icu
    head -n 1 <<<"$ikey" > "$dir/src-key"
  fi
  src="$(find "$dir/src" -maxdepth 1 -mindepth 1 -type d -name 'icu-[0-9]*' | head -n 1)/source"
  local full
  dat="$(find "$src/data/in" -maxdepth 1 -name 'icudt*l.dat' | head -n 1)"
  rm -rf "$dir/wasm" "$dir/items" "$dir/data"; mkdir -p "$dir/host" "$dir/wasm" "$dir/items/brkitr" "$dir/data" "$PREFIX/lib"
  # ICU's configure knows no WebAssembly platform; its generic Linux rules serve, as ICU suggests.
  cp "$src/config/mh-linux" "$src/config/mh-unknown"
  # The host build (its tools make the data) is kept while the source stays the same.
  [ -x "$dir/host/bin/genccode" ] || ( cd "$dir/host" && "$src/configure" --disable-tests --disable-samples --disable-extras --disable-icuio \
      --disable-layoutex && make -j"$JOBS" ) >"$dir/host.log" 2>&1 \
    || { say "ICU host build failed; the end of $dir/host.log:"; tail -n 30 "$dir/host.log" >&2; exit 1; }
  # The common library only; its data is the cut-down package, compiled in by ICU's genccode.
  ( cd "$dir/wasm" && emconfigure "$src/configure" --host=wasm32 --with-cross-build="$dir/host" --prefix="$PREFIX" \
      --enable-static --disable-shared --disable-tools --disable-tests --disable-samples --disable-extras \
      --disable-icuio --disable-layoutex --disable-dyload --with-data-packaging=static \
      && mkdir -p lib bin && emmake make -j"$JOBS" -C stubdata && emmake make -j"$JOBS" -C common && emmake make -C common install ) \
      >"$dir/wasm.log" 2>&1 \
    || { say "ICU build failed; the end of $dir/wasm.log:"; tail -n 30 "$dir/wasm.log" >&2; exit 1; }
  local host=(env LD_LIBRARY_PATH="$dir/host/lib" "$dir/host/bin")
  "${host[@]}/icupkg" -l "$dat" | grep -E -f <(grep -v '^#' "$keep") > "$dir/items.lst"
  "${host[@]}/icupkg" -x "$dir/items.lst" -d "$dir/items" "$dat"
  full="$dir/data/$(basename "$dat")"
  # The break rules of a locale name dictionaries of scripts the game never shows: left out.
  "${host[@]}/icupkg" -tl --ignore-deps -a "$dir/items.lst" -s "$dir/items" new "$full"
  "${host[@]}/genccode" -d "$dir/data" "$full" >>"$dir/wasm.log" 2>&1
  # ICU looks its data up under the name without the byte-order letter (icudt72_dat).
  local name; name="$(basename "$full" .dat)"
  sed -i "s/\b${name}_dat\b/${name%l}_dat/g" "$dir/data/${name}_dat.c"
  ( cd "$dir/data" && emcc -O2 -I"$PREFIX/include" -c ./*_dat.c -o icudata.o && emar rcs "$PREFIX/lib/libicudata.a" icudata.o ) \
    >>"$dir/wasm.log" 2>&1 || { say "ICU data failed; see $dir/wasm.log"; exit 1; }
  say "ICU built in $(( $(date +%s) - t0 )) s; its data: $(stat -c %s "$full") bytes ($(wc -l < "$dir/items.lst") items)"
  printf '%s' "$ikey" > "$dir/key"
}

# 2. The cache key: the source versions of the libraries, the compiler and this recipe.
LIBS=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype harfbuzz fribidi)
BINARIES=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev libharfbuzz-dev libfribidi-dev)
key="emscripten $(dpkg-query -W -f='${Version}' emscripten)"$'\n'
key+="$(apt-cache policy "${BINARIES[@]}" | awk '/^[^ ].*:$/ { name = substr($1, 1, length($1) - 1) }
  /^ *Candidate:/ { print name " " $2 }')"$'\n'
key+="recipe $RECIPE"
if [ -f "$CACHE/key" ] && [ "$(cat "$CACHE/key")" = "$key" ] && [ -f "$PREFIX/lib/libSDL2.a" ]; then
  build_icu
  say "libraries cached in $CACHE"
  echo "$PREFIX"
  exit 0
fi
started=$(date +%s)
say "building the libraries into $CACHE (once per version change)"
srckey="$(printf '%s' "$key" | grep -v '^recipe ')"
# Sources of the same versions are kept: only the build steps changed.
if [ ! -f "$CACHE/src/key" ] || [ "$(cat "$CACHE/src/key")" != "$srckey" ]; then rm -rf "$CACHE/src"; fi
# A build broken off with the same key goes on from the last library it finished.
if [ ! -f "$CACHE/partial-key" ] || [ "$(cat "$CACHE/partial-key")" != "$key" ]; then
  rm -rf "$CACHE/build" "$PREFIX"
fi
rm -f "$CACHE/key"
mkdir -p "$CACHE"
printf '%s' "$key" > "$CACHE/partial-key"
mkdir -p "$CACHE/src" "$CACHE/build" "$PREFIX"

# 3. The sources.
if [ ! -f "$CACHE/src/key" ]; then
  fetch_sources "$CACHE/src" "${LIBS[@]}"
  printf '%s' "$srckey" > "$CACHE/src/key"
fi
srcdir() { find "$CACHE/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

cmake_lib() { # name source-dir cmake-options...
  local name="$1" src="$2"; shift 2
  [ -f "$CACHE/build/$name.done" ] && return 0
  local t0; t0=$(date +%s)
  say "building $name ($(basename "$src"))"
  emcmake cmake -S "$src" -B "$CACHE/build/$name" "${CMAKE_COMMON[@]}" "$@" >"$CACHE/build/$name.log" 2>&1 \
    && cmake --build "$CACHE/build/$name" -j"$JOBS" >>"$CACHE/build/$name.log" 2>&1 \
    && cmake --install "$CACHE/build/$name" >>"$CACHE/build/$name.log" 2>&1 \
    || { say "$name failed; the end of $CACHE/build/$name.log:"; tail -n 30 "$CACHE/build/$name.log" >&2; exit 1; }
  say "$name built in $(( $(date +%s) - t0 )) s"
  touch "$CACHE/build/$name.done"
}

cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF

if [ ! -f "$CACHE/build/fribidi.done" ]; then
t0=$(date +%s); say "building fribidi"
fsrc="$(srcdir fribidi)"; fbuild="$CACHE/build/fribidi"; mkdir -p "$fbuild"
( cd "$fbuild" && emconfigure "$fsrc/configure" --host=wasm32 --prefix="$PREFIX" --disable-shared --enable-static \
    --disable-docs && emmake make -j"$JOBS" -C lib && emmake make -C lib install && make install-pkgconfigDATA ) \
  >"$fbuild.log" 2>&1 || { say "fribidi failed; the end of $fbuild.log:"; tail -n 30 "$fbuild.log" >&2; exit 1; }
say "fribidi built in $(( $(date +%s) - t0 )) s"
touch "$CACHE/build/fribidi.done"
fi

cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF

# The JSON library is header-only: its Debian headers go into the prefix too.
mkdir -p "$PREFIX/include"
cp -r /usr/include/nlohmann "$PREFIX/include/"

build_icu
printf '%s' "$key" > "$CACHE/key"
rm -f "$CACHE/partial-key"
say "libraries built in $(( $(date +%s) - started )) s"
echo "$PREFIX"
