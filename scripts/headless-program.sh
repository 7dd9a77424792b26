# Sourced by the scripts that time or watch the built program on SDL's dummy drivers.
# headless_program NAME BUILD_DIR: sets `program` (BUILD_DIR/ballpour, which must exist) and `work`,
# a temporary folder removed at exit, and exports the drivers for the runs that follow.
headless_program() {
  program="$2/ballpour"
  [[ -x "$program" ]] || { echo "$1: no program at $program (build it first)" >&2; exit 2; }
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
}
