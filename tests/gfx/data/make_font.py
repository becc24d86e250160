#!/usr/bin/python3
"""Makes KolvaneBlock.ttf, a tiny font of the family "Kolvane Block" that no
system has (run with Debian's python3, which has fontTools).

Its "I" is a solid block from the baseline to 700 units up, 100 to 900 units
across, with an advance of a whole em (1000 units): drawn at 20 pixels it is an
unmistakable 16 x 14 rectangle 20 pixels wide. Space advances half an em.
"""
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

here = os.path.dirname(os.path.abspath(__file__))


def block(left, bottom, right, top):
    pen = TTGlyphPen(None)
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()
    return pen.glyph()


builder = FontBuilder(1000, isTTF=True)
builder.setupGlyphOrder([".notdef", "space", "I"])
builder.setupCharacterMap({0x20: "space", 0x49: "I"})
builder.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "space": TTGlyphPen(None).glyph(),
                   "I": block(100, 0, 900, 700)})
builder.setupHorizontalMetrics({".notdef": (500, 0), "space": (500, 0), "I": (1000, 100)})
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Kolvane Block", "styleName": "Regular"})
builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
builder.setupPost()
builder.save(os.path.join(here, "KolvaneBlock.ttf"))
