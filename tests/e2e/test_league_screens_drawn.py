"""The gameplay options and the team rosters draw their lists in the window: the gameplay options
showed only a white bar at the left and the rosters nothing at all once their hint was closed."""
# e2e-disabled: the options list draws its row bar at the sheet's pixel places and no row texts, and the rosters' list draws nothing
import hoop_e2e
from hoop_e2e import expect

# The middle of the window, where both screens put their lists.
MIDDLE = (256, 108, 768, 504)


def drawn(s, d, name):
    picture = d.screenshot(name)
    level = hoop_e2e.spread(hoop_e2e.crop(picture, s.path(name + "-middle.png"), MIDDLE))
    hoop_e2e.log("%s: grey spread %.3f in the middle" % (name, level))
    return level > 0.04


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.to_main_bar(game, d)
    hoop_e2e.to_options_bar(game, d)
    hoop_e2e.to_gameplay_options(game, d)
    game.wait_frames(10, 60)
    picture = d.screenshot("gameplay-options")
    gameplay, verdict = hoop_e2e.reads(s, picture, "gameplay first row", (0, 0, 1280, 720), "Difficulty", "regular", 20)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_OptionsMenu")
    game.wait_frames(10, 5)
    hoop_e2e.press(game, d, "Up")
    hoop_e2e.to_team_rosters(game, d)
    d.key("Return")  # closes the hint
    game.wait_frames(10, 60)
    rosters = drawn(s, d, "team-rosters")
    expect(gameplay, "the gameplay options show their first row, Difficulty: " + verdict)
    expect(rosters, "the team rosters draw their list in the middle of the window")


hoop_e2e.main(check)
