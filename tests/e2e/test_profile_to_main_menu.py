"""A new player presses Return on the title page, types a profile name on the keyboard (mashing
Backspace past the start first), confirms it with Return and reaches the quick-start team
selection; Escape there opens the main bar."""
import hoop_e2e
from hoop_e2e import expect


def check(s):
    d = s.display()
    game = s.start(d)
    hoop_e2e.leave_title(game, d)
    game.wait_frames(15, 10)
    entry = d.screenshot("name-entry")
    # The proposed name goes, then more Backspace than it had: an empty field takes them.
    for _ in range(20):
        d.key("BackSpace", hold=0.05)
    # A key that types nothing the names allow, then the name.
    for key in ("slash", "a", "n", "n", "2"):
        d.key(key, hold=0.05)
    game.wait_frames(10, 5)
    typed = d.screenshot("name-typed")
    expect(hoop_e2e.difference(entry, typed) > 100, "typing changes the name field")
    expect(game.status().get("screen") == "StartupMenu", "typing keeps the name entry open")
    d.key("Return")
    game.wait_status(10, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(10, 5)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    bar = d.screenshot("main-bar")
    expect(hoop_e2e.spread(bar) > 0.02, "the main bar is drawn")


hoop_e2e.main(check)
