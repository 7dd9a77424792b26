#!/usr/bin/env bash
# Contact sheet of sprite pictures, rendered by SDL_image (the loader the game uses), for eyeballing art.
#   tools/spritesheet.sh OUT.png [-c COLUMNS] [-b RRGGBB|check] [FILE.svg ...]
# Without files it takes every picture under assets/sprites. Needs gcc, SDL2_image and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: tools/spritesheet.sh OUT.png [-c COLUMNS] [-b RRGGBB|check] [FILE.svg ...]}
shift
cols=8 bg=F4F7FB
while getopts "c:b:" opt; do
  case $opt in c) cols=$OPTARG ;; b) bg=$OPTARG ;; *) exit 2 ;; esac
done
shift $((OPTIND - 1))
files=("$@")
if [ ${#files[@]} -eq 0 ]; then mapfile -t files < <(find "$here/assets/sprites" -name '*.svg' | sort); fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/sheet.c" <<'C'
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
    int cols = atoi(argv[2]), check = strcmp(argv[3], "check") == 0, n = argc - 4, cw = 0, ch = 0, failed = 0;
    unsigned bg = check ? 0 : (unsigned)strtoul(argv[3], 0, 16);
    SDL_Surface** pics = calloc(n, sizeof *pics);
    for (int i = 0; i < n; i++) {
        pics[i] = IMG_Load(argv[4 + i]);
        if (!pics[i]) { fprintf(stderr, "cannot load %s: %s\n", argv[4 + i], IMG_GetError()); failed = 1; continue; }
        if (pics[i]->w > cw) cw = pics[i]->w;
        if (pics[i]->h > ch) ch = pics[i]->h;
    }
    cw += 12; ch += 12;
    int rows = (n + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cw * cols, ch * rows, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, NULL, SDL_MapRGB(sheet->format, bg >> 16, (bg >> 8) & 255, bg & 255));
    for (int y = 0; check && y < sheet->h; y += 16)
        for (int x = 0; x < sheet->w; x += 16) {
            SDL_Rect r = {x, y, 16, 16};
            int c = ((x / 16 + y / 16) & 1) ? 0xC8 : 0x78;
            SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, c, c, c));
        }
    for (int i = 0; i < n; i++) {
        if (!pics[i]) continue;
        SDL_Rect at = {(i % cols) * cw + (cw - pics[i]->w) / 2, (i / cols) * ch + (ch - pics[i]->h) / 2, 0, 0};
        SDL_SetSurfaceBlendMode(pics[i], SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(pics[i], NULL, sheet, &at);
        printf("%4dx%-4d %s\n", pics[i]->w, pics[i]->h, argv[4 + i]);
    }
    SDL_SaveBMP(sheet, argv[1]);
    return failed;
}
C
gcc -O2 "$work/sheet.c" -o "$work/sheet" $(pkg-config --cflags --libs sdl2 SDL2_image)
status=0
"$work/sheet" "$work/sheet.bmp" "$cols" "$bg" "${files[@]}" || status=$?
convert "$work/sheet.bmp" "$out"
echo "wrote $out"
exit $status
