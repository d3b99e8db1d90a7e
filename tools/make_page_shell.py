#!/usr/bin/env python3
"""Writes the web page's shell, which emscripten fills with the core: the page's style (with the control
table's facts written in) and script, the control table the core wrote and the window written from it
as HTML, the window icon as favicon, and the two faces of the window's font, subset to the characters
the page shows and can be typed, as WOFF2 data for the page's script. Everything ends up inside the one
HTML file.

    make_page_shell.py TEMPLATE CSS SCRIPT CONTROL_TABLE.json ICON REGULAR.ttf BOLD.ttf OUTPUT
"""
import base64
import html
import io
import json
import sys

from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from font_subset import FAMILY, subset_face  # noqa: E402
from page_window import window_html, window_style  # noqa: E402


def subset_font(path, weight):
    font = subset_face(path, hinting=False, flavor="woff2", desubroutinize=True)
    # Without hinting the subset carries no TrueType program at all, and FreeType (WebKitGTK's
    # rasteriser) then hints it with its own auto-hinter, which at 11 to 13 pixels snaps a full stop,
    # advance and all, to nothing. A control-value program that only sets dropout control, as the
    # original face's does, keeps it on the TrueType path.
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromAssembly(["PUSHW[ ]", "511", "SCANCTRL[ ]", "PUSHB[ ]", "4", "SCANTYPE[ ]"])
    font["prep"] = prep
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16):
            names.removeNames(nameID=record.nameID)
    style = "Bold" if weight == 700 else "Regular"
    names.setName(FAMILY, 1, 3, 1, 0x409)
    names.setName(f"{FAMILY} {style}", 4, 3, 1, 0x409)
    names.setName(style, 2, 3, 1, 0x409)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    data = base64.b64encode(out.getvalue()).decode("ascii")
    # Data for page.js, which hands it to the document's fonts before the first layout: a face from bytes
    # is there at once, where an @font-face rule loads it later and lays the window out twice.
    return (f'<script type="font/woff2" class="font-face" data-family="{FAMILY}" data-weight="{weight}">'
            f'{data}</script>')


def main(template, css, script, control_table, icon, regular, bold, output):
    with open(icon, "rb") as file:
        favicon = base64.b64encode(file.read()).decode("ascii")
    fonts = "\n".join([subset_font(regular, 400), subset_font(bold, 700)])
    with open(template, encoding="utf-8") as file:
        page = file.read()
    with open(css, encoding="utf-8") as file:
        style = file.read()
    with open(script, encoding="utf-8") as file:
        code = file.read()
    with open(control_table, encoding="utf-8") as file:
        table = file.read().replace("</", "<\\/")  # data inside a script element ends at no "</"
    controls = json.loads(table)
    title = html.escape(controls["caption"])
    marks = (("@TITLE@", title), ("@FAVICON@", favicon), ("@FONTS@", fonts),
             ("@STYLE@", window_style(style, controls)), ("@WINDOW@", window_html(controls)),
             ("@CONTROL_TABLE@", table), ("@PAGE_SCRIPT@", code))
    for mark, text in marks:
        if mark not in page:
            sys.exit(f"{template}: no {mark}")
        page = page.replace(mark, text)
    with open(output, "w", encoding="utf-8") as file:
        file.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    main(*sys.argv[1:])
