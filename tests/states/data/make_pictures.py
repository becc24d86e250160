#!/usr/bin/python3
"""Makes the test pictures of tests/states (run with Debian's python3, which has PIL).

Each has the name, size and layout of the game's picture of that name, in flat
colours a test can tell apart on screen; transparent where the game's picture is
partly transparent (the titles, the bar frame), so what lies below shows through.
"""
import os

from PIL import Image

here = os.path.dirname(os.path.abspath(__file__))

BACKGROUND = (0, 0, 100, 255)
MENU_TITLE = (100, 100, 0, 255)
ITEM_PLATE = (0, 90, 0, 255)
SELECTED_PLATE = (140, 0, 0, 255)
PLAY_BACKGROUND = (50, 50, 50, 255)
SCORES_TITLE = (0, 100, 100, 255)
NAME_LABEL = (90, 0, 90, 255)
NAME_FIELD = (0, 0, 180, 255)
SCORE_ROW = (90, 60, 0, 255)
BAR_FRAME = (200, 200, 200, 255)
BAR_FILL = (0, 200, 200, 255)
CLEAR = (0, 0, 0, 0)


def save(image, name):
    image.save(os.path.join(here, name))


def box(image, left, top, right, bottom, colour):
    image.paste(Image.new("RGBA", (right - left, bottom - top), colour), (left, top))


save(Image.new("RGBA", (800, 600), BACKGROUND), "MainBackground.png")
save(Image.new("RGBA", (800, 600), PLAY_BACKGROUND), "PlayBckgnd.png")

for name, colour in (("MenuTitle.png", MENU_TITLE), ("ScoresTitle.png", SCORES_TITLE)):
    title = Image.new("RGBA", (800, 600), CLEAR)
    box(title, 200, 40, 600, 100, colour)
    save(title, name)

items = Image.new("RGBA", (382, 114), CLEAR)
box(items, 0, 0, 382, 57, ITEM_PLATE)
box(items, 0, 58, 382, 114, SELECTED_PLATE)
save(items, "MenuItems.png")

scores = Image.new("RGBA", (600, 99), CLEAR)
box(scores, 0, 0, 150, 39, NAME_LABEL)
box(scores, 0, 40, 350, 69, NAME_FIELD)
box(scores, 0, 70, 600, 99, SCORE_ROW)
save(scores, "HighScoreItems.png")

blocks = Image.new("RGBA", (120, 48), CLEAR)
for colour in range(1, 8):
    column, row = ((colour - 1) % 5, (colour - 1) // 5)
    box(blocks, 24 * column, 24 * row, 24 * column + 24, 24 * row + 24, (30 * colour, 220 - 20 * colour, 120, 255))
save(blocks, "Block.PNG")

bar = Image.new("RGBA", (126, 51), CLEAR)
box(bar, 0, 0, 126, 24, BAR_FRAME)
box(bar, 2, 2, 124, 22, CLEAR)
box(bar, 0, 27, 126, 51, BAR_FILL)
save(bar, "ProgressBar.png")
