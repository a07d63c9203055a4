#!/usr/bin/env python3
"""Writes the web page around the module.

  make_page.py --module lich.wasm --version 1.2.0 --page lich.html --site site/

lich.html is one file: the page, its style, its script and the module,
inlined, for a folder or a phone's files. site/ is the same page as
index.html with its web app manifest, service worker and icons, for a
static host, where it installs to a home screen and works offline. The
page's title and the manifest's words are po/vi.po's, as the page's own
texts are.

Each page's Content-Security-Policy allows its own style and script alone
(by their SHA-256), the module's compilation, and no request at all but,
on the site, the manifest, the worker and the icons of its own origin.
"""

import argparse
import base64
import hashlib
import json
import pathlib
import re
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def page(script, style, version, site, title):
    policy = [
        "default-src 'none'",
        f"script-src {digest(script)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "base-uri 'none'",
        "form-action 'none'",
    ]
    if site:
        policy += ["img-src 'self'", "manifest-src 'self'", "worker-src 'self'"]
    template = (HERE / "page.html").read_text(encoding="utf-8")
    replacements = {
        "@VERSION@": version,
        "@TITLE@": title,
        "@SITE_ATTRIBUTE@": ' data-site=""' if site else "",
        "@CSP@": "; ".join(policy),
        "@MANIFEST_LINK@": '<link rel="manifest" href="manifest.webmanifest">\n'
        '<link rel="icon" href="icon-192.png" type="image/png">\n'
        if site
        else "",
        "@STYLE@": style,
        "@SCRIPT@": script,
    }
    for placeholder, value in replacements.items():
        template = template.replace(placeholder, value)
    return template


def png(size):
    """The icon: a leaf of a tear-off wall calendar, white on red, a red
    band at its top, drawn within the middle four fifths so that a round
    mask keeps all of it."""

    def colour(x, y):
        red, white, dark = b"\xb7\x1c\x1c", b"\xff\xff\xff", b"\x7f\x00\x00"
        u, v = x / size, y / size
        if 0.28 <= u <= 0.72 and 0.26 <= v <= 0.74:
            if v < 0.36:
                return dark
            # Two rows of days, as small squares.
            column, row = (u - 0.33) / 0.0875, (v - 0.44) / 0.11
            if 0 <= column < 4 and 0 <= row < 3 and column % 1 < 0.6 and row % 1 < 0.6:
                return red
            return white
        return red

    rows = b"".join(b"\x00" + b"".join(colour(x, y) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def translations(catalogue):
    """The translations of po/vi.po whose msgid and msgstr are one line each."""
    found = re.findall(r'^msgid "(.+)"\nmsgstr "(.+)"$', catalogue.read_text(encoding="utf-8"), re.MULTILINE)
    return dict(found)


def manifest(translated):
    return {
        "name": translated["Lich van nien"],
        "short_name": translated["Lich"],
        "description": translated["Trang tinh lich ngay tren may cua ban va khong gui gi di dau ca."],
        "lang": "vi",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#ffffff",
        "theme_color": "#b71c1c",
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--module", required=True, type=pathlib.Path)
    arguments.add_argument("--version", required=True)
    arguments.add_argument("--page", required=True, type=pathlib.Path)
    arguments.add_argument("--site", required=True, type=pathlib.Path)
    arguments.add_argument("--catalogue", required=True, type=pathlib.Path, help="po/vi.po")
    options = arguments.parse_args()

    translated = translations(options.catalogue)
    title = translated["Lich van nien"]
    module = base64.b64encode(options.module.read_bytes()).decode("ascii")
    script = (HERE / "page.js").read_text(encoding="utf-8").replace("@MODULE@", module)
    style = (HERE / "page.css").read_text(encoding="utf-8")
    options.page.write_text(page(script, style, options.version, False, title), encoding="utf-8", newline="\n")

    site = options.site
    site.mkdir(parents=True, exist_ok=True)
    index = page(script, style, options.version, True, title)
    (site / "index.html").write_text(index, encoding="utf-8", newline="\n")
    (site / "manifest.webmanifest").write_text(
        json.dumps(manifest(translated), ensure_ascii=False, indent=2) + "\n", encoding="utf-8", newline="\n"
    )
    for size in (192, 512):
        (site / f"icon-{size}.png").write_bytes(png(size))
    worker = (HERE / "service-worker.js").read_text(encoding="utf-8")
    page_digest = hashlib.sha256(index.encode("utf-8")).hexdigest()[:16]
    (site / "service-worker.js").write_text(worker.replace("@DIGEST@", page_digest), encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
