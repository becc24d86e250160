#!/usr/bin/python3
"""Makes the test pictures of tests/gfx (run with Debian's python3, which has PIL).

cells.png: 120 x 48, five columns and two rows of 24 x 24 cells. Every cell has
four 12 x 12 quarters of distinct opaque colours, so a test can tell where a
region landed and whether it is upright and unmirrored: quarter (qx, qy) of cell
(column, row) is (40 * column + 30, 100 * row + 50 * qy + 20, 120 * qx + 60).
red.png and blue.png: 4 x 4, one opaque colour each.
half.png: 8 x 8, left half opaque white, right half white at alpha 0.
"""
import os

from PIL import Image

here = os.path.dirname(os.path.abspath(__file__))

cells = Image.new("RGBA", (120, 48))
for column in range(5):
    for row in range(2):
        for qx in range(2):
            for qy in range(2):
                colour = (40 * column + 30, 100 * row + 50 * qy + 20, 120 * qx + 60, 255)
                for y in range(12):
                    for x in range(12):
                        cells.putpixel((column * 24 + qx * 12 + x, row * 24 + qy * 12 + y), colour)
cells.save(os.path.join(here, "cells.png"))

Image.new("RGBA", (4, 4), (255, 0, 0, 255)).save(os.path.join(here, "red.png"))
Image.new("RGBA", (4, 4), (0, 0, 255, 255)).save(os.path.join(here, "blue.png"))

half = Image.new("RGBA", (8, 8), (255, 255, 255, 255))
for y in range(8):
    for x in range(4, 8):
        half.putpixel((x, y), (255, 255, 255, 0))
half.save(os.path.join(here, "half.png"))
