"""The gameplay options and the team rosters draw their lists in the window: the gameplay options
showed only a white bar at the left and the rosters nothing at all once their hint was closed. The
rosters name the shown team's players, and Escape takes them back to the rosters bar they were
opened from (it went to the title page)."""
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
    picture = s.path("team-rosters.png")
    heading, heading_verdict = hoop_e2e.reads(s, picture, "rosters heading", (0, 0, 1280, 720), "All Players")
    d.key("Escape")
    game.wait_frames(10, 20)
    back = game.status()["screen"]
    expect(gameplay, "the gameplay options show their first row, Difficulty: " + verdict)
    expect(rosters, "the team rosters draw their list in the middle of the window")
    expect(heading, "the team rosters name the page of players they show: " + heading_verdict)
    expect(back == "SlideOnNav_RosterMenu", "Escape from the team rosters opens the rosters bar again (%s)" % back)


hoop_e2e.main(check)
