#!/usr/bin/python3
"""Draws the game's pictures: backgrounds, titles, plates, blocks and the bar.

One look for every screen: a deep night-blue field, panels of dark glass with
a cyan rim, captions in light cyan capitals, warm orange for what counts.
The game draws its own texts and numbers over these pictures, so every place
it writes to is left clear here; the regions it cuts out are noted where each
picture is made.

Run with Debian's python3 (python3-cairo, python3-pil):
    /usr/bin/python3 make_pictures.py [output folder]
Captions are set in DejaVu Sans (fonts-dejavu-core).
"""

import math
import os
import random
import subprocess
import sys

import cairo
from PIL import Image

SANS = "DejaVu Sans"

# Palette shared by all screens.
NIGHT_TOP = (0.035, 0.050, 0.130)
NIGHT_BOTTOM = (0.075, 0.040, 0.150)
RIM = (0.33, 0.80, 1.00)
CAPTION = (0.62, 0.90, 1.00)
GLASS = (0.020, 0.030, 0.085)
WELL = (0.016, 0.022, 0.055)
ORANGE = (1.0, 0.588, 0.039)

# Block colours, in the order of the colour numbers 1 to 7 (I J L O S T Z).
BLOCK_COLOURS = [
    (0.05, 0.82, 0.90),  # I cyan
    (0.16, 0.36, 0.95),  # J blue
    (1.00, 0.53, 0.02),  # L orange
    (1.00, 0.90, 0.16),  # O yellow
    (0.22, 0.80, 0.27),  # S green
    (0.66, 0.26, 0.86),  # T purple
    (0.90, 0.12, 0.18),  # Z red
]

# The seven shapes in their first orientation, for decoration.
SHAPES = [
    [(0, 0), (1, 0), (2, 0), (3, 0)],
    [(0, 0), (0, 1), (1, 1), (2, 1)],
    [(2, 0), (0, 1), (1, 1), (2, 1)],
    [(0, 0), (1, 0), (0, 1), (1, 1)],
    [(1, 0), (2, 0), (0, 1), (1, 1)],
    [(1, 0), (0, 1), (1, 1), (2, 1)],
    [(0, 0), (1, 0), (1, 1), (2, 1)],
]


def surface(width, height):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    return s, cairo.Context(s)


def save(s, folder, name):
    data = bytes(s.get_data())
    img = Image.frombuffer("RGBA", (s.get_width(), s.get_height()), data, "raw", "BGRa", s.get_stride(), 1)
    if img.getextrema()[3][0] == 255:
        img = img.convert("RGB")
    img.save(os.path.join(folder, name), optimize=True)


def rounded(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def vertical(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *colour)
    return g


def glow(cr, path, colour, width, layers=6, alpha=0.10):
    """A soft halo: the path stroked wide and faint, then narrower and brighter."""
    for i in range(layers, 0, -1):
        cr.save()
        path()
        cr.set_source_rgba(*colour, alpha)
        cr.set_line_width(width * i / layers)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
        cr.restore()


def caption(cr, text, cx, baseline, size, colour=CAPTION, spacing=0.18, weight=cairo.FONT_WEIGHT_BOLD):
    """Spaced capitals centred on cx."""
    cr.select_font_face(SANS, cairo.FONT_SLANT_NORMAL, weight)
    cr.set_font_size(size)
    gap = size * spacing
    widths = [cr.text_extents(ch).x_advance for ch in text]
    total = sum(widths) + gap * (len(text) - 1)
    x = cx - total / 2
    cr.set_source_rgb(*colour)
    for ch, w in zip(text, widths):
        cr.move_to(x, baseline)
        cr.show_text(ch)
        x += w + gap


def night(cr, width, height, seed, shapes=26, avoid=()):
    """The common backdrop: a dark gradient, a low glow and drifting shapes."""
    cr.set_source(vertical(0, height, [(0, (*NIGHT_TOP, 1)), (1, (*NIGHT_BOTTOM, 1))]))
    cr.paint()
    halo = cairo.RadialGradient(width / 2, height * 0.42, 20, width / 2, height * 0.42, width * 0.7)
    halo.add_color_stop_rgba(0, 0.10, 0.22, 0.45, 0.55)
    halo.add_color_stop_rgba(1, 0.10, 0.22, 0.45, 0.0)
    cr.set_source(halo)
    cr.paint()
    # A faint floor of cells, brightest under the glow, like the matrix's own.
    cr.save()
    cr.set_line_width(1)
    for x in range(8, width, 32):
        cr.move_to(x + 0.5, 0)
        cr.line_to(x + 0.5, height)
    for y in range(12, height, 32):
        cr.move_to(0, y + 0.5)
        cr.line_to(width, y + 0.5)
    floor = cairo.RadialGradient(width / 2, height * 0.45, 40, width / 2, height * 0.45, width * 0.62)
    floor.add_color_stop_rgba(0, 0.45, 0.65, 1.0, 0.07)
    floor.add_color_stop_rgba(1, 0.45, 0.65, 1.0, 0.0)
    cr.set_source(floor)
    cr.stroke()
    cr.restore()
    rng = random.Random(seed)
    placed = 0
    while placed < shapes:
        shape = rng.randrange(7)
        cell = rng.choice([22, 28, 34, 40])
        x, y = rng.uniform(-40, width), rng.uniform(-40, height)
        angle = rng.choice([0, 90, 180, 270]) * math.pi / 180
        cells = []
        for (i, j) in SHAPES[shape]:
            cx = x + math.cos(angle) * (i + 0.5) * cell - math.sin(angle) * (j + 0.5) * cell
            cy = y + math.sin(angle) * (i + 0.5) * cell + math.cos(angle) * (j + 0.5) * cell
            cells.append((cx, cy))
        h = cell / 2 + 6
        if any(cx + h > l and cx - h < r and cy + h > t and cy - h < b for (cx, cy) in cells for (l, t, r, b) in avoid):
            continue
        placed += 1
        r, g, b = BLOCK_COLOURS[shape]
        alpha = rng.uniform(0.05, 0.10)
        cr.save()
        cr.translate(x, y)
        cr.rotate(angle)
        for (i, j) in SHAPES[shape]:
            rounded(cr, i * cell + 1.5, j * cell + 1.5, cell - 3, cell - 3, 3)
            cr.set_source_rgba(r, g, b, alpha * 0.6)
            cr.fill_preserve()
            cr.set_source_rgba(r, g, b, alpha * 1.6)
            cr.set_line_width(1.2)
            cr.stroke()
        cr.restore()
    # Darken the edges so the middle, where the game writes, stays calm.
    vignette = cairo.RadialGradient(width / 2, height / 2, height * 0.35, width / 2, height / 2, width * 0.75)
    vignette.add_color_stop_rgba(0, 0, 0, 0, 0)
    vignette.add_color_stop_rgba(1, 0, 0, 0, 0.55)
    cr.set_source(vignette)
    cr.paint()


def panel(cr, x, y, w, h, r=10, fill_alpha=0.82):
    """Dark glass with a cyan rim and a faint halo."""
    glow(cr, lambda: rounded(cr, x, y, w, h, r), RIM, 10, layers=5, alpha=0.05)
    rounded(cr, x, y, w, h, r)
    cr.set_source(vertical(y, y + h, [(0, (*GLASS, fill_alpha)), (1, (GLASS[0] * 0.6, GLASS[1] * 0.6, GLASS[2] * 0.8, fill_alpha))]))
    cr.fill_preserve()
    cr.set_source_rgba(*RIM, 0.85)
    cr.set_line_width(1.5)
    cr.stroke()
    # A sheen along the top edge.
    rounded(cr, x + 3, y + 3, w - 6, min(h * 0.35, 22), max(r - 3, 2))
    cr.set_source(vertical(y + 3, y + 3 + min(h * 0.35, 22), [(0, (1, 1, 1, 0.07)), (1, (1, 1, 1, 0))]))
    cr.fill()


def window(cr, x, y, w, h):
    """An inset read-out where the game writes a number, lined like a display."""
    rounded(cr, x, y, w, h, 6)
    cr.set_source_rgba(0.0, 0.0, 0.02, 0.78)
    cr.fill_preserve()
    cr.save()
    cr.clip()
    for row in range(y + 2, y + h - 1, 3):
        cr.rectangle(x + 2, row, w - 4, 1)
    cr.set_source_rgba(0.35, 0.60, 1.0, 0.045)
    cr.fill()
    cr.restore()
    rounded(cr, x, y, w, h, 6)
    cr.set_source_rgba(*RIM, 0.28)
    cr.set_line_width(1)
    cr.stroke()


def block(cr, x, y, colour, size=24):
    """A bevelled, opaque block: light top and left, dark bottom and right."""
    r, g, b = colour

    def shade(k):
        return (r * k, g * k, b * k)

    def lift(t):
        return (r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t)

    s = size
    bevel = max(2, round(size / 8))
    cr.rectangle(x, y, s, s)
    cr.set_source_rgb(*shade(0.30))
    cr.fill()
    e = 1  # the dark edge round the block keeps neighbours apart
    faces = [
        ([(e, e), (s - e, e), (s - e - bevel, e + bevel), (e + bevel, e + bevel)], lift(0.55)),
        ([(e, e), (e + bevel, e + bevel), (e + bevel, s - e - bevel), (e, s - e)], lift(0.28)),
        ([(s - e, e), (s - e, s - e), (s - e - bevel, s - e - bevel), (s - e - bevel, e + bevel)], shade(0.66)),
        ([(e, s - e), (e + bevel, s - e - bevel), (s - e - bevel, s - e - bevel), (s - e, s - e)], shade(0.48)),
    ]
    for pts, c in faces:
        cr.move_to(x + pts[0][0], y + pts[0][1])
        for px, py in pts[1:]:
            cr.line_to(x + px, y + py)
        cr.close_path()
        cr.set_source_rgb(*c)
        cr.fill()
    inset = e + bevel
    face = cairo.LinearGradient(x + inset, y + inset, x + s - inset, y + s - inset)
    face.add_color_stop_rgb(0, *lift(0.18))
    face.add_color_stop_rgb(1, *shade(0.86))
    cr.rectangle(x + inset, y + inset, s - 2 * inset, s - 2 * inset)
    cr.set_source(face)
    cr.fill()
    # A soft gloss over the upper half of the face.
    top = y + inset
    half = (s - 2 * inset) / 2
    cr.rectangle(x + inset, top, s - 2 * inset, half)
    cr.set_source(vertical(top, top + half, [(0, (1, 1, 1, 0.26)), (1, (1, 1, 1, 0.02))]))
    cr.fill()


def title(cr, text, cx, baseline, size):
    """A large heading: a cyan-to-violet face, a dark edge and a halo."""
    cr.select_font_face(SANS, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    ext = cr.text_extents(text)
    x = cx - ext.x_advance / 2

    def path():
        cr.move_to(x, baseline)
        cr.text_path(text)

    glow(cr, path, (0.25, 0.65, 1.0), 26, layers=8, alpha=0.06)
    path()
    cr.set_source_rgba(0, 0, 0.05, 0.9)
    cr.set_line_width(6)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    path()
    top = baseline + ext.y_bearing
    cr.set_source(vertical(top, baseline, [(0, (0.80, 0.97, 1.0, 1)), (0.55, (0.35, 0.78, 1.0, 1)), (1, (0.55, 0.40, 1.0, 1))]))
    cr.fill()
    return ext


def make_main_background(folder):
    s, cr = surface(800, 600)
    # Shapes keep out of the menu's column and the score table.
    night(cr, 800, 600, seed=7, shapes=22, avoid=[(150, 0, 650, 130), (200, 140, 600, 512), (96, 130, 704, 484), (45, 515, 795, 572)])
    save(s, folder, "MainBackground.png")


def title_blocks(cr, cx, y, size):
    """A row of the seven colours under a title."""
    gap = 4
    total = 7 * size + 6 * gap
    x = cx - total / 2
    for colour in BLOCK_COLOURS:
        block(cr, x, y, colour, size)
        x += size + gap


def make_menu_title(folder):
    # Only the band above y 140 is drawn: the menu items start at y 150.
    s, cr = surface(800, 600)
    title(cr, "Kolvane", 400, 104, 92)
    title_blocks(cr, 400, 117, 16)
    save(s, folder, "MenuTitle.png")


def make_menu_items(folder):
    # Rows 0-56: the plate of an item; rows 58-113: the selected item's plate.
    # The game writes the item's name centred over each, 30 px high, white
    # (grey for an item that cannot be chosen).
    s, cr = surface(382, 114)
    x, w = 4, 374
    panel(cr, x, 5, w, 47, r=12, fill_alpha=0.80)

    y0 = 58
    glow(cr, lambda: rounded(cr, x, y0 + 5, w, 46, 12), (0.3, 0.85, 1.0), 9, layers=5, alpha=0.09)
    rounded(cr, x, y0 + 5, w, 46, 12)
    cr.set_source(vertical(y0 + 5, y0 + 51, [(0, (0.10, 0.52, 0.80, 0.97)), (0.5, (0.05, 0.33, 0.62, 0.97)), (1, (0.06, 0.20, 0.48, 0.97))]))
    cr.fill_preserve()
    cr.set_source_rgba(0.70, 0.95, 1.0, 1.0)
    cr.set_line_width(2)
    cr.stroke()
    rounded(cr, x + 4, y0 + 8, w - 8, 18, 9)
    cr.set_source(vertical(y0 + 8, y0 + 26, [(0, (1, 1, 1, 0.20)), (1, (1, 1, 1, 0.0))]))
    cr.fill()
    # Pointers at both ends, well clear of the centred text.
    for px, direction in ((24, 1), (382 - 24, -1)):
        cy = y0 + 28
        cr.move_to(px - 6 * direction, cy - 8)
        cr.line_to(px + 6 * direction, cy)
        cr.line_to(px - 6 * direction, cy + 8)
        cr.close_path()
        cr.set_source_rgb(*ORANGE)
        cr.fill()
    save(s, folder, "MenuItems.png")


# Where the play screen draws, as the game's rectangles: top, bottom, left and
# right, the right and bottom edges outside. The panels of the play background
# are laid round these, so the art follows the layout.
PLAY_LAYOUT = {
    "matrix": (34, 562, 280, 520),  # 10 x 22 cells of 24 px
    "preview": (165, 220, 80, 225),  # the next tetrad is centred in it
    "multiplier": (330, 450, 50, 235),  # "Multiplier: X" from (75, 390), the bar at x 85-211, y 405-429
    "score": (145, 210, 620, 730),  # each number is centred in its box
    "lines": (320, 385, 620, 730),
    "level": (500, 565, 620, 730),
}
PLAY_PANELS = [("NEXT", "preview"), ("COMBO", "multiplier"), ("SCORE", "score"), ("LINES", "lines"), ("LEVEL", "level")]
WELL_MARGIN = 8  # between a rectangle and the rim of the well framing it, on every side
PANEL_PAD = 12  # between a well and its panel's rim, at the sides and below
HEADING = 30  # the band above a well that holds the panel's caption


def grow(rect, by):
    top, bottom, left, right = rect
    return (top - by, bottom + by, left - by, right + by)


def play_panels():
    """Each panel's caption, well and outline (top, bottom, left, right).

    A well frames its rectangle with WELL_MARGIN on every side; a panel holds
    the caption above its well. Panels in one column share their left and right
    edges, so the widest well of a column sets them."""
    wells = {name: grow(PLAY_LAYOUT[name], WELL_MARGIN) for _, name in PLAY_PANELS}
    columns = {}
    for _, name in PLAY_PANELS:
        _, _, left, right = wells[name]
        column = "left" if right <= PLAY_LAYOUT["matrix"][2] else "right"
        edges = columns.get(column, (left, right))
        columns[column] = (min(edges[0], left), max(edges[1], right))
    panels = []
    for caption_text, name in PLAY_PANELS:
        top, bottom, _, _ = wells[name]
        left, right = columns["left" if wells[name][3] <= PLAY_LAYOUT["matrix"][2] else "right"]
        outline = (top - HEADING - PANEL_PAD // 2, bottom + PANEL_PAD, left - PANEL_PAD, right + PANEL_PAD)
        panels.append((caption_text, wells[name], outline))
    return panels


def make_play_background(folder):
    s, cr = surface(800, 600)
    panels = play_panels()
    top, bottom, left, right = PLAY_LAYOUT["matrix"]
    keep_clear = [(left - 16, top - 16, right + 16, bottom + 16)]
    keep_clear += [(o[2] - 12, o[0] - 12, o[3] + 12, o[1] + 12) for _, _, o in panels]
    column_left = min(o[2] for _, _, o in panels)
    column_right = max(o[3] for _, _, o in panels if o[3] <= left)
    column_centre = (column_left + column_right) / 2
    keep_clear += [(column_left, 30, column_right, 90), (column_left, 470, column_right, 570)]
    # Shapes drift only beside the panels, away from the well.
    night(cr, 800, 600, seed=11, shapes=10, avoid=keep_clear)

    # The well of the matrix.
    cols, rows, cell = 10, 22, 24
    glow(cr, lambda: cr.rectangle(left - 5, top - 5, right - left + 10, bottom - top + 10), RIM, 14, layers=6, alpha=0.06)
    rounded(cr, left - 7, top - 7, right - left + 14, bottom - top + 14, 8)
    cr.set_source(vertical(top, bottom, [(0, (0.09, 0.16, 0.32, 1)), (1, (0.07, 0.09, 0.24, 1))]))
    cr.fill()
    rounded(cr, left - 7, top - 7, right - left + 14, bottom - top + 14, 8)
    cr.set_source_rgba(*RIM, 0.9)
    cr.set_line_width(1.5)
    cr.stroke()
    cr.rectangle(left, top, right - left, bottom - top)
    cr.set_source(vertical(top, bottom, [(0, (*WELL, 1)), (1, (WELL[0] * 1.3, WELL[1] * 1.1, WELL[2] * 1.5, 1))]))
    cr.fill()
    cr.set_line_width(1)
    cr.set_source_rgba(0.35, 0.55, 0.95, 0.10)
    for c in range(1, cols):
        cr.move_to(left + c * cell + 0.5, top)
        cr.line_to(left + c * cell + 0.5, bottom)
    for r in range(1, rows):
        cr.move_to(left, top + r * cell + 0.5)
        cr.line_to(right, top + r * cell + 0.5)
    cr.stroke()
    cr.rectangle(left - 0.5, top - 0.5, right - left + 1, bottom - top + 1)
    cr.set_source_rgba(0, 0, 0, 0.8)
    cr.stroke()

    # The panels: a caption over a well that frames where the game draws.
    for caption_text, (wt, wb, wl, wr), (pt, pb, pl, pr) in panels:
        panel(cr, pl, pt, pr - pl, pb - pt)
        caption(cr, caption_text, (wl + wr) / 2, wt - 10, 17)
        window(cr, wl, wt, wr - wl, wb - wt)
        # A narrow well in a wide column: chevrons in the spare side lead to it.
        spare = wl - pl - PANEL_PAD
        if spare >= 24:
            cy = (wt + wb) / 2
            for i in range(3):
                x = pl + (wl - pl - 26) / 2 + 10 * i
                cr.move_to(x, cy - 7)
                cr.line_to(x + 6, cy)
                cr.line_to(x, cy + 7)
                cr.set_source_rgba(*CAPTION, 0.25 + 0.25 * i)
                cr.set_line_width(2.5)
                cr.set_line_join(cairo.LINE_JOIN_MITER)
                cr.stroke()

    # The name and the keys, small, where nothing else is drawn.
    title(cr, "Kolvane", column_centre, 78, 40)
    hints = [("\u2190 \u2192", "move"), ("\u2191", "turn"), ("\u2193", "drop"), ("Esc", "menu")]
    cr.select_font_face(SANS, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(14)
    for i, (key, what) in enumerate(hints):
        y = 496 + i * 22
        cr.set_source_rgba(*CAPTION, 0.85)
        ext = cr.text_extents(key)
        cr.move_to(column_centre - 14 - ext.x_advance, y)
        cr.show_text(key)
        cr.set_source_rgba(0.75, 0.80, 0.95, 0.70)
        cr.move_to(column_centre - 2, y)
        cr.show_text(what)
    save(s, folder, "PlayBckgnd.png")


def make_blocks(folder):
    # Colour k sits at the k-th 24 x 24 cell, five to a row: 1-5 on top, 6-7 below.
    s, cr = surface(120, 48)
    for k, colour in enumerate(BLOCK_COLOURS):
        block(cr, 24 * (k % 5), 24 * (k // 5), colour)
    save(s, folder, "Block.PNG")


def make_progress_bar(folder):
    # Rows 0-23: the frame, clear inside so the fill shows; rows 27-50: the fill.
    s, cr = surface(126, 51)
    rounded(cr, 1, 1, 124, 22, 6)
    rounded(cr, 3, 3, 120, 18, 4)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.set_source_rgba(0.80, 0.96, 1.0, 1.0)
    cr.fill()
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    rounded(cr, 0.5, 0.5, 125, 23, 7)
    cr.set_source_rgba(0, 0, 0.05, 0.9)
    cr.set_line_width(1)
    cr.stroke()
    for tick in range(1, 6):
        x = 3 + tick * 20
        cr.rectangle(x, 3, 1, 3)
        cr.rectangle(x, 18, 1, 3)
    cr.set_source_rgba(0.80, 0.96, 1.0, 0.55)
    cr.fill()

    y = 27
    rounded(cr, 0, y, 126, 24, 7)
    cr.set_source(vertical(y, y + 24, [(0, (1.0, 0.80, 0.30, 1)), (0.45, (1.0, 0.59, 0.04, 1)), (1, (0.80, 0.32, 0.02, 1))]))
    cr.fill()
    rounded(cr, 3, y + 3, 120, 7, 3)
    cr.set_source_rgba(1, 1, 0.9, 0.35)
    cr.fill()
    save(s, folder, "ProgressBar.png")


def make_scores_title(folder):
    # Only the band above y 125 is drawn: the table rows start at y 135.
    s, cr = surface(800, 600)
    title(cr, "High Scores", 400, 88, 64)
    title_blocks(cr, 400, 102, 12)
    save(s, folder, "ScoresTitle.png")


# The high-score screen's places: the rows' plates start at x 100 and their
# names at x 110; the name label is drawn at (50, 525) and the field at
# (230, 530), 29 px high, and the typed name from (250, 550), 20 px, white.
TABLE_LEFT = 100
LABEL_AT = (50, 525)
FIELD_AT = (230, 530)
FIELD_HEIGHT = 29


def make_high_score_items(folder):
    s, cr = surface(600, 99)
    # Rows 0-38, columns 0-149: the label. It stands on the field's line (y 530
    # to 558 on screen) from the table's left edge, as a tab that points on to
    # the field.
    x0 = TABLE_LEFT - LABEL_AT[0]
    y0 = FIELD_AT[1] - LABEL_AT[1]
    tip, h = 149, FIELD_HEIGHT
    shoulder = tip - 12

    def tab():
        # Half a pixel in, so that the rim's line stays inside the field's rows.
        left, top, bottom = x0 + 0.5, y0 + 0.5, y0 + h - 0.5
        cr.new_sub_path()
        cr.arc(left + 7, top + 7, 7, math.pi, 3 * math.pi / 2)
        cr.line_to(shoulder, top)
        cr.line_to(tip + 0.5, y0 + h / 2)
        cr.line_to(shoulder, bottom)
        cr.arc(left + 7, bottom - 7, 7, math.pi / 2, math.pi)
        cr.close_path()

    tab()
    cr.set_source(vertical(y0, y0 + h, [(0, (0.55, 0.90, 1.0, 1)), (0.5, (0.30, 0.72, 0.98, 1)), (1, (0.16, 0.48, 0.86, 1))]))
    cr.fill_preserve()
    cr.set_source_rgba(0.80, 0.97, 1.0, 1.0)
    cr.set_line_width(1)
    cr.stroke()
    cr.select_font_face(SANS, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(15)
    cr.set_source_rgb(0.02, 0.05, 0.16)
    x = TABLE_LEFT + 10 - LABEL_AT[0]
    for ch in "NAME":
        cr.move_to(x, y0 + 20)
        cr.show_text(ch)
        x += cr.text_extents(ch).x_advance + 2.5

    # Rows 40-68, columns 0-349: the field, an inset line lit along its foot like
    # a field that has the keyboard. It is open at the right: rim and fill fade
    # out over the last stretch, so a name longer than the field runs on along
    # the same line instead of through a wall.
    top, width = 40, 350
    fade_from, clear_from = 270, 338

    def fading(alpha):
        g = cairo.LinearGradient(0, 0, width, 0)
        g.add_color_stop_rgba(0, 0, 0, 0, alpha)
        g.add_color_stop_rgba(fade_from / width, 0, 0, 0, alpha)
        g.add_color_stop_rgba(clear_from / width, 0, 0, 0, 0)
        return g

    def paint(source_rgb, mask_alpha, path):
        cr.save()
        path()
        cr.clip()
        cr.set_source_rgb(*source_rgb)
        cr.mask(fading(mask_alpha))
        cr.restore()

    def body():
        cr.new_sub_path()
        cr.arc(7, top + 7, 7, math.pi, 3 * math.pi / 2)
        cr.line_to(width, top)
        cr.line_to(width, top + h)
        cr.arc(7, top + h - 7, 7, math.pi / 2, math.pi)
        cr.close_path()

    paint((0.0, 0.01, 0.04), 0.93, body)
    # A shadow under the top edge sinks the field into the screen.
    paint((0.0, 0.0, 0.0), 0.55, lambda: cr.rectangle(4, top + 1, width, 3))
    # The rim: faint along the top, bright down the left end and along the foot.
    paint(RIM, 0.35, lambda: cr.rectangle(7, top, width, 1))
    paint(RIM, 0.95, lambda: cr.rectangle(0, top + 7, 2, h - 14))
    cr.save()
    cr.new_sub_path()
    cr.arc(7, top + 7, 7, math.pi, 3 * math.pi / 2)
    cr.move_to(0, top + h - 7)
    cr.arc_negative(7, top + h - 7, 7, math.pi, math.pi / 2)
    cr.set_source_rgba(*RIM, 0.95)
    cr.set_line_width(2)
    cr.stroke()
    cr.restore()
    paint(RIM, 0.95, lambda: cr.rectangle(7, top + h - 2, width, 2))
    paint(RIM, 0.18, lambda: cr.rectangle(7, top + h - 5, width, 3))

    # Rows 70-98: the plate behind each table row, drawn at x 100; the name is
    # written at the left from x 110 and the score at the right up to x 690.
    rounded(cr, 1, 71, 598, 27, 7)
    cr.set_source(vertical(71, 98, [(0, (0.06, 0.10, 0.24, 0.80)), (1, (0.03, 0.05, 0.15, 0.80))]))
    cr.fill_preserve()
    cr.set_source_rgba(*RIM, 0.45)
    cr.set_line_width(1)
    cr.stroke()
    save(s, folder, "HighScoreItems.png")


def check_fonts():
    found = subprocess.run(["fc-match", "-f", "%{family}", SANS], capture_output=True, text=True).stdout
    if not found.startswith(SANS):
        sys.exit("DejaVu Sans is needed for the captions (fonts-dejavu-core)")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    check_fonts()
    make_main_background(folder)
    make_menu_title(folder)
    make_menu_items(folder)
    make_play_background(folder)
    make_blocks(folder)
    make_progress_bar(folder)
    make_scores_title(folder)
    make_high_score_items(folder)


if __name__ == "__main__":
    main()
