# e2e-timeout: 300
"""A quick game's loading pictures keep their prompts on the screen: the line-up prompt at the
left and the loading notice, then the skip prompt, at the right, on a wide window. The screen view
centres the 640-unit design width, and both texts were placed from 0 as if it were the screen's
left edge: the right-hand one ran off the edge ("Press A to start the", cut)."""
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

BAND = (0, 595, 1280, 60)  # the prompts' line near the foot of the picture
MARGIN = 16


def ink_span(picture):
    """The left and right pixel columns of the band's bright ink, or None for none."""
    x, y, w, h = BAND
    out = subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-colorspace", "Gray",
                          "-threshold", "85%", "-format", "%@", "info:"], capture_output=True, text=True, check=True)
    size, _, rest = out.stdout.strip().partition("+")
    width = int(size.split("x")[0])
    left = int(rest.split("+")[0])
    if width <= 1 or left >= w:  # a band without ink trims to nothing
        return None
    return left, left + width


def check(s):
    d, game = hoop_e2e.to_loading_screen(s)
    spans = []
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline and (game.status() or {}).get("screen") == "LoadingAnimationMenu_QuickGame":
        span = ink_span(d.screenshot("load"))
        if span is not None:
            spans.append(span)
        time.sleep(0.4)
    hoop_e2e.log("the prompts' ink through the load: %s" % spans)
    expect([r for _, r in spans if r > 1280 // 2], "a right-hand prompt is shown during the load (%s)" % spans)
    expect(all(l >= MARGIN and r <= 1280 - MARGIN for l, r in spans),
           "every prompt stays inside the screen's edges (%s)" % spans)


hoop_e2e.main(check)
