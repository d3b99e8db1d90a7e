"""The window's font cut down to what the program shows and can be typed, for the page and the Windows
program alike: one family name, one character set, one choice of features and kept names."""
from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Tarvel Narrow"  # a subset may not carry the original face's name
# Printable ASCII, the Russian alphabet with Ё and ё, and the punctuation of the captions and messages.
CHARACTERS = [*range(0x20, 0x7F), *range(0x410, 0x450), 0x401, 0x451, 0xAB, 0xBB, 0x2026, 0x2013, 0x2014, 0xA0]


def subset_face(path, hinting, **options):
    """The face at `path` subset to CHARACTERS, with or without its hints; `options` are further
    fontTools subset options of one target."""
    font = TTFont(path, recalcTimestamp=False)  # the face's own date, not the build's: the same bytes every build
    chosen = subset.Options()
    chosen.set(layout_features=["kern", "liga"],
               name_IDs=[0, 13, 14],  # the copyright and the licence travel with the font
               hinting=hinting, **options)
    subsetter = subset.Subsetter(chosen)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    return font
