"""The score bug of a game is legible: in a quick game's live play, the bug's row shows the first
period ("1st"; the picture is taken at once) and both sides' points as the status line gives them,
each reading as the sample fonts' typeface sets it in the bug's 20-pixel lines (the overlay's
default font, 0.625 of a line on the 480-line screen), letter by letter."""
# e2e-timeout: 360
import os
import subprocess

import hoop_e2e
from hoop_e2e import expect

LINE = 64.0 / 3 * 0.625 * 720 / 480
# Where each field starts across the screen: the overlay's units from the centre, 1.5 pixels each.
PERIOD, HOME_POINTS, AWAY_POINTS = (640 + 1.5 * x for x in (70, -150, 10))
# The top of the cut: a little above the bug's row, whose plates reach 215 units above the centre.
ROW_TOP = int(360 - 1.5 * 215) - 5


def find(s, picture, name, text, x):
    """The field's own cut of the bug's row: from a little before where it starts, wide enough for
    its text and not for its neighbours'."""
    cut = s.path(name + ".pgm")
    subprocess.run(["convert", picture, "-crop", "120x60+%d+%d" % (x - 20, ROW_TOP), "+repage", "-colorspace", "Gray", "-depth",
                    "8", cut], check=True)
    tool = os.path.join(os.path.dirname(s.program), "tests", "e2e_text_match")
    result = subprocess.run([tool, cut, "regular", "%.3f" % LINE, text, "find"], capture_output=True, text=True)
    hoop_e2e.log("%s: %s%s" % (name, result.stdout.strip(), result.stderr.strip()))
    expect(result.returncode == 0, "the score bug's %s reads as \"%s\" (%s)" % (name, text, result.stdout.strip()))


def check(s):
    d = s.display()
    game = s.start(d)
    # The team selection's start: the game loads, and its score bug shows in live play.
    hoop_e2e.to_live_play(game, d, 90, 240)
    game.wait_frames(30, 30)
    before = game.status()
    picture = d.screenshot("live")
    after = game.status()
    find(s, picture, "period", "1st", PERIOD)
    if before.get("score") == after.get("score"):
        home, _, away = after.get("score", "0-0").partition("-")
        find(s, picture, "home points", home, HOME_POINTS)
        find(s, picture, "away points", away, AWAY_POINTS)


hoop_e2e.main(check)
