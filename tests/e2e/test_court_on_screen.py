# e2e-timeout: 600
"""A quick game's court is seen as on a broadcast: in live play the picture shows the floor's painted
lanes and its white lines on the wood (side-lines, the half-court line and circles, the free-throw
and three-point lines), and the lower third of the picture is the floor, not a stand of spectators
between the sideline camera and the court. The floor was one bare colour before, and the near
stand covered the picture's lower third."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

WIDTH, HEIGHT = 1280, 720
LANE = (142, 90, 52)      # the lanes' stain
LINE = (244, 241, 232)    # the white paint
SURROUND = (110, 74, 46)  # the darker floor round the court, out to the stands
SHOTS = 4                 # pictures a few seconds apart: one of them shows a good part of the floor


def pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def near(p, colour, tolerance):
    return all(abs(a - b) <= t for a, b, t in zip(p, colour, tolerance))


def counts(path):
    """Lane-coloured pixels, white-paint pixels with bare wood four pixels off to a side, and the
    share of the lower third that is floor (wood, paint, or the darker floor round the court)."""
    data = pixels(path)
    lane = line = floor = 0

    def at(x, y):
        i = 3 * (y * WIDTH + x)
        return data[i], data[i + 1], data[i + 2]

    def wood(p):
        r, g, b = p
        return r > g > b and abs(r - 185) < 60 and abs(g - 138) < 50 and abs(b - 85) < 50

    for y in range(HEIGHT):
        low = y >= 2 * HEIGHT // 3
        for x in range(WIDTH):
            p = at(x, y)
            painted = near(p, LANE, (24, 20, 20)) and p[0] > p[1] + 30 and p[1] > p[2] + 20
            white = near(p, LINE, (22, 22, 26))
            lane += painted
            if white:
                line += any(wood(at(x + dx, y + dy)) for dx, dy in ((-4, 0), (4, 0), (0, -4), (0, 4))
                            if 0 <= x + dx < WIDTH and 0 <= y + dy < HEIGHT)
            if low:
                floor += painted or white or wood(p) or near(p, SURROUND, (40, 34, 30)) or max(p) < 40
    return lane, line, floor / float(WIDTH * (HEIGHT - 2 * HEIGHT // 3))


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    best = (0, 0)
    for i in range(SHOTS):
        game.wait_frames(30, 10)
        lane, line, floor = counts(d.screenshot("court%d" % i))
        hoop_e2e.log("picture %d: %d lane pixels, %d white-line pixels on the wood, lower third %.0f%% floor"
                     % (i, lane, line, 100 * floor))
        best = max(best, (lane, line))
        # Players may cross the lower third; a stand covers most of it.
        expect(floor >= 0.8, "picture %d: the lower third shows the floor, not a stand (%.0f%% floor)" % (i, 100 * floor))
        time.sleep(4)
    expect(best[0] >= 3000, "the painted lanes are seen on the floor (%d pixels at best)" % best[0])
    expect(best[1] >= 3000, "white lines are seen on the wood with them (%d pixels)" % best[1])


hoop_e2e.main(check)
