# e2e-timeout: 900
"""The pause menu's box score reads over the paused game: a dark panel stands behind the line
score and the player list, and each team's line score is one row, its name then its points (the
line score stood as a column of loose numbers down the left, and the list's columns lay on the
court's boards and players)."""
import hoop_e2e
from hoop_e2e import expect

BOX = "BoxScoreMenu_InGame"
# Inside the panel: right of the line score's totals, and between the line score and the list.
PANEL_PATCHES = ((1000, 40, 80, 60), (600, 115, 400, 90))


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    hoop_e2e.to_game_stats(game, d)
    hoop_e2e.press(game, d, "Down")
    hoop_e2e.press_until(game, d, "Return", 10, (BOX,))
    game.wait_frames(10, 20)
    picture = d.screenshot("box-score")
    hoop_e2e.expect_dark_panel(s, picture, PANEL_PATCHES, "the box score")
    ok, verdict = hoop_e2e.reads(s, picture, "home name", (200, 35, 300, 40), "Sunvale")
    expect(ok, "the home side's name heads the line score's first row (%s)" % verdict)


hoop_e2e.main(check)
