# e2e-timeout: 900
"""The pause menu's team comparison reads over the paused game: a dark panel stands behind its
header and rows, each side's name heads its column of values, and the rows' labels read (the
texts stood straight on the court and the crowd, and the header mixed both sides' ratings with
the two names in one grid)."""
import hoop_e2e
from hoop_e2e import expect

COMPARE = "TeamComparisonMenu"
# Inside the panel: between the away side's values and the labels, down the rows; right of the
# home side's ratings.
PANEL_PATCHES = ((400, 160, 110, 480), (900, 50, 160, 300))


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    hoop_e2e.to_game_stats(game, d)
    hoop_e2e.press_until(game, d, "Return", 10, (COMPARE,))
    game.wait_frames(10, 20)
    picture = d.screenshot("team-comparison")
    hoop_e2e.expect_dark_panel(s, picture, PANEL_PATCHES, "the team comparison")
    # The quick start's sides: the away side's values stand on the left, the home side's on the right.
    for name, box, text in (("away name", (330, 45, 250, 36), "Westmarch"), ("home name", (720, 45, 250, 36), "Sunvale"),
                            ("a row's label", (525, 430, 250, 30), "Rebounds")):
        ok, verdict = hoop_e2e.reads(s, picture, name, box, text)
        expect(ok, "the team comparison's %s reads \"%s\" (%s)" % (name, text, verdict))


hoop_e2e.main(check)
