#!/usr/bin/python3
"""Composes the four screens from the pictures, with sample texts where the
game writes them, to judge the pictures without building the game.

    /usr/bin/python3 preview_screens.py [output folder, default /tmp]

Texts follow the game's rules: a text box puts its baseline at
top + height / 2 + line height / 2 - 5 and centres by the sum of advances.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
DIGITAL = os.path.join(HERE, "01 Digitall.ttf")
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
ORANGE = (255, 150, 10)


def picture(name):
    return Image.open(os.path.join(HERE, name)).convert("RGBA")


def put(screen, name, region, x, y):
    top, bottom, left, right = region
    screen.alpha_composite(picture(name).crop((left, top, right, bottom)), (x, y))


def text_at(screen, font, text, x, y, colour):
    ImageDraw.Draw(screen).text((x, y), text, font=font, fill=colour, anchor="ls")


def text_box(screen, font, text, rect, align, colour):
    top, bottom, left, right = rect
    ascent, descent = font.getmetrics()
    width = int(font.getlength(text))
    y = top + (bottom - top) // 2 + (ascent + descent) // 2 - 5
    free = (right - left) - width
    x = left + {"left": 0, "center": int(free / 2), "right": free}[align]
    text_at(screen, font, text, x, y, colour)


def menu(selected, resumable):
    screen = picture("MainBackground.png")
    screen.alpha_composite(picture("MenuTitle.png"))
    font = ImageFont.truetype(SANS, 30)
    for i, label in enumerate(["New game", "Resume game", "High scores", "Exit"]):
        y = 150 + 100 * i
        if i == selected:
            put(screen, "MenuItems.png", (58, 114, 0, 382), 209, y)
        else:
            put(screen, "MenuItems.png", (0, 57, 0, 382), 209, y)
        colour = GREY if i == 1 and not resumable else WHITE
        text_box(screen, font, label, (y, y + 57, 209, 591), "center", colour)
    return screen


# A game in progress: column, row, colour.
CELLS = [(c, 21, k) for c, k in zip(range(10), [1, 1, 1, 1, 0, 2, 2, 3, 3, 3]) if k] + [
    (0, 20, 6), (1, 20, 6), (2, 20, 6), (1, 19, 6), (3, 20, 4), (4, 20, 4), (3, 19, 4), (4, 19, 4),
    (6, 20, 5), (7, 20, 5), (7, 19, 5), (8, 19, 5), (9, 20, 7), (9, 19, 7), (9, 18, 7), (8, 18, 7),
    (5, 20, 2), (5, 19, 2),
]
FALLING = [(4, 8, 7), (5, 8, 7), (5, 9, 7), (6, 9, 7)]
BLOCK_AT = {k: (24 * ((k - 1) % 5), 24 * ((k - 1) // 5)) for k in range(1, 8)}


def block(screen, k, x, y):
    bx, by = BLOCK_AT[k]
    put(screen, "Block.PNG", (by, by + 24, bx, bx + 24), x, y)


def play(game_over, score="128450", lines="47", level="4", multiplier=6, fill=0.62):
    screen = picture("PlayBckgnd.png")
    for c, r, k in CELLS + ([] if game_over else FALLING):
        block(screen, k, 280 + 24 * c, 34 + 24 * r)
    digital = ImageFont.truetype(DIGITAL, 20)
    for text, rect in ((score, (145, 210, 620, 730)), (lines, (320, 385, 620, 730)), (level, (500, 565, 620, 730))):
        text_box(screen, digital, text, rect, "center", ORANGE)
    if not game_over:
        for i, j in [(1, 0), (0, 1), (1, 1), (2, 1)]:  # the T shape, 3 x 2
            block(screen, 6, 116 + 24 * i, 168 + 24 * j)
    text_at(screen, digital, "Multiplier: X%d" % multiplier, 75, 390, ORANGE)
    put(screen, "ProgressBar.png", (27, 51, 0, int(126 * fill)), 85, 405)
    put(screen, "ProgressBar.png", (0, 24, 0, 126), 85, 405)
    if game_over:
        shade = Image.new("RGBA", screen.size, (0, 0, 0, 128))
        screen.alpha_composite(shade)
        text_at(screen, digital, "GAME OVER", 340, 200, WHITE)
        text_at(screen, digital, "Press Enter to continue", 285, 300, WHITE)
    return screen


def scores(entering, typed="Gwendolyn"):
    screen = picture("MainBackground.png")
    screen.alpha_composite(picture("ScoresTitle.png"))
    font = ImageFont.truetype(SANS, 20)
    table = [("Marguerite", 182340), ("Tobias", 120560), ("Ines", 98010), ("Wolfgang", 76420), ("Ada", 51200),
             ("Jo", 40960), ("Quentin", 23150), ("Yara", 12000), ("Bea", 4400), ("Pim", 120)]
    for i, (name, value) in enumerate(table):
        y = 135 + 35 * i
        put(screen, "HighScoreItems.png", (70, 99, 0, 600), 100, y)
        text_box(screen, font, name, (y, y + 30, 110, 690), "left", WHITE)
        text_box(screen, font, str(value), (y, y + 30, 110, 690), "right", WHITE)
    if entering:
        put(screen, "HighScoreItems.png", (0, 39, 0, 150), 50, 525)
        put(screen, "HighScoreItems.png", (40, 69, 0, 350), 230, 530)
        # As the game does: the end of a long name, where the typing goes on,
        # within 20 pixels of the field's end.
        while font.getlength(typed) > 230 + 350 - 20 - 250:
            typed = typed[1:]
        text_at(screen, font, typed, 250, 550, WHITE)
    return screen


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    menu(0, False).save(os.path.join(out, "preview-menu.png"))
    menu(1, True).save(os.path.join(out, "preview-menu-resume.png"))
    play(False).save(os.path.join(out, "preview-play.png"))
    play(True).save(os.path.join(out, "preview-gameover.png"))
    scores(True).save(os.path.join(out, "preview-scores.png"))
    scores(False).save(os.path.join(out, "preview-scores-table.png"))
    # The longest name there is, in the widest capital: its end shows in the field.
    scores(True, "W" * 25).save(os.path.join(out, "preview-scores-long-name.png"))


if __name__ == "__main__":
    main()
