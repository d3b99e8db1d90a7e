#!/usr/bin/env python3
"""Writes the C++ source that carries a page's tables: the bytes of plotnost.txt, vessah.txt and voda.txt
from a folder, as web/EmbeddedTableFiles.h declares them (PageTables).

    embed_tables.py FOLDER OUTPUT.cpp
"""
import os
import sys

NAMES = ["plotnost.txt", "vessah.txt", "voda.txt"]


def literal(data):
    # Octal escapes of three digits, so that a following digit never extends one.
    return "".join(chr(b) if 0x20 <= b < 0x7F and b not in b'"\\?' else "\\%03o" % b for b in data)


def main():
    folder, output = sys.argv[1:]
    lines = ["// Written by tools/embed_tables.py: the tables this page carries.",
             '#include "web/EmbeddedTableFiles.h"', "", "#include <array>", "",
             "namespace tarvel::web {", "namespace {", "using namespace std::string_view_literals;",
             "constexpr std::array files{"]
    for name in NAMES:
        with open(os.path.join(folder, name), "rb") as table:
            data = table.read()
        lines.append('    EmbeddedFile{"txt/%s", "%s"sv},' % (name, literal(data)))
    lines += ["};", "} // namespace", "", "const std::span<const EmbeddedFile> PageTables = files;", "",
              "} // namespace tarvel::web", ""]
    text = "\n".join(lines)
    try:
        with open(output, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(output, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
