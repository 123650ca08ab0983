"""A second start under a user with a saved profile loads its records on the start-up screen, each
for its progress window's three seconds: the screen says what it loads on the message bar meanwhile
(it stayed black for six to ten seconds), and goes on to the team selection."""
import time

import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.leave_title(game, d)
    d.key("Return")
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(20, 120)
    game.stop()

    again = s.start(d, name="again")
    hoop_e2e.to_title(again, d)
    d.key("Return")
    again.wait_status(10, screen="StartupMenu")
    time.sleep(1.0)
    shown = d.screenshot("startup-loading")
    if again.status().get("screen") == "StartupMenu":
        level = hoop_e2e.spread(shown)
        hoop_e2e.log("the start-up screen's grey spread while it loads: %.3f" % level)
        expect(level > 0.02, "the start-up screen shows what it loads, not a black screen")
        bar = hoop_e2e.crop(shown, s.path("startup-bar.png"), (160, 610, 960, 70))
        expect(hoop_e2e.spread(bar) > 0.05, "the message bar at the bottom carries the text")
    again.wait_status(30, screen="TeamSelectMenu_QuickStartMenu")


hoop_e2e.main(check)
