#!/usr/bin/env bash
# Stages the files the web page carries into STAGE/game (packed into index.data): the assets folder,
# the sounds rendered by the host build (long ones, the music, as Ogg Vorbis), and the fonts of
# assets/fonts.json cut down (Debian's fonttools) to the characters that the game's texts use,
# each collection face saved on its own so that every chain keeps the face it names. A chain's
# face per language (the CJK collection) is kept as a smaller collection in STAGE/cjk, a package
# of its own that the page fetches only for those languages; STAGE/game/assets/fonts.json points
# the chains at them. The same sources stage the same bytes (no timestamps), so an unchanged
# build is not relinked.
# It also writes into PAGE: texts.js (the page's own texts, Web01..., from the translation table),
# the web app manifest and the icons drawn from the title logo.
# Usage: scripts/web-assets.sh STAGE SOUNDS_DIR PAGE
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
STAGE="$1"
SOUNDS="$2"
PAGE="$3"
PY=/usr/bin/python3 # Debian's, which has the fonttools module

# No build time in any file: fontTools takes its timestamps from here.
export SOURCE_DATE_EPOCH=0
rm -rf "$STAGE"
mkdir -p "$STAGE/game/fonts" "$STAGE/cjk" "$PAGE/icons"
cp -r "$ROOT/assets" "$STAGE/game/assets"
# The rendered sounds: resource "Sounds/ball_up" is Sounds/ball_up.wav (or .ogg, the streamed
# music, which the host build already writes as Ogg Vorbis) below a resource root.
mkdir -p "$STAGE/game/assets/Sounds"
cp "$SOUNDS"/*.wav "$SOUNDS"/*.ogg "$STAGE/game/assets/Sounds/"

"$PY" - "$ROOT" "$STAGE" "$PAGE" <<'PYEOF'
import json, os, subprocess, sys
root, stage, page = sys.argv[1], sys.argv[2], sys.argv[3]
fonts = os.path.join(stage, "game", "fonts")
deferred = os.path.join(stage, "cjk")

with open(os.path.join(root, "assets", "Table", "translate.json"), encoding="utf-8") as f:
    texts = {row["Item"]: {k: v for k, v in row.items() if k != "Item"} for row in json.load(f)
             if str(row.get("Item", "")).startswith("Web")}
with open(os.path.join(page, "texts.js"), "w", encoding="utf-8") as f:
    f.write("window.BALLPOUR_TEXTS = " + json.dumps(texts, ensure_ascii=False) + ";\n")

# Every character of every text file among the assets, printable ASCII and a few signs that
# numbers and names are written with at run time.
chars = set(chr(c) for c in range(0x20, 0x7F))
chars.update("\u00a0\u00b7\u00d7\u2026\u2022\u2013\u2014\u2018\u2019\u201c\u201d\u20a9\u00a5\u20ac\u00a3\u066b\u066c\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669")
for folder, _, files in os.walk(os.path.join(root, "assets")):
    for name in files:
        if name.endswith((".json", ".txt")):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                chars.update(c for c in f.read() if c >= " ")
# The widget gallery's sample lines are written in its source.
with open(os.path.join(root, "src", "app", "Gallery.cpp"), encoding="utf-8") as f:
    chars.update(c for c in f.read() if c >= " ")
text_file = os.path.join(stage, "characters.txt")
with open(text_file, "w", encoding="utf-8") as f:
    f.write("".join(sorted(chars)))

with open(os.path.join(root, "assets", "fonts.json"), encoding="utf-8") as f:
    table = json.load(f)
made = {}

def subset(source, face, out):
    subprocess.run([sys.executable, "-m", "fontTools.subset", source, f"--font-number={face}", f"--text-file={text_file}",
                    f"--output-file={out}", "--layout-features=*", "--notdef-outline", "--name-IDs=*",
                    "--name-languages=*"], check=True)

for chain, entries in table.items():
    for entry in entries:
        source, face = entry.get("file", ""), int(entry.get("face", 0))
        if not os.path.isfile(source):
            print(f"web-assets: {chain}: no font file {source}; the chain goes on without it", file=sys.stderr)
            continue
        base, ext = os.path.splitext(os.path.basename(source))
        language_faces = entry.get("languageFaces") or {}
        if ext.lower() in (".ttc", ".otc") and language_faces:
            # A face per language: the faces it names, each cut down, kept together as a smaller
            # collection, and the entry's face numbers renumbered to their places in it.
            faces = sorted({face, *(int(v) for v in language_faces.values())})
            key = (source, tuple(faces))
            if key not in made:
                from fontTools.ttLib import TTCollection, TTFont
                parts = []
                for number in faces:
                    part = os.path.join(deferred, f"{base}-{number}.part.otf")
                    subset(source, number, part)
                    parts.append(part)
                collection = TTCollection()
                collection.fonts = [TTFont(part, recalcTimestamp=False) for part in parts]
                name = f"{base}-{'-'.join(map(str, faces))}.ttc"
                collection.save(os.path.join(deferred, name))
                for part in parts:
                    os.remove(part)
                made[key] = name
            entry["file"] = "/game/fonts/" + made[key]
            entry["face"] = faces.index(face)
            entry["languageFaces"] = {language: faces.index(int(v)) for language, v in language_faces.items()}
            # Not in the first download: the page fetches it when one of those languages is in use.
            entry["package"] = "cjk"
            continue
        if ext.lower() in (".ttc", ".otc"):
            name = f"{base}-{face}.otf"
        else:
            name = base + ext
        if (source, face) not in made:
            subset(source, face, os.path.join(fonts, name))
            made[(source, face)] = name
        entry["file"] = "/game/fonts/" + made[(source, face)]
        entry.pop("face", None)
with open(os.path.join(stage, "game", "assets", "fonts.json"), "w", encoding="utf-8") as f:
    json.dump(table, f, ensure_ascii=False, indent=2)
os.remove(text_file)

# The icons: the title logo on the page's colour, inside the middle 80 % that a round or
# squircle mask keeps, and the manifest that names them.
with open(os.path.join(root, "assets", "sprites", "ui", "title_logo.svg"), encoding="utf-8") as f:
    logo = f.read()
start = logo.index(">", logo.index("<svg")) + 1
inner = logo[start:logo.rindex("</svg>")]
view_box = logo[logo.index('viewBox="') + 9:].split('"')[0]
_, _, logo_w, logo_h = (float(v) for v in view_box.split())
width = 0.8 * 512
height = width * logo_h / logo_w
icon = (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
        f'<rect width="512" height="512" fill="#cfe6f7"/>'
        f'<svg x="{(512 - width) / 2}" y="{(512 - height) / 2}" width="{width}" height="{height}" viewBox="{view_box}">'
        f'{inner}</svg></svg>')
icon_file = os.path.join(stage, "icon.svg")
with open(icon_file, "w", encoding="utf-8") as f:
    f.write(icon)
icons = []
for size in (32, 180, 192, 512):
    out = os.path.join(page, "icons", f"icon-{size}.png")
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out, icon_file], check=True)
    if size >= 192:
        icons.append({"src": f"icons/icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
                      "purpose": "any maskable"})
os.remove(icon_file)
manifest = {"name": "Ball Pour", "short_name": "Ball Pour", "start_url": "./index.html", "scope": "./",
            "display": "standalone", "orientation": "portrait", "background_color": "#cfe6f7",
            "theme_color": "#cfe6f7", "icons": icons}
with open(os.path.join(page, "manifest.webmanifest"), "w", encoding="utf-8") as f:
    json.dump(manifest, f, indent=2)
    f.write("\n")
PYEOF
date +%s > "$STAGE/stamp"
echo "web-assets: staged $(du -sh "$STAGE" | cut -f1) in $STAGE" >&2
