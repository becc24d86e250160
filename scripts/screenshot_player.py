#!/usr/bin/python3
"""Plays the real game on $DISPLAY for scripts/screenshots.sh and takes its
screenshots: it reads the matrix off the screen, tries each turn of the falling
tetrad by pressing Up and looking, picks the placement that keeps the stack
low and clears rows, and presses the keys a player would.

Run with Debian's python3 (python3-pil); needs xdotool, xwd and ImageMagick.
"""

import argparse
import io
import subprocess
import sys
import time

from PIL import Image

COLUMNS, ROWS, CELL = 10, 22, 24
LEFT, TOP = 280, 34  # the matrix's top-left corner on screen


def screen():
    xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    png = subprocess.run(["convert", "xwd:-", "png:-"], input=xwd, capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGB")


def save(image, path):
    image.save(path)
    print("wrote", path)


def cells(image):
    """The occupied cells, as (column, row): a block's face is bright, the well dark."""
    found = set()
    for r in range(ROWS):
        for c in range(COLUMNS):
            if max(image.getpixel((LEFT + CELL * c + 12, TOP + CELL * r + 12))) > 90:
                found.add((c, r))
    return found


class Game:
    def __init__(self):
        self.window = self.find_window()
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)

    @staticmethod
    def find_window():
        for _ in range(300):
            found = subprocess.run(["xdotool", "search", "--name", "^Kolvane$"], capture_output=True, text=True)
            if found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.1)
        sys.exit("the game's window did not appear")

    def keys(self, *names):
        if names:
            subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def drop(board, shape, column):
    """Where a shape (cells from its top-left) dropped at column comes to rest, or None."""
    placed = None
    for row in range(-4, ROWS):
        moved = {(c + column, r + row) for c, r in shape}
        if any(c < 0 or c >= COLUMNS or r >= ROWS or (c, r) in board for c, r in moved):
            break
        placed = moved
    return placed


def settle(board):
    """The board after full rows are removed, and how many there were."""
    full = [r for r in range(ROWS) if all((c, r) in board for c in range(COLUMNS))]
    left = set()
    for c, r in board:
        if r not in full:
            left.add((c, r + sum(1 for f in full if f > r)))
    return left, len(full)


def rating(board, lines):
    heights = [ROWS - min([r for c, r in board if c == col] or [ROWS]) for col in range(COLUMNS)]
    holes = sum(1 for col in range(COLUMNS) for r in range(ROWS - heights[col], ROWS) if (col, r) not in board)
    bumps = sum(abs(a - b) for a, b in zip(heights, heights[1:]))
    return 0.76 * lines - 0.51 * sum(heights) - 0.36 * holes - 0.18 * bumps


def normalised(piece):
    c0 = min(c for c, _ in piece)
    r0 = min(r for _, r in piece)
    return frozenset((c - c0, r - r0) for c, r in piece)


def falling(image, board):
    return {cell for cell in cells(image) if cell[1] < 6 and cell not in board}


def look(board):
    """The falling tetrad's cells: waits for exactly four above the stack."""
    for _ in range(40):
        image = screen()
        piece = falling(image, board)
        if len(piece) == 4:
            return piece
        time.sleep(0.1)
    return None


def place_one(game, board):
    """Plays the falling tetrad; the board it leaves and the rows it cleared."""
    piece = look(board)
    if piece is None:
        return None, 0
    # Each turn, as the game turns it (a turn that does not fit leaves it as it is).
    shapes = []
    for _ in range(4):
        shapes.append(normalised(piece))
        game.keys("Up")
        time.sleep(0.05)
        piece = look(board) or piece
    best = None
    for shape in shapes:
        width = max(c for c, _ in shape) + 1
        for column in range(COLUMNS - width + 1):
            placed = drop(board, shape, column)
            if placed is None:
                continue
            after, lines = settle(board | placed)
            score = rating(after, lines)
            if best is None or score > best[0]:
                best = (score, shape, column)
    if best is None:
        return None, 0
    _, shape, column = best
    for _ in range(4):
        if normalised(piece) == shape:
            break
        game.keys("Up")
        time.sleep(0.05)
        piece = look(board) or piece
    for _ in range(12):
        now = min(c for c, _ in piece)
        if now == column:
            break
        game.keys(*(["Left"] if now > column else ["Right"]) * abs(now - column))
        time.sleep(0.05)
        piece = look(board) or piece
    placed = drop(board, normalised(piece), min(c for c, _ in piece))
    if placed is None:
        return None, 0
    rows_down = min(r for _, r in placed) - min(r for _, r in piece)
    game.keys(*["Down"] * (rows_down + 1))
    after, lines = settle(board | placed)
    time.sleep(0.5 if lines else 0.15)
    return after, lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--name-entry", action="store_true")
    args = parser.parse_args()

    game = Game()
    time.sleep(1.5)
    save(screen(), args.out + "/menu.png")

    game.keys("Return")
    time.sleep(0.8)
    board, cleared = set(), 0
    for _ in range(60):
        board, lines = place_one(game, board)
        if board is None:
            sys.exit("lost track of the game")
        cleared += lines
        if cleared >= 3:
            break
    if cleared == 0:
        sys.exit("no row was cleared")
    # The next tetrad on its way down, the combo's time running.
    time.sleep(1.6)
    save(screen(), args.out + "/play.png")

    if args.name_entry:
        # Down held drops the tetrads one on another until one has no room.
        subprocess.run(["xdotool", "keydown", "Down"], check=True)
        time.sleep(25)
        subprocess.run(["xdotool", "keyup", "Down"], check=True)
        time.sleep(0.5)
        save(screen(), args.out + "/game-over.png")
        game.keys("Return")
        time.sleep(0.5)
        game.type("W" * 25)
        time.sleep(0.5)
        save(screen(), args.out + "/high-scores.png")
    game.keys("Escape")


if __name__ == "__main__":
    main()
