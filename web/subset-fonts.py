#!/usr/bin/python3
"""Cuts the UI fonts down to the glyphs the game loads into its atlas (the kGlyphs ranges of FontAtlas.cpp),
so the web download carries nothing it never draws. Usage: subset-fonts.py OVERLAY_CPP OUT_DIR FONT..."""
import os
import re
import sys

from fontTools import subset


def glyph_ranges(source):
    text = open(source, encoding="utf-8").read()
    block = re.search(r"kGlyphs\[\]\s*=\s*\{(.*?)\};", text, re.S)
    if not block:
        sys.exit(f"subset-fonts: no kGlyphs table in {source}")
    body = re.sub(r"//[^\n]*", "", block.group(1))
    values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", body)]
    if len(values) < 2 or len(values) % 2:
        sys.exit(f"subset-fonts: kGlyphs in {source} is not a list of ranges")
    return [(values[i], values[i + 1]) for i in range(0, len(values), 2)]


def main():
    source, out_dir, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
    unicodes = [c for lo, hi in glyph_ranges(source) for c in range(lo, hi + 1)]
    os.makedirs(out_dir, exist_ok=True)
    for font in fonts:
        options = subset.Options()
        options.hinting = False  # the atlas rasteriser ignores hints
        options.layout_features = []
        options.name_IDs = []
        options.notdef_outline = True
        f = subset.load_font(font, options)
        s = subset.Subsetter(options)
        s.populate(unicodes=unicodes)
        s.subset(f)
        subset.save_font(f, os.path.join(out_dir, os.path.basename(font)), options)


main()
