"""The profile a new player names is saved under that name, and a second start under the same
user loads it: Return on the title page goes straight to the team selection, with no name entry."""
import time

import hoop_e2e
from hoop_e2e import expect

def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.leave_title(game, d)
    for _ in range(20):
        d.key("BackSpace", hold=0.05)
    for key in ("a", "n", "n"):
        d.key(key, hold=0.05)
    d.key("Return")
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    files = hoop_e2e.saved_files(s, "ann.USR")
    expect("ann.USR" in files, "the profile is saved under its name")
    expect(not any(f.startswith("TEXT NOT FOUND") for f in files), "no save is named after a missing text")
    game.stop()

    again = s.start(d, name="again")
    hoop_e2e.leave_title(again, d, ("StartupMenu", "TeamSelectMenu_QuickStartMenu"))
    # With the profile loaded the start-up steps pass in a few frames: no name entry holds them.
    again.wait_status(20, screen="TeamSelectMenu_QuickStartMenu")
    # Its team art loads as it opens: on a loaded machine the first frames may still be dark.
    drawn_by = time.monotonic() + 10
    shown = d.screenshot("team-select")
    while hoop_e2e.spread(shown) <= 0.02 and time.monotonic() < drawn_by:
        time.sleep(0.5)
        shown = d.screenshot("team-select")
    expect(hoop_e2e.spread(shown) > 0.02, "the team selection is drawn within 10 s")


hoop_e2e.main(check)
