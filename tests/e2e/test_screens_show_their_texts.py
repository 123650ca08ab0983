"""A new player walks from the title page through the profile name entry and the quick-start team
selection to the main bar, and on through the options bar to the gameplay options and the team
rosters (whose hint pops up on the way in): no text on the way is missing from the text tables (the program names
each text id it could not find, and so drew as "TEXT NOT FOUND", once in its output)."""
import re

import hoop_e2e
from hoop_e2e import expect


def press_until(game, d, key, timeout, screens):
    """Presses `key` until the status shows one of the screens."""
    def there(st):
        return st.get("screen") in screens
    for _ in range(int(timeout / 2)):
        d.key(key)
        try:
            return game.wait_for(2, there, "screen in %s" % (screens,))
        except hoop_e2e.Failure:
            if not game.running():
                raise
    return game.wait_for(2, there, "screen in %s" % (screens,))

MISSING = re.compile(r"text not found: (0x[0-9A-F]{8})")


def missing(game):
    return sorted(set(MISSING.findall(game.output())))


class Walk:
    """The ids each screen on the way first showed as missing; the walk goes on past a miss so
    one run names them all."""

    def __init__(self, game):
        self.game = game
        self.known = set()
        self.faults = []

    def look(self, where):
        new = [i for i in missing(self.game) if i not in self.known]
        self.known.update(new)
        if new:
            hoop_e2e.log("%s: missing %s" % (where, ", ".join(new)))
            self.faults.append("%s (%s)" % (where, ", ".join(new)))

    def verdict(self):
        expect(not self.faults, "every text on the way is in the tables; missing on: " + "; ".join(self.faults))


def check(s):
    d = s.display()
    game = s.start(d)
    walk = Walk(game)
    press_until(game, d, "Return", 30, ("TitlePage_Menu",))
    game.wait_frames(5, 10)
    press_until(game, d, "Return", 20, ("StartupMenu",))
    game.wait_frames(5, 10)
    d.screenshot("name-entry")
    walk.look("the name entry")
    for key in ("j", "o", "e"):
        d.key(key, hold=0.05)
    d.key("Return")
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(5, 10)
    d.screenshot("quick-start")
    walk.look("the quick-start team selection")
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    game.wait_frames(10, 20)
    d.screenshot("main-bar")
    walk.look("the main bar")
    hoop_e2e.to_options_bar(game, d)
    hoop_e2e.to_gameplay_options(game, d)
    d.screenshot("gameplay-options")
    walk.look("the gameplay options")
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_OptionsMenu")
    game.wait_frames(10, 5)
    hoop_e2e.press(game, d, "Up")
    hoop_e2e.to_team_rosters(game, d)
    d.screenshot("rosters-hint")
    walk.look("the team rosters and their hint")
    walk.verdict()


hoop_e2e.main(check)
