# e2e-timeout: 400
"""A quick game's load ends with its fade: the tip-off presentation stands on its lit backdrop
between the featured players' movies, and once the game has loaded and the presentation has run,
the picture darkens to black over a second before the game fades in (it stood on black, so the end
of the last movie cut straight to black)."""
import time

import hoop_e2e
from hoop_e2e import expect

CORNER = (60, 60)  # left of the movies' picture, on the backdrop
BACKDROP_BLUE = 74  # the backdrop's blue


def check(s):
    d, game = hoop_e2e.to_loading_screen(s)
    samples = []
    deadline = time.monotonic() + 180
    while time.monotonic() < deadline:
        st = game.status()
        picture = d.screenshot("load")
        blue = hoop_e2e.colour_at(picture, *CORNER)[2]
        samples.append((st.get("screen"), blue))
        # Black for a while after the backdrop showed: the load has ended.
        seen = [b for _, b in samples]
        if max(seen) >= BACKDROP_BLUE - 10 and len(seen) > 10 and max(seen[-10:]) <= 8:
            break
    hoop_e2e.log("the corner's blue through the load: %s" % [b for _, b in samples])
    expect(max(b for _, b in samples) >= BACKDROP_BLUE - 10, "the presentation stands on its lit backdrop")
    # The first black after the backdrop showed (the game's own picture may follow it), and the
    # last full backdrop before that black: what lies between is the fade.
    blues = [b for _, b in samples]
    first_full = next(i for i, b in enumerate(blues) if b >= BACKDROP_BLUE - 10)
    black = next((i for i in range(first_full, len(blues)) if blues[i] <= 8), None)
    expect(black is not None, "the load ends on black (%s)" % blues[first_full:])
    last_full = max(i for i in range(first_full, black) if blues[i] >= BACKDROP_BLUE - 10)
    between = blues[last_full + 1:black]
    expect([b for b in between if 8 < b <= BACKDROP_BLUE - 15], "the backdrop darkens by steps to black, not at once (%s)"
           % blues[last_full:black + 1])


hoop_e2e.main(check)
