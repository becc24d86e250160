#!/usr/bin/python3
"""Draws the game's icon from its own block art: a T tetrad falling towards a
full row of cyan blocks, on a tile of the night-blue glass the screens use.

Each size is drawn at its own resolution (no scaling down of a big one), and
the same drawing goes into an SVG for the scalable icon.

Run with Debian's python3 (python3-cairo, python3-pil):
    /usr/bin/python3 packaging/make_icon.py [output folder]
Writes kolvane-<size>.png for each size, kolvane.svg, and kolvane.ico for the
Windows program (16, 24, 32, 48 and 256 pixels in one file: the small ones as
32-bit bitmaps with their mask, the largest as PNG); deterministic.
"""

import io
import os
import struct
import sys

import cairo
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
import make_pictures as art  # noqa: E402  the blocks, the palette and the glass

SIZES = [32, 48, 64, 128, 256]
# The sizes Windows shows: the taskbar, Alt+Tab, title bars and Explorer's views.
ICO_SIZES = [16, 24, 32, 48, 256]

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


def rgba(size):
    """The icon drawn at size, as straight (not premultiplied) RGBA."""
    s, cr = art.surface(size, size)
    draw(cr, size)
    s.flush()
    return Image.frombuffer("RGBA", (size, size), bytes(s.get_data()), "raw", "BGRa", s.get_stride(), 1)


def ico_bitmap(img):
    """An icon image as Windows reads it from an .ico: a BITMAPINFOHEADER of twice
    the height, BGRA rows bottom-up, then the 1-bit mask (set where transparent),
    each mask row padded to 32 bits."""
    size = img.width
    pixels = img.load()
    colour = bytearray()
    mask = bytearray()
    mask_row = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        bits = bytearray(mask_row)
        for x in range(size):
            r, g, b, a = pixels[x, y]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico_png(img):
    out = io.BytesIO()
    img.save(out, "PNG", optimize=True)
    return out.getvalue()


def make_ico(folder):
    images = []
    for size in ICO_SIZES:
        img = rgba(size)
        images.append((size, ico_png(img) if size >= 256 else ico_bitmap(img)))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, data in images:
        # A width and height of 0 stand for 256.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(folder, "kolvane.ico"), "wb") as f:
        f.write(directory)
        for _, data in images:
            f.write(data)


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
    make_ico(folder)


if __name__ == "__main__":
    main()
