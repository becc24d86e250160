#!/usr/bin/python3
"""Builds "01 Digitall.ttf", the segmented display face of the play screen.

Every glyph is a set of strokes on a pixel grid laid out for 20 px, the size
the game draws at: 1000 units to the em, so one pixel is 50 units, strokes
are 2 px thick, capitals 16 px high on a 26 px line (20 above the baseline,
6 below), so that a text box, which centres by the line height, centres the
capitals. Strokes meet like the segments of a display: where two or more
end at one point their tips are pointed and a hair apart; a stroke that ends
against the side of another stops just short of it; a free end is square.

Each letter and digit differs from every other by at least a whole stroke at
20 px: the zero is slashed and the O wider, S turns on a slanted spine where 5
turns square, G hooks at the top right and its bar stops short of the left,
V is drawn in two slants, and the ascenders of b, d, h, k and l rise 2 px above
the capitals, l ending in a foot, so that l, i, 1 and I stand apart.

Run with Debian's python3 (python3-fonttools): /usr/bin/python3 make_font.py
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "01 Digitall"
UNITS_PER_EM = 1000
PX = 50  # font units per pixel at 20 px
COPYRIGHT = "Copyright (c) 2026 The Kolvane developers"
# The game's own licence, MIT, word for word as LICENSE at the top of the sources.
LICENCE = (
    "Made for the game Kolvane from its own outlines. " + COPYRIGHT + ". "
    "SPDX-License-Identifier: MIT. "
    "Permission is hereby granted, free of charge, to any person obtaining a copy "
    'of this software and associated documentation files (the "Software"), to deal '
    "in the Software without restriction, including without limitation the rights "
    "to use, copy, modify, merge, publish, distribute, sublicense, and/or sell "
    "copies of the Software, and to permit persons to whom the Software is "
    "furnished to do so, subject to the following conditions: "
    "The above copyright notice and this permission notice shall be included in all "
    "copies or substantial portions of the Software. "
    'THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR '
    "IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, "
    "FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE "
    "AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER "
    "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, "
    "OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE "
    "SOFTWARE."
)
ASCENT_PX = 20
DESCENT_PX = 6
CAP_PX = 16  # glyph rows run from 0 (cap top) down to 16 (baseline)
STROKE = 2.0
TIP_GAP = 0.3  # pulls each pointed tip back, leaving a hairline between segments
SIDE_GAP = 0.5  # between a stroke's end and the side of the stroke it abuts
LEFT_BEARING = 1
OVERLAP_SIMPLE = 0x40
RIGHT_BEARING = 2

# Stroke lines: ascender, cap top, middle, baseline, x-height, the bar of e, descender.
ROWS = {"A": -1, "T": 1, "M": 8, "B": 15, "X": 5, "E": 10, "D": 21}

# Each glyph: body width in pixels and its strokes. A stroke is a polyline of
# points "x.y"; x may be L, C or R (left, centre, right stroke line of the
# body), y one of the rows above, or either a number; a point written "=x.y"
# is a plain square corner rather than a segment joint. "dot x.y" is a 2 x 2
# square centred on the point. Strokes are separated by ";".
GLYPHS = {
    " ": (3, ""),
    "!": (2, "L.T L.10; dot L.B"),
    '"': (5, "L.T L.5; R.T R.5"),
    "#": (8, "2.3 2.14; 6.3 6.14; L.6 R.6; L.11 R.11"),
    "$": (8, "R.2 L.2 L.8 R.8 R.14 L.14; C.0 C.16"),
    "%": (8, "L.B R.T; dot 1.2; dot 7.14"),
    "&": (8, "R.B L.B L.M 5.M 5.T L.T L.M; R.10 R.B; 5.M R.10"),
    "'": (2, "L.T L.5"),
    "(": (4, "R.-1 L.2; L.2 L.M L.14; L.14 R.17"),
    ")": (4, "L.-1 R.2; R.2 R.M R.14; R.14 L.17"),
    "*": (8, "C.3 C.11; 1.5 7.9; 7.5 1.9"),
    "+": (8, "C.6 C.14; L.10 R.10"),
    ",": (2, "L.14 L.18"),
    "-": (6, "L.10 R.10"),
    ".": (2, "dot L.B"),
    "/": (8, "L.B R.T"),
    "0": (8, "L.T R.T R.M R.B L.B L.M L.T; 5.5 3.11"),
    "1": (8, "2.4 =5.T; =5.T 5.M 5.B"),
    "2": (8, "L.T R.T R.M L.M L.B R.B"),
    "3": (8, "L.T R.T R.M R.B L.B; L.M R.M"),
    "4": (8, "L.T L.M R.M; R.T R.M R.B"),
    "5": (8, "R.T L.T L.M R.M R.B L.B"),
    "6": (8, "R.T L.T L.M L.B R.B R.M L.M"),
    "7": (8, "L.T R.T R.M R.B"),
    "8": (8, "L.T R.T R.M R.B L.B L.M L.T; L.M R.M"),
    "9": (8, "R.M L.M L.T R.T R.M R.B L.B"),
    ":": (2, "dot L.8; dot L.B"),
    ";": (2, "dot L.8; L.14 L.18"),
    "<": (7, "R.4 L.9; L.9 R.14"),
    "=": (8, "L.7 R.7; L.12 R.12"),
    ">": (7, "L.4 R.9; R.9 L.14"),
    "?": (8, "L.T R.T R.M C.M C.11; dot C.B"),
    "@": (9, "R.B L.B L.T R.T R.11 4.11 4.5 R.5"),
    "A": (8, "L.B L.M L.T R.T R.M R.B; L.M R.M"),
    "B": (8, "=L.T =L.M =L.B; =L.T 6.T 6.M R.M R.B =L.B; =L.M 6.M"),
    "C": (8, "R.T L.T L.B R.B"),
    "D": (8, "=L.T =L.M =L.B; =L.T 4.T; 4.T R.4; R.4 R.M R.12; R.12 4.B; 4.B =L.B"),
    "E": (8, "R.T L.T L.M L.B R.B; L.M R.M"),
    "F": (8, "R.T L.T L.M L.B; L.M 6.M"),
    "G": (8, "R.4 R.T L.T L.B R.B R.9 4.9"),
    "H": (8, "L.T L.M L.B; R.T R.M R.B; L.M R.M"),
    "I": (6, "L.T R.T; C.T C.M C.B; L.B R.B"),
    "J": (8, "R.T R.M R.B L.B L.M"),
    "K": (8, "L.T L.M L.B; L.M 4.M; 4.M R.T; 4.M R.B"),
    "L": (8, "L.T L.M L.B R.B"),
    "M": (10, "L.B L.M L.T; R.T R.M R.B; L.T C.9; R.T C.9"),
    "N": (8, "L.B L.M L.T; L.T R.B; R.T R.M R.B"),
    "O": (10, "L.T R.T R.M R.B L.B L.M L.T"),
    "P": (8, "L.B L.M L.T R.T R.M L.M"),
    "Q": (10, "L.T R.T R.M R.B L.B L.M L.T; 6.11 10.16"),
    "R": (8, "L.B L.M L.T R.T R.M L.M; 4.M R.B"),
    "S": (8, "R.T L.T L.4; L.4 R.12; R.12 R.B L.B"),
    "T": (8, "L.T R.T; C.T C.M C.B"),
    "U": (8, "L.T L.M L.B R.B R.M R.T"),
    "V": (10, "L.T C.B; R.T C.B"),
    "W": (10, "L.T L.M L.B; R.T R.M R.B; L.B C.7; R.B C.7"),
    "X": (8, "L.T R.B; R.T L.B"),
    "Y": (8, "L.T L.M R.M R.T; C.M C.B"),
    "Z": (8, "L.T R.T; R.T L.B; L.B R.B"),
    "[": (4, "R.-1 L.-1 L.M L.17 R.17"),
    "\\": (8, "L.T R.B"),
    "]": (4, "L.-1 R.-1 R.M R.17 L.17"),
    "^": (8, "L.6 C.1; C.1 R.6"),
    "_": (8, "L.18 R.18"),
    "`": (3, "1.1 2.3"),
    "a": (8, "L.X R.X R.E R.B L.B L.E R.E"),
    "b": (8, "L.A L.X L.B R.B R.X L.X"),
    "c": (8, "R.X L.X L.B R.B"),
    "d": (8, "R.A R.X R.B L.B L.X R.X"),
    "e": (8, "R.E R.X L.X L.E L.B R.B; L.E R.E"),
    "f": (6, "R.T L.T L.X L.B; L.X 4.X"),
    "g": (8, "R.B L.B L.X R.X R.B R.D L.D"),
    "h": (8, "L.A L.X L.B; L.X R.X R.B"),
    "i": (2, "L.X L.B; dot L.1"),
    "j": (5, "R.X R.B R.D L.D; dot R.1"),
    "k": (8, "L.A L.X L.B; L.E R.X; L.E R.B"),
    "l": (5, "L.A L.X L.B R.B"),
    "m": (10, "L.B L.X C.X R.X R.B; C.X C.B"),
    "n": (8, "L.B L.X R.X R.B"),
    "o": (8, "L.X R.X R.B L.B L.X"),
    "p": (8, "L.D L.B L.X R.X R.B L.B"),
    "q": (8, "R.D R.B R.X L.X L.B R.B"),
    "r": (7, "L.B L.X R.X"),
    "s": (8, "R.X L.X L.E R.E R.B L.B"),
    "t": (7, "L.T L.X L.B R.B; L.X R.X"),
    "u": (8, "L.X L.B R.B R.X"),
    "v": (8, "L.X C.B; R.X C.B"),
    "w": (10, "L.X L.B C.B R.B R.X; C.B C.E"),
    "x": (8, "L.X R.B; R.X L.B"),
    "y": (8, "L.X L.B R.B; R.X R.B R.D L.D"),
    "z": (8, "L.X R.X; R.X L.B; L.B R.B"),
    "{": (6, "5.-1 3.-1 3.M 3.17 5.17; 1.M 3.M"),
    "|": (2, "L.-1 L.M L.17"),
    "}": (6, "1.-1 3.-1 3.M 3.17 1.17; 5.M 3.M"),
    "~": (8, "L.11 L.9 C.9 C.11 R.11 R.9"),
}


def parse_point(token, width):
    xs, ys = token.split(".", 1)
    columns = {"L": 1, "C": width / 2, "R": width - 1}
    x = columns[xs] if xs in columns else float(xs)
    y = ROWS[ys] if ys in ROWS else float(ys)
    return (float(x), float(y))


def parse_glyph(width, text):
    segments, dots, square = [], [], set()
    for stroke in filter(None, (s.strip() for s in text.split(";"))):
        words = stroke.split()
        if words[0] == "dot":
            dots.append(parse_point(words[1], width))
            continue
        points = []
        for w in words:
            point = parse_point(w.lstrip("="), width)
            if w.startswith("="):
                square.add(point)
            points.append(point)
        segments.extend(zip(points, points[1:]))
    return segments, dots, square


def is_axis(seg):
    (x0, y0), (x1, y1) = seg
    return x0 == x1 or y0 == y1


def lies_inside(point, seg):
    """True when the point is on the segment's line strictly between its ends."""
    (x0, y0), (x1, y1) = seg
    px, py = point
    if x0 == x1 == px:
        return min(y0, y1) < py < max(y0, y1)
    if y0 == y1 == py:
        return min(x0, x1) < px < max(x0, x1)
    return False


def axis_outline(seg, segments, square):
    """The outline of a horizontal or vertical stroke, ends shaped by what meets them."""
    p0, p1 = seg
    length = math.dist(p0, p1)
    dx, dy = (p1[0] - p0[0]) / length, (p1[1] - p0[1]) / length
    nx, ny = -dy, dx
    half = STROKE / 2
    axis = [s for s in segments if is_axis(s)]

    def end(point, sign):
        # sign +1 at the start (the stroke runs away from the point), -1 at the end.
        ux, uy = dx * sign, dy * sign
        shared = sum(1 for s in axis if point in s)
        if shared >= 2 and point not in square:
            tip = (point[0] + ux * TIP_GAP, point[1] + uy * TIP_GAP)
            shoulder = TIP_GAP + half
            return [
                (point[0] + ux * shoulder - nx * half * sign, point[1] + uy * shoulder - ny * half * sign),
                tip,
                (point[0] + ux * shoulder + nx * half * sign, point[1] + uy * shoulder + ny * half * sign),
            ]
        if point not in square and any(lies_inside(point, s) for s in axis if s is not seg):
            back = half + SIDE_GAP
        else:
            back = -half
        cx, cy = point[0] + ux * back, point[1] + uy * back
        return [(cx - nx * half * sign, cy - ny * half * sign), (cx + nx * half * sign, cy + ny * half * sign)]

    start = end(p0, 1)
    finish = end(p1, -1)
    return start + finish


def diagonal_outline(seg):
    """A slanted stroke with square ends reaching half a stroke past its points."""
    (x0, y0), (x1, y1) = seg
    length = math.dist((x0, y0), (x1, y1))
    dx, dy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -dy, dx
    half = STROKE / 2
    ax, ay = x0 - dx * half, y0 - dy * half
    bx, by = x1 + dx * half, y1 + dy * half
    return [
        (ax + nx * half, ay + ny * half),
        (bx + nx * half, by + ny * half),
        (bx - nx * half, by - ny * half),
        (ax - nx * half, ay - ny * half),
    ]


def clip(polygon, xmin, xmax, ymin, ymax):
    """Sutherland-Hodgman clipping of a convex outline to a box."""
    def cut(points, inside, cross):
        out = []
        for i, cur in enumerate(points):
            prev = points[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    points = polygon
    for inside, cross in (
        (lambda p: p[0] >= xmin, at_x(xmin)),
        (lambda p: p[0] <= xmax, at_x(xmax)),
        (lambda p: p[1] >= ymin, at_y(ymin)),
        (lambda p: p[1] <= ymax, at_y(ymax)),
    ):
        points = cut(points, inside, cross) if points else points
    return points


def glyph_outlines(width, text):
    segments, dots, square = parse_glyph(width, text)
    outlines = []
    ys = [p[1] for s in segments for p in s] + [d[1] for d in dots]
    top, bottom = (min(ys) - STROKE / 2, max(ys) + STROKE / 2) if ys else (0, 0)
    for seg in segments:
        if is_axis(seg):
            outlines.append(axis_outline(seg, segments, square))
        else:
            outlines.append(clip(diagonal_outline(seg), 0, width, top, bottom))
    for (x, y) in dots:
        h = STROKE / 2
        outlines.append([(x - h, y - h), (x + h, y - h), (x + h, y + h), (x - h, y + h)])
    return [o for o in outlines if len(o) >= 3]


def to_units(point):
    x, y = point
    return (round((x + LEFT_BEARING) * PX), round((CAP_PX - y) * PX))


def draw(outlines):
    pen = TTGlyphPen(None)
    for outline in outlines:
        pts = [to_units(p) for p in outline]
        pts = [p for i, p in enumerate(pts) if p != pts[i - 1]]
        area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1]))
        if area > 0:  # TrueType outer contours run clockwise
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    glyph = pen.glyph()
    if outlines:
        # Strokes overlap where they meet; this tells rasterisers to expect it.
        glyph.flags[0] |= OVERLAP_SIMPLE
    return glyph


def notdef():
    pen = TTGlyphPen(None)
    box = [(LEFT_BEARING, 0), (LEFT_BEARING, CAP_PX), (LEFT_BEARING + 8, CAP_PX), (LEFT_BEARING + 8, 0)]
    inner = [(LEFT_BEARING + 2, 2), (LEFT_BEARING + 6, 2), (LEFT_BEARING + 6, CAP_PX - 2), (LEFT_BEARING + 2, CAP_PX - 2)]
    for contour in (box, inner):
        pen.moveTo((contour[0][0] * PX, contour[0][1] * PX))
        for x, y in contour[1:]:
            pen.lineTo((x * PX, y * PX))
        pen.closePath()
    return pen.glyph()


def glyph_name(ch):
    return "space" if ch == " " else "uni%04X" % ord(ch)


def build(path):
    order = [".notdef"] + [glyph_name(chr(c)) for c in range(32, 127)]
    glyphs = {".notdef": notdef()}
    metrics = {".notdef": ((8 + LEFT_BEARING + RIGHT_BEARING) * PX, LEFT_BEARING * PX)}
    cmap = {}
    for code in range(32, 127):
        ch = chr(code)
        width, text = GLYPHS[ch]
        name = glyph_name(ch)
        glyphs[name] = draw(glyph_outlines(width, text))
        advance = (width + LEFT_BEARING + RIGHT_BEARING) * PX
        metrics[name] = (advance, LEFT_BEARING * PX)
        cmap[code] = name

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    for name in order:
        glyf[name].recalcBounds(glyf)
        metrics[name] = (metrics[name][0], getattr(glyf[name], "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT_PX * PX, descent=-DESCENT_PX * PX, lineGap=0)
    fb.setupNameTable(
        {
            "familyName": FAMILY,
            "styleName": "Regular",
            "uniqueFontIdentifier": "Kolvane: " + FAMILY,
            "fullName": FAMILY,
            "psName": "01Digitall",
            "version": "Version 1.000",
            "typographicFamily": FAMILY,
            "typographicSubfamily": "Regular",
            "copyright": COPYRIGHT,
            "manufacturer": "The Kolvane developers",
            "licenseDescription": LICENCE,
            "licenseInfoURL": "https://spdx.org/licenses/MIT.html",
        }
    )
    fb.setupOS2(
        sTypoAscender=ASCENT_PX * PX,
        sTypoDescender=-DESCENT_PX * PX,
        sTypoLineGap=0,
        usWinAscent=ASCENT_PX * PX,
        usWinDescent=DESCENT_PX * PX,
        sxHeight=12 * PX,
        sCapHeight=CAP_PX * PX,
        version=4,
        fsType=0,
        fsSelection=0x40 | 0x80,  # REGULAR, USE_TYPO_METRICS
        achVendID="KLVN",
        usWeightClass=400,
        ulUnicodeRange1=1,
        ulCodePageRange1=1,
    )
    fb.setupPost(isFixedPitch=0, underlinePosition=-3 * PX, underlineThickness=PX)
    # A fixed date keeps the file the same from run to run.
    fb.updateHead(created=3900000000, modified=3900000000)
    fb.save(path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, FAMILY + ".ttf")
    build(out)
    print("wrote", out)
