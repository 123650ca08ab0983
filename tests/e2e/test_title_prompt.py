"""The title page's prompt blinks below its picture, a second on and a second off: over two
seconds the band across the lower part of the screen where it stands changes, and the prompt's
letters are drawn there in a readable size (it was drawn at a few pixels' height, in the back
buffer's own units)."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect


def band(path, out):
    """The strip of the screen at 13/16 of its height where the prompt stands."""
    subprocess.run(["convert", path, "-crop", "1280x60+0+555", "+repage", out], check=True)
    return out


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_title(game, d)
    strips = []
    for n in range(5):
        strips.append(band(d.screenshot("title-%d" % n), s.path("strip-%d.png" % n)))
        time.sleep(0.5)
    changes = [hoop_e2e.difference(strips[0], other) for other in strips[1:]]
    hoop_e2e.log("prompt strip changes: %s" % changes)
    # Letters some 10 pixels high over a 100-pixel line come and go.
    expect(max(changes) > 200, "the prompt blinks in its place below the picture")


hoop_e2e.main(check)
