#!/usr/bin/python3
"""Draws the game's icon from its own block art: a T tetrad falling towards a
full row of cyan blocks, on a tile of the night-blue glass the screens use.

Each size is drawn at its own resolution (no scaling down of a big one), and
the same drawing goes into an SVG for the scalable icon.

Run with Debian's python3 (python3-cairo, python3-pil):
    /usr/bin/python3 packaging/make_icon.py [output folder]
Writes kolvane-<size>.png for each size and kolvane.svg; deterministic.
"""

import os
import sys

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
import make_pictures as art  # noqa: E402  the blocks, the palette and the glass

SIZES = [32, 48, 64, 128, 256]

PURPLE = art.BLOCK_COLOURS[5]  # T
CYAN = art.BLOCK_COLOURS[0]  # I


def draw(cr, size):
    """The whole icon in a size x size square."""
    margin = size / 32
    tile = size - 2 * margin
    radius = tile * 0.2
    art.rounded(cr, margin, margin, tile, tile, radius)
    cr.set_source(art.vertical(margin, margin + tile, [(0, (*art.NIGHT_TOP, 1)), (1, (*art.NIGHT_BOTTOM, 1))]))
    cr.fill()
    halo = cairo.RadialGradient(size / 2, size * 0.55, size * 0.05, size / 2, size * 0.55, size * 0.6)
    halo.add_color_stop_rgba(0, 0.10, 0.22, 0.45, 0.7)
    halo.add_color_stop_rgba(1, 0.10, 0.22, 0.45, 0.0)
    art.rounded(cr, margin, margin, tile, tile, radius)
    cr.set_source(halo)
    cr.fill()
    inset = max(1.0, size / 64)
    art.rounded(cr, margin + inset / 2, margin + inset / 2, tile - inset, tile - inset, radius)
    cr.set_source_rgba(*art.RIM, 0.9)
    cr.set_line_width(inset)
    cr.stroke()

    # Four cells across, with room round them; the T stands a little apart from
    # the row, still falling.
    cell = tile * 0.2
    left = (size - 4 * cell) / 2
    top = margin + tile * 0.14
    for column, row in [(1, 0), (0, 1), (1, 1), (2, 1)]:
        art.block(cr, left + (column + 0.5) * cell, top + row * cell, PURPLE, cell)
    floor = top + 2.6 * cell
    for column in range(4):
        art.block(cr, left + column * cell, floor, CYAN, cell)


def make_png(folder, size):
    s, cr = art.surface(size, size)
    draw(cr, size)
    art.save(s, folder, "kolvane-%d.png" % size)


def make_svg(folder):
    s = cairo.SVGSurface(os.path.join(folder, "kolvane.svg"), 256, 256)
    s.set_document_unit(cairo.SVGUnit.PX)
    draw(cairo.Context(s), 256)
    s.finish()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        make_png(folder, size)
    make_svg(folder)


if __name__ == "__main__":
    main()
