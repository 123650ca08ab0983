"""Keys mashed at random from the title page for five minutes (a seeded stream of every key the
program binds, in text entry and during loads too) leave the program running; Escape then leads
back to a menu from which every screen is reachable, and the next start finds its saves whole."""
# e2e-timeout: 600
import os
import random
import time

import hoop_e2e
from hoop_e2e import expect

# Every key the keyboard binds: the pad's stick and buttons, text entry and the menus' own keys.
KEYS = (["Up", "Down", "Left", "Right", "Return", "Escape", "BackSpace", "Tab", "space",
         "Shift_L", "Control_L", "Page_Up", "Page_Down", "Home", "End", "Delete", "F1"]
        + list("abcdefghijklmnopqrstuvwxyz0123456789") + ["minus", "period", "comma", "slash"])
# The screens Escape may lead back to: the title, the quick-start screen and the main bar (a
# game's Escape opens its pause, from which the menus are a choice away).
HOME_SCREENS = ("TitlePage_Menu", "TeamSelectMenu_QuickStartMenu", "SlideOnNav_MainMenu")


def at_home(st):
    return st.get("screen") in HOME_SCREENS or st.get("game") == "1"
SECONDS = float(os.environ.get("HOOP_MASH_SECONDS", "300"))
SEED = int(os.environ.get("HOOP_MASH_SEED", "174"))


def back_home(game, d):
    """Escape, a press at a time, until the program shows one of the home screens."""
    for _ in range(12):
        st = game.status() or {}
        if at_home(st):
            return st
        d.key("Escape")
        time.sleep(1.5)
    d.screenshot("stuck")
    return game.wait_for(20, at_home, "Escape led back to a menu's root or the game")


def check(s):
    rng = random.Random(SEED)
    d = s.display()
    game = s.start(d)
    game.wait_status(10, screen="Bootup_Menu")
    starts = 1
    deadline = time.monotonic() + SECONDS
    presses = 0
    while time.monotonic() < deadline:
        if not game.running():
            code = game.process.returncode
            # Mashing may choose quit and confirm it: that must be a clean exit, and a new start
            # on the same saves must come up.
            expect(code == 0, "the program ended only through its own quit (code %s)" % code)
            starts += 1
            game = s.start(d, name="player-%d" % starts)
            game.wait_status(20, screen="Bootup_Menu")
        key = rng.choice(KEYS)
        hold = rng.uniform(0.02, 0.25)
        d.keydown(key)
        time.sleep(hold)
        d.keyup(key)
        presses += 1
        time.sleep(rng.uniform(0.0, 0.15))
    hoop_e2e.log("%d presses, %d starts" % (presses, starts))
    expect(game.running(), "the program still runs after the mashing")
    back_home(game, d)
    d.screenshot("after-mash")
    game.stop()
    # The saves the mashing wrote are whole: the next start reads them and reaches the title
    # page by itself, with no word of a damaged save.
    again = s.start(d, name="after")
    again.wait_status(120, screen="TitlePage_Menu")
    for line in again.output().lower().splitlines():
        expect(not ("save" in line and any(w in line for w in ("damaged", "corrupt", "failed"))),
               "the next start reports no damaged save: %s" % line)

hoop_e2e.main(check)
