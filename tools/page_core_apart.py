#!/usr/bin/env python3
"""Moves the core's WebAssembly out of emscripten's script, where it is a data: URL inside the code, into
an element of its own that the browser never runs as script (`<script type="application/wasm"
id="CoreWasm">`), so that the engine does not compile 120 KB of base64 as JavaScript. The page's script
decodes the bytes and hands them to emscripten; emscripten's own URL is left empty.

    page_core_apart.py PAGE.html
"""
import re
import sys

PREFIX = "data:application/octet-stream;base64,"


def main(path):
    with open(path, encoding="utf-8") as file:
        page = file.read()
    found = list(re.finditer(r'wasmBinaryFile="' + re.escape(PREFIX) + r'([A-Za-z0-9+/=]+)"', page))
    if len(found) != 1:
        sys.exit(f"{path}: {len(found)} embedded WebAssembly modules, not one")
    match = found[0]
    script = page.rfind("<script>", 0, match.start())
    if script < 0:
        sys.exit(f"{path}: the WebAssembly is not inside a script")
    data = f'<script type="application/wasm" id="CoreWasm">{match.group(1)}</script>\n'
    page = (page[:script] + data + page[script:match.start()] + f'wasmBinaryFile="{PREFIX}"' +
            page[match.end():])
    with open(path, "w", encoding="utf-8") as file:
        file.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
