# e2e-timeout: 600
"""In live play every player stands on his shadow: the floor round his feet is darker than the
bare wood a metre off. Under Xvfb, from a quick game's tip-off: the court's wood is one colour, so
a shadow is wood of the same hue but darker; each such patch is a shadow when bare wood lies a
metre to its side. Nobody had a shadow before: the shadow queue recorded its callers and drew
nothing."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

WIDTH, HEIGHT = 1280, 720
WOOD = (185, 138, 85)
CELL = 16          # pixels a cell when the shadowed pixels are grouped
METRE = 50         # pixels to the side where bare wood is looked for (about a metre here)
SHOTS = 4
PLAYERS = 6        # shadows in the best picture: most of the ten on court, some overlap


def pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def shade(p):
    """The factor by which a pixel is the wood darkened (None when it is not the wood's hue)."""
    k = p[0] / float(WOOD[0])
    if not 0.4 <= k <= 1.02:
        return None
    if all(abs(c - w * k) <= 4 + 0.03 * w for c, w in zip(p, WOOD)):
        return k
    return None


def shadows(path):
    data = pixels(path)

    def at(x, y):
        i = 3 * (y * WIDTH + x)
        return data[i], data[i + 1], data[i + 2]

    cells = {}
    for y in range(HEIGHT // 3, HEIGHT, 2):
        for x in range(0, WIDTH, 2):
            k = shade(at(x, y))
            if k is not None and k < 0.85:
                cells.setdefault((x // CELL, y // CELL), []).append((x, y))
    # Neighbouring cells make one patch.
    seen, patches = set(), []
    for c in cells:
        if c in seen or len(cells[c]) < 4:
            continue
        group, todo = [], [c]
        seen.add(c)
        while todo:
            cx, cy = todo.pop()
            group.extend(cells[(cx, cy)])
            for n in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                if n in cells and n not in seen and len(cells[n]) >= 2:
                    seen.add(n)
                    todo.append(n)
        patches.append(group)
    found = 0
    for group in patches:
        if len(group) < 12:
            continue
        xs = sorted(p[0] for p in group)
        ys = sorted(p[1] for p in group)
        # Wider than tall, as a disc on the floor seen from the stands.
        if xs[-1] - xs[0] < 12:
            continue
        cx, cy = xs[len(xs) // 2], ys[len(ys) // 2]
        bare = [shade(at(x, cy)) for x in (cx - METRE, cx + METRE) if 0 <= x < WIDTH]
        if any(b is not None and b > 0.97 for b in bare):
            found += 1
    return found


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    best = 0
    for i in range(SHOTS):
        game.wait_frames(30, 10)
        n = shadows(d.screenshot("live%d" % i))
        hoop_e2e.log("picture %d: %d shadows on bare wood" % (i, n))
        best = max(best, n)
        time.sleep(3)
    expect(best >= PLAYERS, "the players stand on their shadows: at least %d darker patches on the wood (%d)" % (PLAYERS, best))


hoop_e2e.main(check)
