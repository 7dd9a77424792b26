#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libfribidi-dev libicu-dev
  libvorbis-dev libogg-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
  xvfb xauth xdotool imagemagick xfonts-base
  strace jq
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#PACKAGES[@]} packages already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "deps: need root (or sudo) to install: ${missing[*]}" >&2; exit 1
  fi
fi

# Another apt-get or dpkg (a machine updating itself, or ./run.sh and ./test.sh started together)
# may hold the package lock: apt waits for it up to LOCK_WAIT seconds, and we say so.
LOCK_WAIT=${BALLPOUR_APT_LOCK_WAIT:-600}
LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
# The processes holding a lock on one of them, from the kernel's table of file locks.
lock_holders() {
  local f inode pids=""
  for f in "${LOCKS[@]}"; do
    [ -e "$f" ] || continue
    inode=$(stat -c %i "$f")
    pids+=" $(awk -v i="$inode" '$2 != "->" { split($6, a, ":"); if (a[3] == i) print $5 }' /proc/locks)"
  done
  echo $pids | tr ' ' '\n' | sort -u | tr '\n' ' ' | sed 's/ $//'
}
wait_for_lock() {
  local holders waited=0
  holders=$(lock_holders || true)
  [ -z "$holders" ] && return 0
  echo "deps: waiting for the package lock, held by process $holders (another apt-get or dpkg; up to ${LOCK_WAIT} s)"
  # apt-get update takes the lists lock, which apt's own lock timeout does not cover.
  while [ -n "$(lock_holders || true)" ] && [ "$waited" -lt "$LOCK_WAIT" ]; do
    sleep 2; waited=$((waited + 2))
  done
  echo "deps: the package lock is free"
}
APT=($SUDO apt-get -o "DPkg::Lock::Timeout=$LOCK_WAIT")

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
wait_for_lock
LOG=$(mktemp -t ballpour-deps.XXXXXX)
if ! { "${APT[@]}" update -qq && "${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}"; } >"$LOG" 2>&1; then
  echo "deps: apt-get failed; the end of its output:" >&2
  tail -n 20 "$LOG" >&2
  exit 1
fi
rm -f "$LOG"
echo "deps: done"
