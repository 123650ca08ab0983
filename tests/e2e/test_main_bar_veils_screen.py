"""Escape on the team selection opens the main bar in front of it: the team selection, still open
beneath (Escape on the bar returns to it), recedes behind a dark veil, so no panel of it shows half
covered beside the bar's column; the bar's rows read plainly, and once the bar closes the team
selection is drawn as before."""
import subprocess

import hoop_e2e
from hoop_e2e import expect

# The home panel, clear of the bar's column: its city, club and uniform texts are white.
HOME_TEXTS = (800, 440, 340, 120)
# The away panel's texts left of the column ("Offense" ...), cut by its edge.
AWAY_CUT = (100, 295, 95, 100)


def brightest(s, picture, name, box):
    cut = hoop_e2e.crop(picture, s.path(name + ".png"), box)
    out = subprocess.run(["convert", cut, "-colorspace", "Gray", "-format", "%[fx:maxima]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip())


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    game.wait_frames(10, 20)
    before = d.screenshot("team-select")
    expect(brightest(s, before, "home-before", HOME_TEXTS) > 0.8, "the team selection's home panel shows its texts")
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    game.wait_frames(10, 40)
    bar = d.screenshot("main-bar")
    for name, box in (("home", HOME_TEXTS), ("away", AWAY_CUT)):
        level = brightest(s, bar, name, box)
        hoop_e2e.log("the %s panel's brightest under the bar: %.3f" % (name, level))
        expect(level < 0.2, "the %s panel recedes behind the bar's veil (brightest %.3f)" % (name, level))
    for row, text in ((1, "Game Modes"), (2, "Options")):
        ok, verdict = hoop_e2e.reads(s, bar, "row %d" % row, (212, 115 + 45 * row, 170, 30), text, "regular", 20)
        expect(ok, "the bar's row \"%s\" reads plainly (%s)" % (text, verdict))
    d.key("Escape")
    game.wait_status(5, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(10, 40)
    after = d.screenshot("team-select-again")
    expect(brightest(s, after, "home-after", HOME_TEXTS) > 0.8, "with the bar closed the team selection shows as before")


hoop_e2e.main(check)
