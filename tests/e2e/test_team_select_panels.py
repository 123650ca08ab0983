"""The quick game's team select shows each side's panel: its label, the team's city and name (the
name a size up in bold) and its logo, and the player's pad label once, on the side it plays for
(home, the right-hand panel), each text reading as the sample fonts' typeface sets it. The backdrop
stands about the screen's centre behind the panels: the top corners stay dark (its plates, placed as
on the 640 x 480 sheet, showed as a pale block at the top right)."""
import subprocess

import hoop_e2e
from hoop_e2e import expect

# The panels stand 220 units either side of the screen's centre, 1.5 pixels a unit.
HOME_X, AWAY_X = 640 + 330, 640 - 330


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    game.wait_frames(10, 20)
    picture = d.screenshot("team-select")
    for side, x, city, club in (("home", HOME_X, "Sunvale", "Ospreys"), ("away", AWAY_X, "Westmarch", "Millers")):
        ok, verdict = hoop_e2e.reads(s, picture, side + " city", (x - 100, 440, 200, 28), city, "regular", 20)
        expect(ok, "the %s panel names the team's city \"%s\" (%s)" % (side, city, verdict))
        ok, verdict = hoop_e2e.reads(s, picture, side + " name", (x - 100, 472, 200, 34), club, "bold", 24)
        expect(ok, "the %s panel names the team \"%s\" (%s)" % (side, club, verdict))
        # The logo: the team's colours in the square above the city, not the panel's plain field.
        logo = s.path(side + "-logo.png")
        subprocess.run(["convert", picture, "-crop", "120x120+%d+300" % (x - 60), "+repage", logo], check=True)
        expect(hoop_e2e.spread(logo) > 0.1, "the %s panel shows the team's logo" % side)
    ok, verdict = hoop_e2e.reads(s, picture, "home pad", (HOME_X - 100, 625, 200, 30), "Player 1", "regular", 20)
    expect(ok, "the player's pad shows on the home panel, where it plays (%s)" % verdict)
    ok, verdict = hoop_e2e.reads(s, picture, "away pad", (AWAY_X - 100, 625, 200, 30), "Player 1", "regular", 20)
    expect(not ok, "the player's pad shows once: not on the away panel (%s)" % verdict)
    for corner, box in (("top right", (880, 0, 400, 90)), ("top left", (0, 0, 400, 90))):
        level = hoop_e2e.mean(hoop_e2e.crop(picture, s.path(corner.replace(" ", "-") + ".png"), box))
        hoop_e2e.log("%s corner: mean %.3f" % (corner, level))
        expect(level < 0.08, "the %s corner is the backdrop's dark, not a plate of it (mean %.3f)" % (corner, level))


hoop_e2e.main(check)
