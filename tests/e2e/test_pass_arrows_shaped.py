"""The arrows over the teammates a user may pass to are arrows: in live play under Xvfb no flat
square of one colour stands over a player. The arrows' texture had one cell filled edge to edge,
so every pass and teammate arrow drew as a solid grey square (128, 128, 128) about 50 px wide."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

WIDTH, HEIGHT = 1280, 720
GREY = (128, 128, 128)   # the arrow of a computer-held ball: the neutral controller colour
BLOCK = 20               # a solid block this wide of the arrow colour is a square, not an arrow
SHOTS = 24


def solid_blocks(path):
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def grey(x, y):
        i = 3 * (y * WIDTH + x)
        return (data[i], data[i + 1], data[i + 2]) == GREY

    found, count = 0, 0
    for y in range(0, HEIGHT - BLOCK, 2):
        for x in range(0, WIDTH - BLOCK, 2):
            if not grey(x, y):
                continue
            count += 1
            if all(grey(x + dx, y + dy) for dy in range(0, BLOCK, 2) for dx in range(0, BLOCK, 2)):
                found += 1
    return found, count


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    worst = 0
    for i in range(SHOTS):
        solid, count = solid_blocks(d.screenshot("live%d" % i))
        hoop_e2e.log("picture %d: %d arrow-grey pixels, %d solid %d px blocks" % (i, count, solid, BLOCK))
        worst = max(worst, solid)
        time.sleep(0.7)
    expect(worst == 0, "no solid square of the arrow colour stands over the court (%d blocks)" % worst)


hoop_e2e.main(check)
