#!/usr/bin/env python3
"""Writes the page as a site to install on a phone or a desktop: index.html (the page, naming its
manifest), the web app manifest, the icons, a service worker that keeps them all for offline use, and
robots.txt.
The worker's cache is named by a hash of the files, so that each build replaces the one before.

    make_site.py PAGE.html PAGE.css MANIFEST SERVICE_WORKER ICON... OUTPUT_FOLDER
"""
import hashlib
import html
import json
import os
import re
import sys

MANIFEST_LINK = '<link rel="manifest" href="manifest.webmanifest">\n'


def one_match(pattern, text, what):
    found = re.findall(pattern, text)
    if len(found) != 1:
        sys.exit(f"{what}: expected one match of {pattern}, found {len(found)}")
    return found[0]


def main(page_path, css_path, manifest_path, worker_path, *rest):
    *icons, output = rest
    with open(page_path, encoding="utf-8") as file:
        page = file.read()
    with open(css_path, encoding="utf-8") as file:
        css = file.read()
    with open(manifest_path, encoding="utf-8") as file:
        manifest = file.read()
    with open(worker_path, encoding="utf-8") as file:
        worker = file.read()

    one_match(r"</head>", page, page_path)
    page = page.replace("</head>", MANIFEST_LINK + "</head>")
    # Served, the page may read its own origin: crawlers' checks (robots.txt) run from inside it. It
    # still reads nothing itself.
    one_match(r"connect-src data:;", page, page_path)
    page = page.replace("connect-src data:;", "connect-src data: 'self';")
    # The manifest says what the page says and paints: its description, the window's face.
    description = html.unescape(one_match(r'<meta name="description" content="([^"]*)">', page, page_path))
    face = one_match(r"--dialog:\s*(#[0-9a-fA-F]{6});", css, css_path)
    manifest = manifest.replace("@DESCRIPTION@", json.dumps(description, ensure_ascii=False)[1:-1])
    manifest = manifest.replace("@WINDOW_FACE@", face.lower())
    json.loads(manifest)

    os.makedirs(output, exist_ok=True)
    files = {"index.html": page.encode("utf-8"), "manifest.webmanifest": manifest.encode("utf-8")}
    for icon in icons:
        with open(icon, "rb") as file:
            files[os.path.basename(icon)] = file.read()
    version = hashlib.sha256()
    for name in sorted(files):
        version.update(name.encode("utf-8") + b"\0" + files[name] + b"\0")
    worker = worker.replace("@VERSION@", version.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(sorted(files)))
    files["sw.js"] = worker.encode("utf-8")
    # Every page of the site may be indexed; the file is for crawlers, not for the worker's cache.
    files["robots.txt"] = b"User-agent: *\nAllow: /\n"
    for name, data in files.items():
        with open(os.path.join(output, name), "wb") as file:
            file.write(data)


if __name__ == "__main__":
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
