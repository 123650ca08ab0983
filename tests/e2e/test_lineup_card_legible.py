# e2e-timeout: 600
"""The pre-game's line-up card reads from the sofa and leaves the score bug clear: in a quick
game's pre-game, a picture of the card shows the away side's name in its first row in the
overlay's font (21.4-pixel lines: a line of 64/3 units at 0.625 on the 448 lines of the overlay's
screen), letter by letter, while the score bug above it still reads "1st" (the card set its rows in
the smallest style, 9-pixel lines 40 pixels apart, and laid its plate over the bug).

The overlay's screen is 640 units across the 1280 pixels and 448 down the 720: its text is set
1.244 times as wide as the typeface, which the judge is told."""
import time

import hoop_e2e
from hoop_e2e import expect

AWAY = "Westmarch"  # the quick start's away side
LINE = 64.0 / 3 * 0.625 * 720 / 448
WIDE = "wide=%.4f" % ((1280.0 / 640) / (720.0 / 448))
# The card's left column, its first row, inside the plate (which comes down from 140 units above
# the centre, under the bug; the crowd above it would set the cut's levels).
FIRST_ROW = (25, 126, 310, 34)
# The score bug's period field, as the score bug's check cuts it.
PERIOD = (int(640 + 1.5 * 70) - 20, int(360 - 1.5 * 215) - 5, 120, 60)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    d.key("Return")
    game.wait_status(180, game=1)
    verdicts = []
    begun = time.monotonic()
    n = 0
    while time.monotonic() - begun < 120:
        st = game.status() or {}
        if st.get("live") == "1":
            break
        picture = d.screenshot("pregame%02d" % n)
        ok, verdict = hoop_e2e.reads(s, picture, "card row %02d" % n, FIRST_ROW, AWAY, line=LINE, options=(WIDE,))
        verdicts.append(verdict)
        if ok:
            bug, words = hoop_e2e.reads(s, picture, "bug period %02d" % n, PERIOD, "1st")
            expect(bug, "the score bug reads \"1st\" beside the line-up card (%s)" % words)
            return
        n += 1
        time.sleep(0.5)
    expect(False, "the line-up card's first row reads \"%s\" in the overlay's font (%s)" % (AWAY, verdicts[-3:]))


hoop_e2e.main(check)
