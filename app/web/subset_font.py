#!/usr/bin/env python3
"""Writes a WOFF2 subset of Noto Sans CJK JP holding only the glyphs the program can show.

usage: subset_font.py FONT.ttc OUT.woff2 SOURCE...

The characters are every character of the given sources (the layouts, the drill's and the
form's code, the page), with printable ASCII; the face is the collection's Japanese one. The
output is the same bytes for the same inputs: the subsetter keeps no time stamp of its own and
the head table's modified date is the source font's.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

JAPANESE_FACE = "Noto Sans CJK JP"


def program_text(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            chars.update(ch for ch in f.read() if ord(ch) >= 0x20)
    return "".join(sorted(chars))


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    collection, out, sources = argv[1], argv[2], argv[3:]
    fonts = TTCollection(collection, lazy=False).fonts
    face = next((f for f in fonts if f["name"].getDebugName(1) == JAPANESE_FACE), None)
    if face is None:
        print(f"{collection} holds no {JAPANESE_FACE}", file=sys.stderr)
        return 1
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=program_text(sources))
    subsetter.subset(face)
    face.flavor = "woff2"
    face.recalcTimestamp = False  # the source face's date, not the build's
    face.save(out, reorderTables=False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
