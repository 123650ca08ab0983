"""Screens show legible text: cut from the screen, each text reads as the sample fonts' typeface
sets it at the size the screen shows, letter by letter, not as blocks. The legal screen's notice
(12-pixel lines), the main bar's rows (20-pixel lines) and the credits' title, headings and names
(the credits page spans 448 units on 720 lines: 17, 21 and 26 pixels)."""
import os
import subprocess
import time

import hoop_e2e
from hoop_e2e import expect

NOTICE = "A simulated league. Every name is made up."
# The credits page's line heights: its styles' lines (a line of 64/3 units at scales 0.5, 0.625
# and 0.75) at 720 / 448.
CREDITS_TITLE, CREDITS_HEADING, CREDITS_NAME = (64.0 / 3 * k * 720 / 448 for k in (0.5, 0.625, 0.75))


def judge(s, picture, name, box, face, line, text):
    """Runs the text judge on the box (x, y, width, height) of the picture; its verdict line."""
    cut = s.path(name + ".pgm")
    x, y, w, h = box
    subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-colorspace", "Gray",
                    "-depth", "8", cut], check=True)
    tool = os.path.join(os.path.dirname(s.program), "tests", "e2e_text_match")
    result = subprocess.run([tool, cut, face, "%.3f" % line, text], capture_output=True, text=True)
    hoop_e2e.log("%s: %s%s" % (name, result.stdout.strip(), result.stderr.strip()))
    return result.returncode == 0, result.stdout.strip()


def expect_legible(s, picture, name, box, face, line, text):
    ok, verdict = judge(s, picture, name, box, face, line, text)
    expect(ok, "%s reads as \"%s\" in the typeface (%s)" % (name, text, verdict))


def press(game, d, key, times=1):
    for _ in range(times):
        d.key(key)
        game.wait_frames(10, 3)


def check(s):
    d = s.display()
    game = s.start(d)
    game.wait_status(20, screen="Bootup_Menu")
    # The logo slides in over the first two seconds; the notice stays under it.
    game.wait_frames(10, 3)
    time.sleep(2.5)
    picture = d.screenshot("legal")
    expect_legible(s, picture, "the notice", (340, 335, 600, 40), "regular", 12, NOTICE)

    # The main bar: its rows down the left, 45 pixels apart from "Street" at 130.
    hoop_e2e.to_main_bar(game, d)
    time.sleep(1.0)
    picture = d.screenshot("main-bar")
    for row, text in ((1, "Game Modes"), (2, "Options"), (4, "Save and Load")):
        expect_legible(s, picture, "main bar row %d" % row, (212, 115 + 45 * row, 170, 30), "regular", 20, text)

    # Features, then its fifth row, the credits; the page fades out a few seconds after it opens.
    press(game, d, "Down", 3)
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_FeaturesMenu")
    game.wait_frames(10, 5)
    press(game, d, "Down", 4)
    d.key("Return")
    game.wait_status(10, screen="CreditsMenu")
    game.wait_frames(10, 3)
    picture = d.screenshot("credits")
    expect_legible(s, picture, "the credits' title", (590, 80, 100, 28), "regular", CREDITS_TITLE, "Credits")
    expect_legible(s, picture, "the first heading", (470, 124, 160, 30), "regular", CREDITS_HEADING, "Game Design")
    expect_legible(s, picture, "the second heading", (470, 173, 160, 30), "regular", CREDITS_HEADING, "Engineering")
    expect_legible(s, picture, "the first name", (650, 126, 160, 25), "regular", CREDITS_NAME, "Ada Hollis")


hoop_e2e.main(check)
