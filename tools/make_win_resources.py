#!/usr/bin/env python3
"""Writes what the Windows program carries in its resources: the two faces of the window's font, subset
to the characters the window shows and can be typed, as TrueType, and the icon as an .ico holding the
program's PNG.

    make_win_resources.py REGULAR.ttf BOLD.ttf ICON.png OUTPUT_FOLDER
"""
import glob
import os
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from font_subset import FAMILY, subset_face  # noqa: E402


def subset_font(path, bold, output):
    font = subset_face(path, hinting=True, prune_unicode_ranges=True)  # GDI draws small sizes from the hints
    # GDI lays a line out by usWinAscent and usWinDescent. The face's own leave room for accents the subset
    # lacks, which would set the figures low in their boxes, below the "1," printed before Text1.
    head = font["head"]
    font["OS/2"].usWinAscent = font["hhea"].ascent = head.yMax
    font["OS/2"].usWinDescent = -head.yMin
    font["hhea"].descent = head.yMin
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 2, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    style = "Bold" if bold else "Regular"
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        names.setName(FAMILY, 1, platform, encoding, language)
        names.setName(style, 2, platform, encoding, language)
        names.setName(f"{FAMILY} {style}", 4, platform, encoding, language)
        names.setName(f"TarvelNarrow-{style}", 6, platform, encoding, language)
    font.save(output)


def write_icon(icon, output):
    """The .ico of one PNG, or of every tarvel-N.png in the folder `icon`, smallest first."""
    if os.path.isdir(icon):
        pngs = sorted(glob.glob(os.path.join(icon, "tarvel-*.png")),
                      key=lambda path: int(os.path.basename(path)[len("tarvel-"):-len(".png")]))
    else:
        pngs = [icon]
    images = []
    for png in pngs:
        with open(png, "rb") as file:
            images.append(file.read())
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    offset = 6 + 16 * len(images)
    for data in images:
        width, height = struct.unpack(">II", data[16:24])
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(output, "wb") as file:
        file.write(header + entries + b"".join(images))


def main(regular, bold, icon, folder):
    subset_font(regular, False, os.path.join(folder, "tarvel-narrow-regular.ttf"))
    subset_font(bold, True, os.path.join(folder, "tarvel-narrow-bold.ttf"))
    write_icon(icon, os.path.join(folder, "tarvel.ico"))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
