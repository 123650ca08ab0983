"""A new player presses Return on the title page, types a profile name on the keyboard (mashing
Backspace past the start first), confirms it with Return and reaches the quick-start team
selection; Escape there opens the main bar."""
import hoop_e2e
from hoop_e2e import expect


def to_title(game, d):
    game.wait_status(10, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(30, screen="TitlePage_Menu")
    game.wait_frames(15, 10)


def press_until(game, d, key, timeout, screens):
    """Presses `key` until the status shows one of the screens (the title page may still be
    loading its picture); returns the status."""
    for _ in range(int(timeout / 2)):
        d.key(key)
        try:
            return game.wait_for(2, lambda st: st.get("screen") in screens, "screen in %s" % (screens,))
        except hoop_e2e.Failure:
            if not game.running():
                raise
    return game.wait_for(2, lambda st: st.get("screen") in screens, "screen in %s" % (screens,))


def check(s):
    d = s.display()
    game = s.start(d)
    to_title(game, d)
    press_until(game, d, "Return", 20, ("StartupMenu",))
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
