# e2e-timeout: 900
"""The pause menu's box score reads over the paused game: a dark panel stands behind the line
score and the player list, and each team's line score is one row, its name then its points (the
line score stood as a column of loose numbers down the left, and the list's columns lay on the
court's boards and players)."""
import hoop_e2e
from hoop_e2e import expect

PAUSE = "SlideOnNav_PauseMenu_Main"
STATS = "SlideOnNav_PauseMenu_GameStats"
BOX = "BoxScoreMenu_InGame"
# Inside the panel: right of the line score's totals, and between the line score and the list.
PANEL_PATCHES = ((1000, 40, 80, 60), (600, 115, 400, 90))


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_live_play(game, d)
    hoop_e2e.press_until(game, d, "Escape", 20, (PAUSE,))
    game.wait_frames(10, 10)
    for _ in range(3):
        hoop_e2e.press(game, d, "Down")
    hoop_e2e.press_until(game, d, "Return", 10, (STATS,))
    game.wait_frames(10, 10)
    hoop_e2e.press(game, d, "Down")
    hoop_e2e.press_until(game, d, "Return", 10, (BOX,))
    game.wait_frames(10, 20)
    picture = d.screenshot("box-score")
    for i, box in enumerate(PANEL_PATCHES):
        patch = hoop_e2e.crop(picture, s.path("panel-%d.png" % i), box)
        level, brightness = hoop_e2e.spread(patch), hoop_e2e.mean(patch)
        hoop_e2e.log("panel patch %s: spread %.3f, mean %.3f" % (box, level, brightness))
        expect(level < 0.03 and brightness < 0.15, "the panel behind the box score is dark and plain at %s" % (box,))
    ok, verdict = hoop_e2e.reads(s, picture, "home name", (200, 35, 300, 40), "Sunvale")
    expect(ok, "the home side's name heads the line score's first row (%s)" % verdict)


hoop_e2e.main(check)
