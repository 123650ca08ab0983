"""The score bug of a game is legible: in the attract game's live play, the bottom of the screen
shows the first period ("1st"; the picture is taken at once) and both sides' points as the status line gives them, each reading as the
sample fonts' typeface sets it in the score bug's 8-pixel lines (the menu items' default font on
the 448-unit overlay: 8.6 pixels), letter by letter."""
# e2e-disabled: live play comes 8-10 minutes after the start at the frame rate the software device draws under Xvfb; run it by hand
# e2e-timeout: 1800
import os
import subprocess

import hoop_e2e
from hoop_e2e import expect

LINE = 64.0 / 3 * 0.25 * 720 / 448


def find(s, picture, name, text):
    cut = s.path(name + ".pgm")
    subprocess.run(["convert", picture, "-crop", "1280x240+0+480", "+repage", "-colorspace", "Gray", "-depth", "8", cut],
                   check=True)
    tool = os.path.join(os.path.dirname(s.program), "tests", "e2e_text_match")
    result = subprocess.run([tool, cut, "regular", "%.3f" % LINE, text, "find"], capture_output=True, text=True)
    hoop_e2e.log("%s: %s%s" % (name, result.stdout.strip(), result.stderr.strip()))
    expect(result.returncode == 0, "the score bug's %s reads as \"%s\" (%s)" % (name, text, result.stdout.strip()))


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_title(game, d)
    # Left alone, the title page starts the attract game; its score bug shows in live play.
    game.wait_status(90, game=1)
    game.wait_status(1200, live=1)
    game.wait_frames(30, 30)
    before = game.status()
    picture = d.screenshot("live")
    after = game.status()
    find(s, picture, "period", "1st")
    if before.get("score") == after.get("score"):
        home, _, away = after.get("score", "0-0").partition("-")
        find(s, picture, "home points", home)
        find(s, picture, "away points", away)


hoop_e2e.main(check)
