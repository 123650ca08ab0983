"""The quick game's team select shows on each side's panel the uniform it has chosen ("Uniform: "
and the name a player reads, not the uniform's file name) and the team's three rating bars beside its logo, each labelled and
filled in part as the team's ratings give (at least a fifth, at most the whole bar)."""
import subprocess

import hoop_e2e
from hoop_e2e import expect

# The panels stand 220 units either side of the screen's centre, 1.5 pixels a unit.
HOME_X, AWAY_X = 640 + 330, 640 - 330
# The bars run from 58 to 128 units right of the panel's centre, rows 32, 8 and -16 units up.
BAR_LEFT, BAR_WIDTH = 1.5 * 58, 1.5 * 70
ROWS = [(label, 360 - 1.5 * y) for label, y in (("Offense", 32), ("Defense", 8), ("Overall", -16))]
FILL = (224, 160, 48)


def filled(picture, x, y, width):
    """The share of a bar's row, left to right, in the fill's colour."""
    out = subprocess.run(["convert", picture, "-crop", "%dx1+%d+%d" % (width, x, y), "+repage", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    hits = total = 0
    for line in out.splitlines()[1:]:
        r, g, b = (int(float(v)) for v in line.split("(")[1].split(")")[0].split(",")[:3])
        total += 1
        hits += 1 if all(abs(c - f) < 40 for c, f in zip((r, g, b), FILL)) else 0
    return hits / max(1, total)


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_team_select(game, d)
    game.wait_frames(10, 30)
    picture = d.screenshot("team-select")
    for side, x, uniform in (("home", HOME_X, "Uniform: Home"), ("away", AWAY_X, "Uniform: Away")):
        ok, verdict = hoop_e2e.reads(s, picture, side + " uniform", (x - 140, 526, 280, 30), uniform)
        expect(ok, "the %s panel names its uniform \"%s\" (%s)" % (side, uniform, verdict))
        for label, y in ROWS:
            ok, verdict = hoop_e2e.reads(s, picture, "%s %s" % (side, label), (x - 200, int(y) - 14, 120, 28), label)
            expect(ok, "the %s panel labels a rating bar \"%s\" (%s)" % (side, label, verdict))
            share = filled(picture, int(x + BAR_LEFT), int(y), int(BAR_WIDTH))
            hoop_e2e.log("%s %s bar: %.2f filled" % (side, label, share))
            expect(0.15 < share <= 1.0, "the %s panel's %s bar is filled as the team's rating gives (%.2f)" % (side, label, share))


hoop_e2e.main(check)
