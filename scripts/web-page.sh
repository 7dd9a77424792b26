#!/usr/bin/env bash
# Finishes the built page in PAGE: build.js (the build's version and the sizes the loading bar
# counts), sw.js (the service worker, from web/sw.js, naming this version's files), and a gzip copy
# (NAME.gz) of every file worth compressing, which scripts/web-serve.py sends with its
# Content-Encoding. Files are written only when their bytes change, so a build with no change
# leaves the page as it was.
# Usage: scripts/web-page.sh PAGE
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
/usr/bin/python3 - "$ROOT" "$1" <<'PYEOF'
import gzip, hashlib, json, os, sys
root, page = sys.argv[1], sys.argv[2]

def read(name):
    with open(os.path.join(page, name), "rb") as f:
        return f.read()

def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)

icons = sorted("icons/" + name for name in os.listdir(os.path.join(page, "icons")) if name.endswith(".png"))
core = ["index.html", "index.js", "index.wasm", "index.data", "texts.js", "manifest.webmanifest"] + icons
later = ["cjk.js", "cjk.data"]
digest = hashlib.sha256()
for name in core + later:
    digest.update(name.encode() + b"\0" + hashlib.sha256(read(name)).digest())
version = digest.hexdigest()[:16]
sizes = {name: os.path.getsize(os.path.join(page, name)) for name in ("index.wasm", "index.data", "cjk.data")}
write_if_changed(os.path.join(page, "build.js"),
                 ("window.BALLPOUR_BUILD = " + json.dumps({"version": version, "sizes": sizes}, sort_keys=True) + ";\n").encode())
with open(os.path.join(root, "web", "sw.js"), encoding="utf-8") as f:
    worker = f.read()
files = ["./"] + core + ["build.js"]
worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
write_if_changed(os.path.join(page, "sw.js"), worker.encode())

# gzip copies: a fixed time in the header, so the same file gives the same bytes; an up-to-date copy is kept.
for folder, _, names in os.walk(page):
    for name in names:
        if not name.endswith((".html", ".js", ".wasm", ".data", ".webmanifest")):
            continue
        path = os.path.join(folder, name)
        packed = path + ".gz"
        if os.path.isfile(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
            continue
        with open(path, "rb") as f:
            data = gzip.compress(f.read(), 9, mtime=0)
        write_if_changed(packed, data)
        os.utime(packed)
print(f"web-page: version {version}", file=sys.stderr)
PYEOF
