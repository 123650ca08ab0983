"""The name entry opens on a proposed name: the first letter a new player types replaces it, so
typing "joe" and Return saves the profile as joe (it was saved as the proposal with joe after it)."""
import os
import time

import hoop_e2e
from hoop_e2e import expect

SAVES = ".local/share/Hoopworks/HoopGame/Saves"


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.leave_title(game, d)
    game.wait_frames(15, 10)
    d.screenshot("name-proposed")
    for key in ("j", "o", "e"):
        d.key(key, hold=0.05)
    game.wait_frames(10, 5)
    d.screenshot("name-typed")
    d.key("Return")
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    saves = s.path("player/home/" + SAVES)
    deadline = time.monotonic() + 20
    while not os.path.exists(os.path.join(saves, "joe.USR")) and time.monotonic() < deadline:
        time.sleep(0.5)
    files = sorted(os.listdir(saves)) if os.path.isdir(saves) else []
    hoop_e2e.log("saves: %s" % files)
    expect("joe.USR" in files, "the typed name replaced the proposed one")


hoop_e2e.main(check)
